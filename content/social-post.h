#pragma once
// Social posts and the post groups the direct-from-the-artist screen shows.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/date-record.h"
#include "content/remote-image.h"

namespace vq {

struct SocialPost {
    std::string network;  // "facebook", "twitter" or "instagram"
    DateRecord datetime;
    std::string content;
    std::optional<RemoteImage> image;  // absent for the "" the service sends for none
    std::string webURL;

    static std::shared_ptr<SocialPost> fromJson(const read::Json& item);
};

using SocialPostList = std::vector<std::shared_ptr<SocialPost>>;

struct NetworkProfile {
    std::string profileName, profileHandler, profileAvatarURL;
};

using NetworkInfo = std::map<std::string, NetworkProfile, std::less<>>;

struct PostGroup {
    std::string network, profileName, profileHandler, profileAvatarURL;
    SocialPostList posts;
    bool hasShown = false;
};

using PostGroupList = std::vector<std::shared_ptr<PostGroup>>;

NetworkInfo readNetworkInfo(const read::Json& j);

// Every post becomes a group of its own carrying its network's profile.
PostGroupList formatFeed(const SocialPostList& posts, const NetworkInfo& networkInfo);

// One list, newest first, from three lists that are each newest first.
SocialPostList mergeFeeds(const SocialPostList& a, const SocialPostList& b,
                          const SocialPostList& c);

}  // namespace vq

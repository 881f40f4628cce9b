#include "content/social-post.h"
#include "content/record-fields.h"

#include <nlohmann/json.hpp>

#include "content/list-merge.h"

namespace vq {

namespace F = fields::post;
namespace P = fields::networkProfile;

std::shared_ptr<SocialPost> SocialPost::fromJson(const read::Json& item) {
    auto post = std::make_shared<SocialPost>();
    post->network = read::text(item, F::network.key);
    if (const auto* d = read::field(item, F::datetime.key))
        post->datetime = DateRecord::fromJson(*d);
    post->content = read::text(item, F::content.key);
    post->image = RemoteImage::fromField(item, F::image.key);
    post->webURL = read::text(item, F::webURL.key);
    return post;
}

NetworkInfo readNetworkInfo(const read::Json& j) {
    NetworkInfo info;
    if (!j.is_object()) return info;
    for (const auto& [name, profile] : j.items()) {
        info[name] = {read::text(profile, P::profileName.key),
                      read::text(profile, P::profileHandler.key),
                      read::text(profile, P::profileAvatarURL.key)};
    }
    return info;
}

PostGroupList formatFeed(const SocialPostList& posts, const NetworkInfo& networkInfo) {
    PostGroupList groups;
    groups.reserve(posts.size());
    for (const auto& post : posts) {
        auto group = std::make_shared<PostGroup>();
        group->network = post->network;
        if (auto it = networkInfo.find(post->network); it != networkInfo.end()) {
            group->profileName = it->second.profileName;
            group->profileHandler = it->second.profileHandler;
            group->profileAvatarURL = it->second.profileAvatarURL;
        }
        group->posts = {post};
        groups.push_back(std::move(group));
    }
    return groups;
}

SocialPostList mergeFeeds(const SocialPostList& a, const SocialPostList& b,
                          const SocialPostList& c) {
    auto dateOf = [](const std::shared_ptr<SocialPost>& p) -> const DateRecord& {
        return p->datetime;
    };
    return mergeTablesOrderedByDate(mergeTablesOrderedByDate(a, b, dateOf), c, dateOf);
}

}  // namespace vq

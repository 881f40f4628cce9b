/*
 * Reads social posts and network profiles, merges feeds by date and wraps posts in groups for
 * display. Groups share the post objects with the input lists, while the profile texts are copied
 * into each group.
 */
#include "content/social-post.h"

#include <nlohmann/json.hpp>

#include "content/list-merge.h"

namespace vq {

std::shared_ptr<SocialPost> SocialPost::fromJson(const read::Json& item) {
    auto post = std::make_shared<SocialPost>();
    post->network = read::text(item, "network");
    if (const auto* d = read::field(item, "datetime")) post->datetime = DateRecord::fromJson(*d);
    post->content = read::text(item, "content");
    post->image = RemoteImage::fromField(item, "image");
    post->webURL = read::text(item, "webURL");
    return post;
}

NetworkInfo readNetworkInfo(const read::Json& j) {
    NetworkInfo info;
    // items() would also walk an array, using indexes as names, so anything but an object stops
    // here.
    if (!j.is_object()) return info;
    for (const auto& [name, profile] : j.items()) {
        info[name] = {read::text(profile, "profileName"), read::text(profile, "profileHandler"),
                      read::text(profile, "profileAvatarURL")};
    }
    return info;
}

PostGroupList formatFeed(const SocialPostList& posts, const NetworkInfo& networkInfo) {
    PostGroupList groups;
    groups.reserve(posts.size());
    for (const auto& post : posts) {
        auto group = std::make_shared<PostGroup>();
        group->network = post->network;
        // A post whose network has no profile still gets its group, with the profile texts left
        // empty.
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
    // Returns a reference, so comparing dates copies no DateRecord; the posts must not be null.
    auto dateOf = [](const std::shared_ptr<SocialPost>& p) -> const DateRecord& {
        return p->datetime;
    };
    // Ties favour the second list at each step, so posts of equal date from a, b and c come out as
    // c, b, a.
    return mergeTablesOrderedByDate(mergeTablesOrderedByDate(a, b, dateOf), c, dateOf);
}

}  // namespace vq

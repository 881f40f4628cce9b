/*
 * Keeps the shared profile up to date: a request ends in either assign() or fail(), which set the
 * flags and then tell the matching listeners.
 */
#include "content/profile.h"

#include <memory>

#include "content/content-client.h"

namespace vq {

void Profile::assign(const ProfileAnswer& answer) {
    description = answer.description;
    awards = answer.awards;
    image = answer.image;
    likesFacebook = answer.likesFacebook;
    arrived = true;
    failed = false;
    // Told last, so listeners see the filled record and the new flags.
    arrivedListeners_.tell();
}

void Profile::fail() {
    failed = true;
    failedListeners_.tell();
}

void Profile::onArrived(const Lifetime& owner, std::function<void()> fn) {
    arrivedListeners_.add(owner, std::move(fn));
}

void Profile::onFailed(const Lifetime& owner, std::function<void()> fn) {
    failedListeners_.add(owner, std::move(fn));
}

void loadProfile(const std::shared_ptr<Profile>& profile, ContentClient& server) {
    // A failure leaves arrived as it was, so a later call can ask again.
    if (profile->arrived) return;
    // A weak pointer keeps a pending request from holding the profile alive; a late answer is
    // dropped.
    std::weak_ptr<Profile> weak = profile;
    server.getProfile(
        [weak](const ProfileAnswer& answer) {
            if (auto p = weak.lock()) p->assign(answer);
        },
        [weak] {
            if (auto p = weak.lock()) p->fail();
        });
}

}  // namespace vq

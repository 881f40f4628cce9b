#include "content/profile.h"

#include <algorithm>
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
    tell(false);
}

void Profile::fail() {
    failed = true;
    tell(true);
}

void Profile::tell(bool ofFailure) {
    std::erase_if(listeners_, [](const Listener& l) { return l.alive.expired(); });
    // A listener may add others or end its owner (and so another listener): call a copy,
    // each only while its owner still lives.
    const std::vector<Listener> now = listeners_;
    for (const Listener& l : now)
        if (l.ofFailure == ofFailure && !l.alive.expired()) l.fn();
}

void Profile::onArrived(const Lifetime& owner, std::function<void()> fn) {
    std::erase_if(listeners_, [](const Listener& l) { return l.alive.expired(); });
    listeners_.push_back({owner.token(), std::move(fn), false});
}

void Profile::onFailed(const Lifetime& owner, std::function<void()> fn) {
    std::erase_if(listeners_, [](const Listener& l) { return l.alive.expired(); });
    listeners_.push_back({owner.token(), std::move(fn), true});
}

void loadProfile(const std::shared_ptr<Profile>& profile, ContentClient& server) {
    if (profile->arrived) return;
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

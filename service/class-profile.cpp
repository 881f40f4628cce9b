/*
 * Requests the profile and copies the answer into the shared record, marking it as arrived.
 */
#include "service/class-profile.h"

#include <memory>

#include "service/server.h"

namespace vq {

void Profile::assign(const ProfileAnswer& answer) {
    description = answer.description;
    awards = answer.awards;
    image = answer.image;
    likesFacebook = answer.likesFacebook;
    arrived = true;
}

void loadProfile(const std::shared_ptr<Profile>& profile, Server& server) {
    if (profile->arrived) return;
    // The pending request holds a weak pointer, so it doesn't keep a discarded profile alive.
    std::weak_ptr<Profile> weak = profile;
    server.getProfile([weak](const ProfileAnswer& answer) {
        if (auto p = weak.lock()) p->assign(answer);
    });
}

}  // namespace vq

#include "service/class-profile.h"

#include <memory>

#include "app/appConfig.h"
#include "app/context.h"
#include "service/server.h"

namespace vq {

void Profile::assign(const ProfileAnswer& answer) {
    description = answer.description;
    awards = answer.awards;
    image = answer.image;
    likesFacebook = answer.likesFacebook;
}

void loadProfile(Context& ctx) {
    if (ctx.PROFILE) return;
    auto profile = std::make_shared<Profile>();
    if (ctx.APP_CONFIG)
        profile->name = {ctx.APP_CONFIG->artistName.first, ctx.APP_CONFIG->artistName.last};
    ctx.PROFILE = profile;
    if (!ctx.SERVER) return;
    std::weak_ptr<Profile> weak = profile;
    ctx.SERVER->getProfile([weak](const ProfileAnswer& answer) {
        if (auto p = weak.lock()) p->assign(answer);
    });
}

}  // namespace vq

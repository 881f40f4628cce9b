#include "service/class-profile.h"

#include "app/appConfig.h"
#include "app/context.h"
#include "service/server.h"

namespace vq {

void Profile::assign(const read::Json& data) {
    if (const read::Json* d = read::field(data, "description")) description = read::text(*d);
    if (const read::Json* a = read::field(data, "awards"))
        awards = Awards{read::integer(*a, "gold"), read::integer(*a, "platinum"),
                        read::integer(*a, "doublePlatinum")};
    if (auto img = RemoteImage::fromField(data, "image")) image = *img;
    if (auto likes = read::number(data, "likesFacebook")) likesFacebook = *likes;
}

void loadProfile(Context& ctx) {
    if (ctx.PROFILE) return;
    ctx.PROFILE = std::make_shared<Profile>();
    if (ctx.APP_CONFIG)
        ctx.PROFILE->name = Profile::Name{ctx.APP_CONFIG->artistName.first, ctx.APP_CONFIG->artistName.last};
    if (ctx.SERVER) ctx.SERVER->getProfile();
}

}  // namespace vq

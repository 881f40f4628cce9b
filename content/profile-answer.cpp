#include "content/profile-answer.h"

namespace vq {

ProfileAnswer ProfileAnswer::fromJson(const read::Json& item) {
    ProfileAnswer profile;
    profile.description = read::text(item, "description");
    if (const auto* a = read::field(item, "awards")) {
        profile.awards = {read::integer(*a, "gold"), read::integer(*a, "platinum"),
                          read::integer(*a, "doublePlatinum")};
    }
    profile.image = RemoteImage::fromField(item, "image");
    profile.likesFacebook = read::number(item, "likesFacebook");
    return profile;
}

}  // namespace vq

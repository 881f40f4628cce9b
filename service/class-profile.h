#pragma once
// The artist's profile: photo, biography, awards and Facebook likes, shown by the top
// bar and the profile screen. Requested once per run; absent fields until it arrives.
#include <optional>
#include <string>

#include "service/profile-answer.h"
#include "service/remote-image.h"

namespace vq {

struct Context;

struct Profile {
    struct Name {
        std::string first, last;
    };

    Name name;
    std::optional<RemoteImage> image;
    std::optional<std::string> description;
    Awards awards;
    std::optional<double> likesFacebook;

    void assign(const ProfileAnswer& answer);
};

// The module's first load in a run: the record named after the artist, and the profile
// request that fills it. Later calls do nothing.
void loadProfile(Context& ctx);

}  // namespace vq

#pragma once
// The artist's profile: photo, biography, awards and Facebook likes, shown by the top
// bar and the profile screen. Requested once per run; absent fields until it arrives.
#include <optional>
#include <string>

#include "service/remote-image.h"

namespace vq {

struct Context;

struct Profile {
    struct Name {
        std::string first, last;
    };
    struct Awards {
        int gold = 0, platinum = 0, doublePlatinum = 0;
    };

    Name name;
    std::optional<RemoteImage> image;
    std::optional<std::string> description;
    Awards awards;
    std::optional<double> likesFacebook;

    // Copies the profile answer's fields; the content-service client calls it.
    void assign(const read::Json& data);
};

// The module's first load: the record named after the artist, and the profile request.
void loadProfile(Context& ctx);

}  // namespace vq

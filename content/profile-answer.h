#pragma once
// The artist's profile as the service answers it; the app-wide profile copies from it.
#include <optional>
#include <string>

#include "content/remote-image.h"

namespace vq {

struct Awards {
    int gold = 0, platinum = 0, doublePlatinum = 0;
};

struct ProfileAnswer {
    std::string description;
    Awards awards;
    std::optional<RemoteImage> image;
    std::optional<double> likesFacebook;

    static ProfileAnswer fromJson(const read::Json& item);
};

}  // namespace vq

#pragma once
// A picture on the network and the size it is drawn at.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "content/json-read.h"
#include "platform/display/image-source.h"

namespace vq {

struct RemoteImage {
    std::string url;
    std::optional<double> width, height;

    // The pixel size the content declares, when it gives both sides.
    std::optional<plat::PixelSize> declaredSize() const {
        if (!width || !height || !(*width >= 1) || !(*height >= 1)) return std::nullopt;
        auto pixels = [](double v) { return static_cast<int>(std::lround(std::min(v, 1e6))); };
        return plat::PixelSize{pixels(*width), pixels(*height)};
    }

    // Exactly one of the two is landscape: the picture is then fitted whole, shrunk, into
    // the shorter side of the declared box instead of filling it.
    static bool looksInverted(double declaredW, double declaredH, double realW, double realH) {
        return (declaredW / declaredH > 1) != (realW / realH > 1);
    }

    // Absent unless j is an object (the feed sends "" for "no picture").
    static std::optional<RemoteImage> fromJson(const read::Json& j);
    static std::optional<RemoteImage> fromField(const read::Json& item, std::string_view key);
};

}  // namespace vq

#pragma once
// A picture on the network and the size it is drawn at.
#include <optional>
#include <string>

#include "service/json-read.h"

namespace vq {

struct RemoteImage {
    std::string url;
    std::optional<double> width, height;

    // Absent unless j is an object (the feed sends "" for "no picture").
    static std::optional<RemoteImage> fromJson(const read::Json& j);
    static std::optional<RemoteImage> fromField(const read::Json& item, std::string_view key);
};

}  // namespace vq

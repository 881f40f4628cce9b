/*
 * Reads an image object into a RemoteImage, directly or by key.
 */
#include "content/remote-image.h"

#include <nlohmann/json.hpp>

namespace vq {

std::optional<RemoteImage> RemoteImage::fromJson(const read::Json& j) {
    if (!j.is_object()) return std::nullopt;
    // Only the object shape is required: url may come out empty and either side absent.
    return RemoteImage{read::text(j, "url"), read::number(j, "width"), read::number(j, "height")};
}

std::optional<RemoteImage> RemoteImage::fromField(const read::Json& item, std::string_view key) {
    const read::Json* v = read::field(item, key);
    return v ? fromJson(*v) : std::nullopt;
}

}  // namespace vq

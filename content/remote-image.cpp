#include "content/remote-image.h"
#include "content/record-fields.h"

#include <nlohmann/json.hpp>

namespace vq {

namespace F = fields::image;

std::optional<RemoteImage> RemoteImage::fromJson(const read::Json& j) {
    if (!j.is_object()) return std::nullopt;
    return RemoteImage{read::text(j, F::url.key), read::number(j, F::width.key),
                       read::number(j, F::height.key)};
}

std::optional<RemoteImage> RemoteImage::fromField(const read::Json& item, std::string_view key) {
    const read::Json* v = read::field(item, key);
    return v ? fromJson(*v) : std::nullopt;
}

}  // namespace vq

#include "platform/qt/qt-image-source.h"

#include "platform/qt/image-decode.h"

namespace plat::qt {

std::optional<PixelSize> QtImageSource::probe(Directory dir, const std::string& file) const {
    if (file.empty()) return std::nullopt;
    auto size = probeImage(resolve_(dir, file).string());
    if (!size) return std::nullopt;
    return PixelSize{size->width(), size->height()};
}

}  // namespace plat::qt

#include "platform/qt/qt-image-source.h"

#include "platform/qt/image-decode.h"

namespace plat::qt {

std::optional<PixelSize> QtImageSource::probe(Directory dir, const std::string& file) const {
    if (file.empty()) return std::nullopt;
    if (dir == Directory::Resource)
        if (auto it = resources_.find(file); it != resources_.end()) return it->second;
    std::optional<PixelSize> found;
    if (auto size = probeImage(resolve_(dir, file).string()))
        found = PixelSize{size->width(), size->height()};
    if (dir == Directory::Resource) resources_.emplace(file, found);
    return found;
}

}  // namespace plat::qt

/*
 * Finds a picture's size from the pictures held in memory first, then the remembered resources,
 * then the file itself; the raster cache takes held pixels through the same lookup.
 */
#include "platform/qt/qt-image-source.h"

#include "platform/qt/image-decode.h"

namespace plat::qt {

std::optional<PixelSize> QtImageSource::probe(Directory dir, const std::string& file) const {
    if (file.empty()) return std::nullopt;
    if (const QImage* picture = held(dir, file))
        return PixelSize{picture->width(), picture->height()};
    if (dir == Directory::Resource)
        if (auto it = resources_.find(file); it != resources_.end()) return it->second;
    std::optional<PixelSize> found;
    if (auto size = probeImage(resolve_(dir, file).string()))
        found = PixelSize{size->width(), size->height()};
    // A failed probe is remembered too, so a resource missing once stays missing for this object's
    // life.
    if (dir == Directory::Resource) resources_.emplace(file, found);
    return found;
}

void QtImageSource::hold(const std::string& file, QImage picture) {
    if (picture.isNull())
        held_.erase(file);
    else
        held_.insert_or_assign(file, std::move(picture));
}

// The pointer dangles once hold() drops the name; replacing the picture changes what it points at.
const QImage* QtImageSource::held(Directory dir, const std::string& file) const {
    if (dir != Directory::Temporary) return nullptr;
    const auto it = held_.find(file);
    return it == held_.end() ? nullptr : &it->second;
}

}  // namespace plat::qt

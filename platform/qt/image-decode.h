#pragma once
// Picture files read with Qt's codecs, decoded straight at the size they are drawn.
#include <QImage>
#include <QSize>
#include <optional>
#include <string>

namespace plat::qt {

// The file's size in pixels without decoding it; nullopt when it is not a readable picture.
std::optional<QSize> probeImage(const std::string& path);

// The picture scaled to `size` pixels while decoding; a null image when it cannot be read.
QImage decodeImage(const std::string& path, QSize size);

}  // namespace plat::qt

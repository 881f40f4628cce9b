#include "platform/qt/image-decode.h"

#include <QFile>
#include <QImageReader>

namespace plat::qt {

std::optional<QSize> probeImage(const std::string& path) {
    // Opened by the caller: given a name, the reader would try it with every format's
    // extension appended when it is missing.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&file);
    // From the header only: probes run on the UI thread, decoding never does.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return size;
}

QImage decodeImage(const std::string& path, QSize size) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return QImage();
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    if (size.isValid() && !size.isEmpty()) reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull()) return image;
    // Qt takes "@3x" in a file name as a pixel ratio; the renderer sizes pictures itself.
    image.setDevicePixelRatio(1);
    if (size.isValid() && !size.isEmpty() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Opaque pictures stay opaque: the painter copies them instead of blending.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

}  // namespace plat::qt

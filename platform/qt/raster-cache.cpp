#include "platform/qt/raster-cache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/qt/paint-geometry.h"
#include "platform/qt/qt-font-engine.h"
#include "platform/qt/qt-image-source.h"
#include "platform/runtime/log.h"

namespace plat::qt {

namespace {
// 256 MB of pixels: beyond that a raster is a fault of its object, not a picture.
constexpr double kMaxRasterPixels = 64.0 * 1024 * 1024;
}  // namespace

RasterCache::RasterCache(const QtFontEngine& fonts, const QtImageSource& images,
                         PictureCache& pictures)
    : fonts_(fonts), images_(images), pictures_(pictures) {}

void RasterCache::beginFrame() {
    ++frame_;
    settle_ = false;
    rasterized_ = 0;
}

bool RasterCache::keep(const DisplayObject& obj) {
    auto it = rasters_.find(obj.id());
    if (it == rasters_.end() || it->second.version != obj.contentVersion()) return false;
    it->second.lastFrame = frame_;
    return true;
}

std::vector<std::pair<Directory, std::string>> RasterCache::takeUndrawable() {
    std::vector<std::pair<Directory, std::string>> out;
    out.swap(undrawable_);
    return out;
}

void RasterCache::forget(const DisplayObject& obj) {
    auto it = rasters_.find(obj.id());
    if (it == rasters_.end()) return;
    if (it->second.owned) bytes_ -= std::min(bytes_, std::size_t(it->second.image.sizeInBytes()));
    rasters_.erase(it);
}

const Raster& RasterCache::get(const DisplayObject& obj, const Transform& t) {
    Raster& r = rasters_[obj.id()];
    r.lastFrame = frame_;
    // Device pixels per unit along the object's own axes, ancestors' scales included.
    const double sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
    const bool scaling = r.seenX != 0 && (sx != r.seenX || sy != r.seenY);
    r.seenX = sx;
    r.seenY = sy;
    const bool sameScale = std::abs(sx - r.scaleX) < 1e-9 && std::abs(sy - r.scaleY) < 1e-9;
    if (r.version == obj.contentVersion() && r.version != 0) {
        if (sameScale) return r;
        // While the scale moves the old raster stands in, drawn scaled; the frame after
        // it holds remakes it at the size it stays at.
        if (scaling && !r.image.isNull()) {
            settle_ = true;
            return r;
        }
    }
    const int w = int(std::ceil(obj.width() * sx - 1e-6));
    const int h = int(std::ceil(obj.height() * sy - 1e-6));
    std::optional<QImage> made;
    QPoint offset;
    if (w <= 0 || h <= 0) {
        made = QImage();
    } else if (double(w) * h > kMaxRasterPixels) {
        log("display: #", obj.id(), " is too large to draw (", w, " x ", h, " pixels)");
        made = QImage();
    } else if (obj.kind() == Kind::Text) {
        made = inkOf(rasterizeText(static_cast<const Text&>(obj), w, h, sy), offset);
    } else if (obj.kind() == Kind::Image) {
        const auto& image = static_cast<const Image&>(obj);
        made = image.exists() ? picture(image.directory(), image.resolvedFile(), w, h) : QImage();
        if (made && made->isNull())
            log("image: nothing to draw for \"", image.file(), "\" (", toString(image.directory()),
                ")");
        else if (made && image.isTinted())
            made = tinted(*made, image.fillColor());
    } else {
        made = rasterizeFill(static_cast<const Shape&>(obj), w, h);
    }
    if (!made) return r;  // still decoding: keep what was there, try again next frame
    if (r.owned) bytes_ -= std::min(bytes_, std::size_t(r.image.sizeInBytes()));
    ++rasterized_;
    r.version = obj.contentVersion();
    r.width = w;
    r.height = h;
    r.scaleX = sx;
    r.scaleY = sy;
    r.image = std::move(*made);
    r.offset = offset;
    // Plain pictures share the decoded image of the picture cache; a tinted one is its own.
    r.owned = obj.kind() != Kind::Image || static_cast<const Image&>(obj).isTinted();
    if (r.owned) bytes_ += std::size_t(r.image.sizeInBytes());
    return r;
}

std::optional<QImage> RasterCache::picture(Directory dir, const std::string& file, int w, int h) {
    if (const QImage* held = images_.held(dir, file))
        return held->size() == QSize(w, h)
                   ? *held
                   : held->scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::optional<QImage> decoded = pictures_.get(images_.path(dir, file).string(), QSize(w, h));
    // Its header read as whole (the object exists), yet it does not decode.
    if (decoded && decoded->isNull()) undrawable_.emplace_back(dir, file);
    return decoded;
}

QImage RasterCache::tinted(const QImage& picture, const Color& tint) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto scale = [](double c) { return std::clamp(c, 0.0, 1.0); };
    const double r = scale(tint.r), g = scale(tint.g), b = scale(tint.b), a = scale(tint.a);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Premultiplied channels scale by the tint and by its opacity alike.
            const QRgb p = line[x];
            line[x] = qRgba(int(qRed(p) * r * a), int(qGreen(p) * g * a), int(qBlue(p) * b * a),
                            int(qAlpha(p) * a));
        }
    }
    return out;
}

int RasterCache::textMargin(const Text& text, double scaleY) {
    // Capital accents ("Ã", "Á") rise above the font's ascent in most faces.
    return int(std::ceil(text.fontSize() * scaleY * 0.3));
}

QImage RasterCache::rasterizeText(const Text& text, int w, int h, double scaleY) const {
    const int margin = textMargin(text, scaleY);
    QImage image(w + 2 * margin, h + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const TextLayout& layout = text.layout();
    // The font engine sizes fonts for the content scale; this raster may be drawn larger.
    const QFont font =
        fonts_.deviceFont(text.font(), text.fontSize() * scaleY / fonts_.contentScale());
    const QFontMetricsF metrics(font);
    QPainter p(&image);
    p.translate(margin, margin);
    p.setFont(font);
    p.setPen(toQColor(text.fillColor()));
    const double lineHeight = layout.lineHeight * scaleY;
    double y = metrics.ascent();
    for (const std::string& line : layout.lines) {
        const QString s = QString::fromStdString(line);
        const double spare = w - metrics.horizontalAdvance(s);
        const double x = text.align() == Align::Center  ? spare / 2
                         : text.align() == Align::Right ? spare
                                                        : 0;
        p.drawText(QPointF(x, y), s);
        y += lineHeight;
    }
    return image;
}

QImage inkOf(const QImage& whole, QPoint& offset) {
    // Most of a word's raster is the margin kept for accents and descenders: blending
    // those transparent pixels every frame is most of the cost of drawing text.
    const int w = whole.width(), h = whole.height();
    int top = h, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
        int x = 0;
        while (x < w && qAlpha(line[x]) == 0) ++x;
        if (x == w) continue;
        int last = w - 1;
        while (qAlpha(line[last]) == 0) --last;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, x);
        right = std::max(right, last);
    }
    if (bottom < 0) return QImage();
    // The clear pixel lets a scaled draw filter the edges as it did the whole.
    const QRect ink =
        QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1) & whole.rect();
    offset = ink.topLeft();
    return whole.copy(ink);
}

std::optional<QImage> RasterCache::rasterizeFill(const Shape& shape, int w, int h) {
    const ImageFill& fill = *shape.fillImage();
    if (shape.resolvedFillFile().empty()) {
        log("image fill: nothing to draw for \"", fill.file, "\"");
        return QImage();
    }
    const std::optional<QImage> decoded =
        picture(fill.dir, shape.resolvedFillFile(), int(std::ceil(w * fill.scaleX)),
                int(std::ceil(h * fill.scaleY)));
    if (!decoded || decoded->isNull()) return decoded;
    const QImage& picture = *decoded;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline from own coordinates into raster pixels.
    const Bounds local = shape.localBounds();
    QTransform toPixels;
    toPixels.scale(w / local.width(), h / local.height());
    toPixels.translate(-local.xMin, -local.yMin);
    p.setClipPath(toPixels.map(outline(shape)));
    p.drawImage(QPointF((w - picture.width()) / 2.0, (h - picture.height()) / 2.0), picture);
    return image;
}

std::size_t RasterCache::bytes() const {
    return bytes_ + pictures_.bytes();
}

void RasterCache::trim() {
    // Rasters of their own and decoded pictures share the budget.
    if (bytes() > budgetBytes) evict(budgetBytes / 4 * 3);
    // Pictures nothing shows any more: a twelfth of the budget (a quarter of a screen) is
    // enough for a scroll back; more only holds memory.
    pictures_.trimLetGo(budgetBytes / 12);
}

void RasterCache::evict(std::size_t goal) {
    const std::size_t total = bytes();
    // What is out of view goes first, least lately drawn first; what is on screen (or
    // was just prepared) stays.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> byAge;
    for (const auto& [id, r] : rasters_)
        if (r.lastFrame < frame_) byAge.emplace_back(r.lastFrame, id);
    std::sort(byAge.begin(), byAge.end());
    std::size_t freed = 0;
    for (const auto& [age, id] : byAge) {
        if (total - std::min(total, freed) <= goal) break;
        auto it = rasters_.find(id);
        const auto size = std::size_t(it->second.image.sizeInBytes());
        // A plain picture's pixels go when the picture cache lets go of them below.
        freed += size;
        if (it->second.owned) bytes_ -= std::min(bytes_, size);
        rasters_.erase(it);
    }
    pictures_.trim(goal > bytes_ ? goal - bytes_ : 0);
}

}  // namespace plat::qt

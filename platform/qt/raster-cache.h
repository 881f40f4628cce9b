#pragma once
// The rasters a frame draws: each text, picture and picture-filled shape rasterized once
// at the size it is drawn on the device (every ancestor's scale included) and kept until
// its content or drawn size changes; while a scale animates the old raster stands in,
// and is remade once the scale holds. Rasters of their own and decoded pictures share
// one memory budget; what was not drawn lately goes first.
#include <QImage>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/display/display.h"
#include "platform/qt/picture-cache.h"

namespace plat::qt {

class QtFontEngine;
class QtImageSource;

// The part of a raster that has ink, with one clear pixel around it, and where it lies
// in the whole (offset); a null image when it has none.
QImage inkOf(const QImage& whole, QPoint& offset);

struct Raster {
    std::uint64_t version = 0;
    int width = 0, height = 0;
    double scaleX = 1, scaleY = 1;  // device pixels per unit it was made at
    double seenX = 0, seenY = 0;    // the drawn scale in the frame before
    QImage image;                   // null: nothing to draw (missing picture)
    QPoint offset;                  // of image in the whole raster (a text's ink)
    std::uint64_t lastFrame = 0;
    bool owned = false;  // pixels of its own, not a shared picture's
};

class RasterCache {
public:
    RasterCache(const QtFontEngine& fonts, const QtImageSource& images, PictureCache& pictures);

    // A new frame: what is asked for from now on counts as drawn in it.
    void beginFrame();
    // The object's raster for drawing under t; its image is null when there is nothing
    // (yet) to draw.
    const Raster& get(const DisplayObject& obj, const Transform& t);
    // Whether a raster of the object's present content is held (at any scale); if so it
    // counts as drawn in this frame, so that memory is made from what lies further away.
    bool keep(const DisplayObject& obj);
    void forget(const DisplayObject& obj);

    // A scaled stand-in was drawn this frame.
    bool settling() const { return settle_; }
    int rasterizedThisFrame() const { return rasterized_; }
    std::size_t count() const { return rasters_.size(); }
    // Rasters of their own and decoded pictures (those still decoding included).
    std::size_t bytes() const;
    // Drops what was not drawn in this frame until the memory is within the budget
    // (then down to three quarters of it, so that the next few do not trim again).
    void trim();
    // The same, down to goal.
    void evict(std::size_t goal);
    std::size_t budgetBytes = std::size_t(32) << 20;

    // Files found undecodable since the last call.
    std::vector<std::pair<Directory, std::string>> takeUndrawable();

    // The margin kept around a text's line box for accents and descenders.
    static int textMargin(const Text& text, double scaleY);

private:
    static QImage tinted(const QImage& picture, const Color& tint);
    QImage rasterizeText(const Text& text, int w, int h, double scaleY) const;
    std::optional<QImage> rasterizeFill(const Shape& shape, int w, int h);
    std::optional<QImage> picture(Directory dir, const std::string& file, int w, int h);

    const QtFontEngine& fonts_;
    const QtImageSource& images_;
    PictureCache& pictures_;
    std::uint64_t frame_ = 0;
    bool settle_ = false;
    int rasterized_ = 0;
    std::unordered_map<std::uint64_t, Raster> rasters_;
    std::size_t bytes_ = 0;
    std::vector<std::pair<Directory, std::string>> undrawable_;
};

}  // namespace plat::qt

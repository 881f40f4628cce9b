#pragma once
// Draws the display tree by compositing: each text, picture and picture-filled shape is
// rasterized once at device resolution and kept until its content or own size changes;
// invisible, transparent and off-screen subtrees are skipped whole.
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/display/display.h"
#include "platform/qt/picture_cache.h"

namespace plat::qt {

class QtFontEngine;
class QtImageSource;

class Renderer {
public:
    struct Stats {
        int drawn = 0;       // leaves painted this frame
        int rasterized = 0;  // rasters made this frame
        int skipped = 0;     // subtrees skipped as invisible, transparent or off screen
    };

    // post: how decoded pictures reach the UI thread; empty decodes while drawing.
    Renderer(const QtFontEngine& fonts, const QtImageSource& images, PictureCache::Post post = {});

    // Paints the stage over a black screen into target, which is the device's pixels.
    void render(Display& display, QImage& target);
    const Stats& lastFrame() const { return stats_; }

    // Called on the UI thread when a picture decoded on a worker can be drawn.
    std::function<void()>& onPictureReady() { return pictures_.onDecoded; }
    // Waits for the pictures being decoded (before a screenshot).
    void finishPictures() { pictures_.finishPending(); }

    // Drops the raster of an object that is gone.
    void forget(const DisplayObject& obj);
    std::size_t cachedRasters() const { return rasters_.size(); }

    // Bytes of rasters kept before those not drawn lately are dropped.
    std::size_t budgetBytes = std::size_t(384) << 20;

private:
    struct Raster {
        std::uint64_t version = 0;
        int width = 0, height = 0;
        QImage image;  // null: nothing to draw (missing picture)
        std::uint64_t lastFrame = 0;
        bool owned = false;  // pixels of its own, not a shared picture's
    };

    void draw(QPainter& p, const DisplayObject& obj, const Transform& parent, double alpha,
              const QRectF& clip);
    void drawLeaf(QPainter& p, const DisplayObject& obj, const Transform& t, double alpha);
    void drawShape(QPainter& p, const Shape& shape, const Transform& t);
    void blit(QPainter& p, const QImage& image, const Bounds& local, const Transform& t);
    // The object's raster; a null image when there is nothing (yet) to draw.
    const QImage& raster(const DisplayObject& obj);
    static QImage tinted(const QImage& picture, const Color& tint);
    int textMargin(const Text& text) const;
    QImage rasterizeText(const Text& text, int w, int h) const;
    std::optional<QImage> rasterizeFill(const Shape& shape, int w, int h);
    std::optional<QImage> picture(Directory dir, const std::string& file, int w, int h);
    void trim();

    const QtFontEngine& fonts_;
    const QtImageSource& images_;
    PictureCache pictures_;
    double scale_ = 1;
    std::uint64_t frame_ = 0;
    Stats stats_;
    std::unordered_map<std::uint64_t, Raster> rasters_;
    std::size_t bytes_ = 0;
};

}  // namespace plat::qt

#pragma once
// Draws the display tree by compositing (the rasters come from the raster cache), so a
// steady frame is 1:1 copies. Invisible, transparent and off-screen subtrees are skipped
// whole.
//
// A frame repaints only what changed: the leaves it would draw are listed with where
// and how, and compared with the last frame's list; the areas of leaves that moved,
// changed, appeared, went or changed places are the damage, the only pixels painted.
// A list that scrolled by whole pixels has its last pixels shifted instead.
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "platform/display/display.h"
#include "platform/qt/raster-cache.h"

namespace plat::qt {

class Renderer {
public:
    struct Stats {
        int drawn = 0;          // leaves painted this frame
        int rasterized = 0;     // rasters made this frame
        int skipped = 0;        // subtrees skipped as invisible, transparent or off screen
        long long damaged = 0;  // pixels repainted
    };

    Renderer(const QtFontEngine& fonts, const QtImageSource& images, PictureCache& pictures);

    // Paints the stage over a black screen into target, at `scale` pixels per content
    // unit (the device's, or a window's own); target holds the last frame this renderer
    // drew, and only the damaged region is painted unless full. Returns that region.
    QRegion render(Display& display, QImage& target, double scale, bool full = false);
    // The same in two steps, for a target that is only at hand later (a window's own
    // pixels): plan lists the frame for a screen of `size` and returns the pixels it
    // changes; paint then brings target (the last frame drawn) to it.
    QRegion plan(Display& display, QSize size, double scale, bool full = false);
    // moved: the target's pixels were shifted as plannedMove() says already (by the
    // window server): only the damage is painted.
    void paint(QImage& target, bool moved = false);
    // The planned frame's shift of the last frame's pixels: those in `area` move by `by`
    // (an empty area: none); and what is painted beside it, the damage.
    struct Move {
        QRect area;
        QPoint by;
    };
    Move plannedMove() const { return {shift_.rect, QPoint(shift_.dx, shift_.dy)}; }
    const QRegion& plannedDamage() const { return dirty_; }
    // A scaled stand-in was drawn: one more frame will remake its raster.
    bool wantsAnotherFrame() const { return rasters_.settling(); }
    const Stats& lastFrame() const { return stats_; }

    // Idle time between frames: makes, nearest first, the rasters of leaves about to come
    // into view (a screen's width to either side, half its height above and below: the
    // next cards of a list, the next photo) and starts decoding their pictures, for at
    // most ms and while the picture memory has room without giving up anything drawn or
    // near. Returns whether any are left to make.
    bool prepare(Display& display, double ms);
    int preparedCount() const { return prepared_; }  // rasters prepare() has made so far

    // Drops the raster of an object that is gone.
    void forget(const DisplayObject& obj) { rasters_.forget(obj); }
    std::size_t cachedRasters() const { return rasters_.count(); }

    // Painted over each frame by someone else (the status bar): never moved with a scroll.
    QRect overlayArea;

    // Bytes of rasters and decoded pictures together, beyond which those out of view are
    // dropped (least lately drawn first) and made again when they come back.
    void setBudget(std::size_t bytes) { rasters_.budgetBytes = bytes; }
    std::size_t pictureBytes() const { return rasters_.bytes(); }

private:
    // A clipping container's rectangle (own coordinates under transform), chained.
    struct Clip {
        int parent = -1;
        QTransform transform;
        QRectF rect;
        bool aligned = true;  // it and every clip above it: the clip is exactly a rectangle
    };
    // One leaf as a frame draws it.
    struct Item {
        const DisplayObject* obj = nullptr;  // valid only during the frame that listed it
        std::uint64_t id = 0;
        QRect area;  // every device pixel it can touch
        Transform t;
        double alpha = 1;
        std::uint64_t version = 0;
        qint64 rasterKey = 0;
        int clip = -1;
        QRect clipArea;
        const Raster* raster = nullptr;  // valid only during the frame that listed it
        QRect cover;                     // pixels it paints wholly opaque, if any
        bool hidden = false;             // wholly under opaque leaves drawn after it
        bool sameAs(const Item& o) const;
    };

    // A clip whose moved leaves all moved by the same whole number of pixels: its last
    // pixels are shifted and only what that cannot give (and what changed) is painted.
    struct Shift {
        QRect rect;  // the clip's pixels; empty when there is no shift
        int dx = 0, dy = 0;
        std::vector<bool> moved;        // by item of this frame: one of the shifted leaves
        std::vector<bool> movedBefore;  // the same, by item of the last frame
    };

    void collect(const DisplayObject& obj, const Transform& parent, double alpha,
                 const QRectF& clip, int clipIndex);
    // A leaf near the screen that has no raster for its content yet.
    struct Wanted {
        double distance;  // device pixels from the screen
        const DisplayObject* obj;
        Transform t;
    };
    void findWanted(const DisplayObject& obj, const Transform& parent, const QRectF& near,
                    std::vector<Wanted>& out);
    static bool rastered(const DisplayObject& obj);
    Shift findShift() const;
    static void shiftPixels(QImage& target, const Shift& shift);
    QRegion damage(bool full, const QRect& screen, const Shift& shift) const;
    // The region of the rectangles, as few as clipping by it stays cheap.
    static QRegion joined(std::vector<QRect> rects);
    // Whether the item paints one colour over all of rect (shifting it changes nothing).
    bool uniformOver(const Item& item, const QRect& rect) const;
    // Marks the items lying wholly under opaque ones drawn after them (one or several
    // side by side); returns the largest opaque areas, under which nothing (not even the
    // black) needs painting.
    QRegion findHidden();
    // The whole pixels the leaf paints opaque: a solid rectangle's inside, or an opaque
    // picture drawn upright; empty for anything else.
    QRect opaqueCover(const DisplayObject& obj, const Transform& t, double alpha, int clipIndex,
                      const QRectF& clip, const Raster* r) const;
    void applyClip(QPainter& p, int clip, const QRegion& damage) const;
    void drawItem(QPainter& p, const Item& item);
    void drawShape(QPainter& p, const Shape& shape, const Transform& t, const Raster* r);
    void blit(QPainter& p, const Raster& r, const Bounds& local, const Transform& t);
    // Drawn upright at the size it was made: pixels land 1:1.
    static bool sameScale(const Transform& t, const Raster& r);

    RasterCache rasters_;
    double scale_ = 1;
    QSize lastSize_;
    bool planned_ = false;  // a planned frame waits for paint()
    int prepared_ = 0;
    Stats stats_;
    std::vector<Item> items_, lastItems_;
    std::vector<Clip> clips_, lastClips_;
    // The planned frame's shift and damage.
    Shift shift_;
    QRegion dirty_, opaque_;
    Display* display_ = nullptr;
};

}  // namespace plat::qt

#include "platform/qt/renderer.h"

#include <QPainterPath>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/qt/paint-geometry.h"

namespace plat::qt {

Renderer::Renderer(const QtFontEngine& fonts, const QtImageSource& images, PictureCache& pictures)
    : rasters_(fonts, images, pictures) {}

QRegion Renderer::render(Display& display, QImage& target, double scale, bool full) {
    const QRegion changed = plan(display, target.size(), scale, full);
    paint(target);
    return changed;
}

QRegion Renderer::plan(Display& display, QSize size, double scale, bool full) {
    rasters_.beginFrame();
    stats_ = {};
    // A plan never painted left the target as it was before it.
    if (scale != scale_ || size != lastSize_ || planned_) full = true;
    scale_ = scale;
    lastSize_ = size;
    display_ = &display;
    display.beginDrawnFrame();
    lastItems_.swap(items_);
    items_.clear();
    lastClips_.swap(clips_);
    clips_.clear();
    const Transform device{scale_, 0, 0, scale_, 0, 0};
    const QRect screen(QPoint(0, 0), size);
    collect(display.stage(), device, 1, QRectF(screen), -1);

    opaque_ = findHidden();
    shift_ = full ? Shift{} : findShift();
    dirty_ = damage(full, screen, shift_);
    for (const QRect& r : dirty_) stats_.damaged += (long long)r.width() * r.height();
    stats_.rasterized = rasters_.rasterizedThisFrame();
    planned_ = true;
    // The shifted pixels changed as well as the painted ones.
    return dirty_ + shift_.rect;
}

void Renderer::paint(QImage& target, bool moved) {
    if (!planned_) return;
    const QRegion& dirty = dirty_;
    const bool shifts = !moved && !shift_.rect.isEmpty();
    if ((shifts || !dirty.isEmpty()) && target.size() != lastSize_) return;
    planned_ = false;
    if (shifts) shiftPixels(target, shift_);
    if (!dirty.isEmpty()) {
        const QRect bounds = dirty.boundingRect();
        QPainter p(&target);
        p.setClipRegion(dirty);
        for (const QRect& r : dirty.subtracted(opaque_)) p.fillRect(r, Qt::black);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        int clip = -1;
        const bool fewRects = dirty.rectCount() <= 8;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const Item& item = items_[i];
            if (item.hidden || !item.area.intersects(bounds) ||
                (fewRects && !dirty.intersects(item.area)))
                continue;
            if (item.clip != clip) {
                applyClip(p, item.clip, dirty);
                clip = item.clip;
            }
            drawItem(p, item);
        }
        p.end();
    }
    rasters_.trim();
    for (const auto& [dir, file] : rasters_.takeUndrawable()) display_->noteUndrawable(dir, file);
}

bool Renderer::Item::sameAs(const Item& o) const {
    return area == o.area && version == o.version && rasterKey == o.rasterKey && alpha == o.alpha &&
           clipArea == o.clipArea && t.a == o.t.a && t.b == o.t.b && t.c == o.t.c && t.d == o.t.d &&
           t.tx == o.t.tx && t.ty == o.t.ty;
}

QRegion Renderer::findHidden() {
    // Few and large: most of what opaque things hide lies under a background, a card or
    // a photo, or two of them side by side.
    constexpr std::size_t kCovers = 8;
    std::vector<QRect> covers;
    QRegion all;
    for (std::size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        item.hidden = false;
        for (const QRect& c : covers) {
            if (c.contains(item.area)) {
                item.hidden = true;
                break;
            }
        }
        // QRegion::contains(QRect) only tells whether they overlap.
        if (!item.hidden && covers.size() > 1 && all.intersects(item.area))
            item.hidden = QRegion(item.area).subtracted(all).isEmpty();
        if (item.hidden || item.cover.isEmpty()) continue;
        const auto size = [](const QRect& r) { return qint64(r.width()) * r.height(); };
        if (covers.size() < kCovers) {
            covers.push_back(item.cover);
            all += item.cover;
        } else {
            auto smallest = std::min_element(covers.begin(), covers.end(),
                                             [&](auto& a, auto& b) { return size(a) < size(b); });
            if (size(*smallest) >= size(item.cover)) continue;
            *smallest = item.cover;
            all = QRegion();
            for (const QRect& c : covers) all += c;
        }
    }
    return all;
}

QRect Renderer::opaqueCover(const DisplayObject& obj, const Transform& t, double alpha,
                            int clipIndex, const QRectF& clip, const Raster* r) const {
    if (alpha < 1 || !axisAligned(t)) return {};
    if (clipIndex >= 0 && !clips_[std::size_t(clipIndex)].aligned) return {};
    QRectF box;
    bool exact = false;  // drawn on whole pixels without antialiased edges
    if (obj.kind() == Kind::Image) {
        if (!r || r->image.isNull() || r->image.hasAlphaChannel()) return {};
        if (sameScale(t, *r)) {
            const Point at = t.apply(Point{obj.localBounds().xMin, obj.localBounds().yMin});
            box = QRectF(std::round(at.x) + r->offset.x(), std::round(at.y) + r->offset.y(),
                         r->image.width(), r->image.height());
            exact = true;
        } else {
            box = toQRect(t.apply(obj.localBounds()));
        }
    } else if (obj.kind() == Kind::Rect) {
        const auto& rect = static_cast<const Rect&>(obj);
        if (rect.fillImage() || rect.fillColor().a < 1) return {};
        // Inside the rounded corners.
        const double radius = rect.cornerRadius();
        Bounds inner = obj.localBounds();
        inner = Bounds::of(inner.xMin + radius, inner.yMin + radius, inner.xMax - radius,
                           inner.yMax - radius);
        if (inner.empty()) return {};
        box = toQRect(t.apply(inner));
        exact = radius <= 0;
    } else {
        return {};
    }
    box = box.intersected(clip);
    // Off whole pixels, a pixel in from the antialiased or filtered edges.
    const bool whole = exact && box == QRectF(box.toRect());
    const int margin = whole ? 0 : 1;
    const QRect in(QPoint(int(std::ceil(box.left())) + margin, int(std::ceil(box.top())) + margin),
                   QPoint(int(std::floor(box.right())) - 1 - margin,
                          int(std::floor(box.bottom())) - 1 - margin));
    return in.isValid() ? in : QRect();
}

Renderer::Shift Renderer::findShift() const {
    std::unordered_map<std::uint64_t, std::size_t> before;
    before.reserve(lastItems_.size());
    for (std::size_t i = 0; i < lastItems_.size(); ++i) before.emplace(lastItems_[i].id, i);
    // Leaves that only moved, by clip; the clip with the most is the one that scrolled.
    // Changes elsewhere (an animation under the list) are painted as usual.
    std::vector<int> changed;  // by item: -1 same, 0 changed otherwise, 1 only moved
    changed.assign(items_.size(), -1);
    std::unordered_map<int, int> movedIn;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        auto it = before.find(item.id);
        if (it == before.end()) continue;
        const Item& old = lastItems_[it->second];
        if (item.sameAs(old)) continue;
        const bool onlyMoved = item.clip >= 0 && item.clip == old.clip &&
                               item.version == old.version && item.rasterKey == old.rasterKey &&
                               item.alpha == old.alpha && item.clipArea == old.clipArea &&
                               item.t.a == old.t.a && item.t.b == old.t.b && item.t.c == old.t.c &&
                               item.t.d == old.t.d;
        changed[i] = onlyMoved ? 1 : 0;
        if (onlyMoved) ++movedIn[item.clip];
    }
    int clip = -1, most = 0;
    for (const auto& [c, n] : movedIn)
        if (n > most) std::tie(clip, most) = std::pair(c, n);
    if (clip < 0) return {};
    Shift shift;
    shift.moved.assign(items_.size(), false);
    shift.movedBefore.assign(lastItems_.size(), false);
    double dx = 0, dy = 0;
    bool any = false;
    std::size_t lastMoved = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // A leaf of the clip that changed otherwise (a picture fading in as it scrolls)
        // is painted as any change is: where it was, carried along, and where it is.
        if (items_[i].clip != clip || changed[i] <= 0) continue;
        const std::size_t was = before.at(items_[i].id);
        const Item& item = items_[i];
        const Item& old = lastItems_[was];
        const double mx = item.t.tx - old.t.tx, my = item.t.ty - old.t.ty;
        if (!any) {
            dx = mx;
            dy = my;
        } else if (std::abs(mx - dx) > 1e-9 || std::abs(my - dy) > 1e-9 || was < lastMoved) {
            return {};  // moved apart, or their order among themselves changed
        }
        any = true;
        lastMoved = was;
        shift.moved[i] = true;
        shift.movedBefore[was] = true;
    }
    if (std::abs(dx - std::round(dx)) > 1e-6 || std::abs(dy - std::round(dy)) > 1e-6) return {};
    const auto c = std::size_t(clip);
    if (c >= lastClips_.size()) return {};
    const Clip& now = clips_[c];
    const Clip& then = lastClips_[c];
    // An upright clip on whole pixels, where it was.
    if (!now.aligned || !now.transform.isIdentity() || now.rect != then.rect ||
        now.parent != then.parent || QRectF(now.rect.toRect()) != now.rect)
        return {};
    shift.rect = now.rect.toRect() & QRect(QPoint(0, 0), lastSize_);
    for (int p = now.parent; p >= 0; p = clips_[std::size_t(p)].parent)
        shift.rect &= clips_[std::size_t(p)].rect.toAlignedRect();
    shift.dx = int(std::lround(dx));
    shift.dy = int(std::lround(dy));
    // Beyond half the clip, painting it is as cheap.
    if (shift.rect.isEmpty() || std::abs(shift.dx) * 2 >= shift.rect.width() ||
        std::abs(shift.dy) * 2 >= shift.rect.height())
        return {};
    return shift;
}

void Renderer::shiftPixels(QImage& target, const Shift& shift) {
    const QRect from = shift.rect.translated(-shift.dx, -shift.dy) & shift.rect;
    const QRect to = from.translated(shift.dx, shift.dy);
    const auto bytes = std::size_t(from.width()) * 4;
    const qsizetype line = target.bytesPerLine();
    uchar* bits = target.bits();
    auto row = [&](int i) {
        std::memmove(bits + (to.top() + i) * line + to.left() * 4,
                     bits + (from.top() + i) * line + from.left() * 4, bytes);
    };
    // Rows moving down are copied from the bottom up, so none is overwritten first.
    if (shift.dy > 0)
        for (int i = from.height(); i-- > 0;) row(i);
    else
        for (int i = 0; i < from.height(); ++i) row(i);
}

bool Renderer::uniformOver(const Item& item, const QRect& rect) const {
    if (item.obj->kind() != Kind::Rect || item.alpha < 1 || !axisAligned(item.t)) return false;
    const auto& r = static_cast<const Rect&>(*item.obj);
    if (r.cornerRadius() > 0 || r.fillImage() || r.fillColor().a < 1 ||
        (r.strokeWidth() > 0 && r.strokeColor().a > 0))
        return false;
    return toQRect(item.t.apply(r.localBounds())).contains(QRectF(rect));
}

QRegion Renderer::damage(bool full, const QRect& screen, const Shift& shift) const {
    if (full) return QRegion(screen);
    const QRect& moved = shift.rect;
    std::unordered_map<std::uint64_t, std::size_t> before;
    before.reserve(lastItems_.size());
    for (std::size_t i = 0; i < lastItems_.size(); ++i) before.emplace(lastItems_[i].id, i);
    std::vector<bool> kept(lastItems_.size(), false);
    std::vector<QRect> rects;
    std::size_t latest = 0;  // the furthest place in the last list reached so far
    bool reached = false;
    if (!moved.isEmpty()) {
        // What the shift cannot bring: the strip it uncovers, and wherever something that
        // did not move with it lies, now or (shifted along) before; where an opaque leaf
        // hid it, that leaf's pixels are the ones in place.
        for (const QRect& r : QRegion(moved).subtracted(moved.translated(shift.dx, shift.dy)))
            rects.push_back(r);
        auto still = [&](const QRect& area, bool hiddenNow, bool hiddenBefore) {
            if (!hiddenNow) rects.push_back(area & moved);
            if (!hiddenBefore) rects.push_back(area.translated(shift.dx, shift.dy) & moved);
        };
        if (!overlayArea.isEmpty()) still(overlayArea, false, false);
        bool below = true;  // before the first shifted leaf
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (shift.moved[i]) {
                below = false;
                continue;
            }
            const Item& item = items_[i];
            if (!item.area.intersects(moved) || (below && uniformOver(item, moved))) continue;
            const auto was = before.find(item.id);
            still(item.area, item.hidden, was != before.end() && lastItems_[was->second].hidden);
        }
        // What changed or went away elsewhere left pixels the shift carried along.
        std::vector<bool> same(lastItems_.size(), false);
        for (const Item& item : items_)
            if (auto it = before.find(item.id);
                it != before.end() && item.sameAs(lastItems_[it->second]))
                same[it->second] = true;
        for (std::size_t i = 0; i < lastItems_.size(); ++i)
            if (!shift.movedBefore[i] && !same[i] && !lastItems_[i].hidden &&
                lastItems_[i].area.intersects(moved))
                rects.push_back(lastItems_[i].area.translated(shift.dx, shift.dy) & moved);
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (!moved.isEmpty() && shift.moved[i]) {
            kept[before.at(item.id)] = true;
            continue;
        }
        auto it = before.find(item.id);
        if (it == before.end()) {
            if (!item.hidden) rects.push_back(item.area);
            continue;
        }
        const Item& old = lastItems_[it->second];
        kept[it->second] = true;
        // Drawn before something it was under: where they overlap changes.
        const bool reordered = reached && it->second < latest;
        if (!reached || it->second > latest) latest = it->second;
        reached = true;
        // Under an opaque cover (then or now) it showed nothing: the cover's own changes
        // bring whatever it uncovers.
        if (reordered || !item.sameAs(old)) {
            if (!old.hidden) rects.push_back(old.area);
            if (!item.hidden) rects.push_back(item.area);
        }
    }
    rects.erase(
        std::remove_if(rects.begin(), rects.end(), [](const QRect& r) { return r.isEmpty(); }),
        rects.end());
    for (std::size_t i = 0; i < lastItems_.size(); ++i)
        if (!kept[i] && !lastItems_[i].hidden) rects.push_back(lastItems_[i].area);
    return joined(std::move(rects)) & screen;
}

QRegion Renderer::joined(std::vector<QRect> rects) {
    // Many scattered rectangles cost more to clip by than a few boxes. A rectangle joins
    // a box it would not grow by much more than its own area (the words that came in
    // through a scroll's uncovered strip join the strip), so the boxes stay apart from
    // one another (the strip from the status bar at the other end of the screen).
    constexpr std::size_t kMostRects = 24;
    constexpr qint64 kSlack = 32 * 32;  // pixels a join may add beyond the two areas
    QRegion out;
    if (rects.size() > kMostRects) {
        std::sort(rects.begin(), rects.end(),
                  [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
        const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
        std::vector<QRect> boxes;
        for (const QRect& r : rects) {
            auto near = std::find_if(boxes.rbegin(), boxes.rend(), [&](const QRect& b) {
                return area(b | r) <= area(b) + area(r) + kSlack;
            });
            if (near != boxes.rend()) {
                *near |= r;
            } else if (boxes.size() == kMostRects) {
                // Boxes only grow: too many already, their common box is the one.
                QRect box;
                for (const QRect& each : rects) box |= each;
                return QRegion(box);
            } else {
                boxes.push_back(r);
            }
        }
        rects.swap(boxes);
    }
    for (const QRect& r : rects) out += r;
    return out;
}

void Renderer::applyClip(QPainter& p, int clip, const QRegion& damage) const {
    // The damage is in device pixels: a clip set under the last item's transform would be
    // moved and scaled with it.
    p.setTransform(QTransform());
    p.setClipRegion(damage);
    std::vector<int> chain;
    for (int c = clip; c >= 0; c = clips_[std::size_t(c)].parent) chain.push_back(c);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Clip& c = clips_[std::size_t(*it)];
        p.setTransform(c.transform);
        p.setClipRect(c.rect, Qt::IntersectClip);
    }
}

void Renderer::collect(const DisplayObject& obj, const Transform& parent, double alpha,
                       const QRectF& clip, int clipIndex) {
    const double a = alpha * obj.alpha();
    if (!obj.isVisible() || a <= 0) {
        ++stats_.skipped;
        return;
    }
    const Transform t = parent * obj.localTransform();
    const Bounds local = obj.localBounds();
    const QRectF onScreen = toQRect(t.apply(local));
    // Touching edges count: a zero-width line is still drawn.
    const double pad =
        obj.kind() == Kind::Line ? static_cast<const Line&>(obj).strokeWidth() * scale_ : 1;
    if (local.empty() || !onScreen.adjusted(-pad, -pad, pad, pad).intersects(clip)) {
        ++stats_.skipped;
        return;
    }
    obj.noteDrawn();
    if (obj.kind() != Kind::Group && obj.kind() != Kind::Container) {
        Item item;
        item.obj = &obj;
        item.id = obj.id();
        item.t = t;
        item.alpha = std::min(1.0, a);
        item.version = obj.contentVersion();
        item.clip = clipIndex;
        item.clipArea = clip.toAlignedRect();
        QRectF area = onScreen;
        if (rastered(obj)) {
            const Raster& r = rasters_.get(obj, t);
            item.raster = &r;
            item.rasterKey = r.image.isNull() ? 0 : r.image.cacheKey();
            if (obj.kind() == Kind::Text) {
                const double m = RasterCache::textMargin(static_cast<const Text&>(obj), r.scaleY);
                area = onScreen.adjusted(-m, -m, m, m);
            }
        }
        if (obj.kind() == Kind::Line) {
            area = onScreen.adjusted(-pad, -pad, pad, pad);
        } else if (obj.kind() != Kind::Text && obj.kind() != Kind::Image) {
            const double stroke = static_cast<const Shape&>(obj).strokeWidth() * scale_;
            area = area.adjusted(-stroke, -stroke, stroke, stroke);
        }
        // Antialiased edges and rounded blit positions reach a pixel past the geometry.
        item.area = area.toAlignedRect().adjusted(-2, -2, 2, 2) & item.clipArea;
        item.cover = opaqueCover(obj, t, a, clipIndex, clip, item.raster);
        if (!item.area.isEmpty()) items_.push_back(item);
        return;
    }
    QRectF innerClip = clip;
    int innerIndex = clipIndex;
    if (obj.kind() == Kind::Container) {
        Clip c;
        c.parent = clipIndex;
        c.aligned = clipIndex < 0 || clips_[std::size_t(clipIndex)].aligned;
        if (axisAligned(t)) {
            c.rect = onScreen;
        } else {
            c.transform = toQTransform(t);
            c.rect = toQRect(local);
            c.aligned = false;
        }
        clips_.push_back(c);
        innerIndex = int(clips_.size()) - 1;
        innerClip = clip.intersected(onScreen);
    }
    for (const auto& child : static_cast<const Group&>(obj).children())
        collect(*child, t, a, innerClip, innerIndex);
}

bool Renderer::rastered(const DisplayObject& obj) {
    return obj.kind() == Kind::Text || obj.kind() == Kind::Image ||
           (obj.kind() != Kind::Line && obj.kind() != Kind::Group &&
            obj.kind() != Kind::Container && static_cast<const Shape&>(obj).fillImage());
}

void Renderer::findWanted(const DisplayObject& obj, const Transform& parent, const QRectF& near,
                          std::vector<Wanted>& out) {
    if (!obj.isVisible() || obj.alpha() <= 0) return;
    const Transform t = parent * obj.localTransform();
    const Bounds local = obj.localBounds();
    const QRectF at = toQRect(t.apply(local));
    if (local.empty() || !at.intersects(near)) return;
    if (obj.kind() == Kind::Group || obj.kind() == Kind::Container) {
        // Clips are left out: what a list clips away now is what it scrolls in next.
        for (const auto& child : static_cast<const Group&>(obj).children())
            findWanted(*child, t, near, out);
        return;
    }
    if (!rastered(obj)) return;
    // One made for this content, at any scale, stands in until the frame remakes it.
    if (rasters_.keep(obj)) return;
    const QRectF screen(QPointF(0, 0), QSizeF(lastSize_));
    const double dx = std::max({0.0, screen.left() - at.right(), at.left() - screen.right()});
    const double dy = std::max({0.0, screen.top() - at.bottom(), at.top() - screen.bottom()});
    out.push_back({std::hypot(dx, dy), &obj, t});
}

bool Renderer::prepare(Display& display, double ms) {
    if (lastSize_.isEmpty()) return false;
    const auto t0 = std::chrono::steady_clock::now();
    const double sw = lastSize_.width(), sh = lastSize_.height();
    const QRectF near(-sw, -sh / 2, 3 * sw, 2 * sh);
    const Transform device{scale_, 0, 0, scale_, 0, 0};
    std::vector<Wanted> wanted;
    findWanted(display.stage(), device, near, wanted);
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const Wanted& a, const Wanted& b) { return a.distance < b.distance; });
    bool left = false;
    for (const Wanted& w : wanted) {
        // Room is made as a frame's trim makes it: what went out of view longest ago goes.
        const double sx = std::hypot(w.t.a, w.t.b), sy = std::hypot(w.t.c, w.t.d);
        const auto size =
            std::size_t(std::ceil(w.obj->width() * sx) * std::ceil(w.obj->height() * sy) * 4);
        if (rasters_.bytes() + size > rasters_.budgetBytes)
            rasters_.evict(rasters_.budgetBytes / 4 * 3);
        if (rasters_.bytes() + size > rasters_.budgetBytes) break;
        const double spent =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        if (spent >= ms) {
            left = true;
            break;
        }
        if (rasters_.get(*w.obj, w.t).version == w.obj->contentVersion()) ++prepared_;
    }
    return left;
}

void Renderer::drawItem(QPainter& p, const Item& item) {
    ++stats_.drawn;
    const DisplayObject& obj = *item.obj;
    const Transform& t = item.t;
    p.setOpacity(item.alpha);
    switch (obj.kind()) {
        case Kind::Text: {
            // The raster has a margin for accents and descenders beyond the line box.
            const Raster& r = *item.raster;
            const double margin = RasterCache::textMargin(static_cast<const Text&>(obj), r.scaleY);
            Bounds local = obj.localBounds();
            local.xMin -= margin / r.scaleX;
            local.yMin -= margin / r.scaleY;
            if (!r.image.isNull()) blit(p, r, local, t);
            break;
        }
        case Kind::Image:
            if (!item.raster->image.isNull()) blit(p, *item.raster, obj.localBounds(), t);
            break;
        case Kind::Line: {
            const auto& line = static_cast<const Line&>(obj);
            if (line.points().size() < 2 || line.strokeWidth() <= 0) break;
            p.setTransform(toQTransform(t));
            QPolygonF poly;
            for (Point pt : line.points()) poly << QPointF(pt.x, pt.y);
            p.setPen(QPen(toQColor(line.strokeColor()), line.strokeWidth(), Qt::SolidLine,
                          Qt::FlatCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(poly);
            break;
        }
        default:
            drawShape(p, static_cast<const Shape&>(obj), t, item.raster);
    }
}

void Renderer::drawShape(QPainter& p, const Shape& shape, const Transform& t, const Raster* r) {
    const Bounds local = shape.localBounds();
    if (r && !r->image.isNull()) blit(p, *r, local, t);
    const bool plainRect =
        shape.kind() == Kind::Rect && static_cast<const Rect&>(shape).cornerRadius() <= 0;
    const bool fill = !shape.fillImage() && shape.fillColor().a > 0;
    const bool stroke = shape.strokeWidth() > 0 && shape.strokeColor().a > 0;
    if (plainRect && axisAligned(t) && fill) {
        // The common case, a plain rectangle: a fill without paths or antialiasing.
        p.setTransform(QTransform());
        p.fillRect(toQRect(t.apply(local)), toQColor(shape.fillColor()));
        if (!stroke) return;
    } else if (fill) {
        p.setTransform(toQTransform(t));
        p.fillPath(outline(shape), toQColor(shape.fillColor()));
    }
    if (stroke) {
        p.setTransform(toQTransform(t));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(toQColor(shape.strokeColor()), shape.strokeWidth()));
        p.drawPath(outline(shape));
    }
}

bool Renderer::sameScale(const Transform& t, const Raster& r) {
    return axisAligned(t) && std::abs(t.a - r.scaleX) < 1e-9 && std::abs(t.d - r.scaleY) < 1e-9;
}

void Renderer::blit(QPainter& p, const Raster& r, const Bounds& local, const Transform& t) {
    if (sameScale(t, r)) {
        // Made at the drawn size: pixels land 1:1, the raster engine's fastest path.
        const Point at = t.apply(Point{local.xMin, local.yMin});
        p.setTransform(QTransform());
        p.drawImage(QPointF(std::round(at.x) + r.offset.x(), std::round(at.y) + r.offset.y()),
                    r.image);
        return;
    }
    p.setTransform(toQTransform(t));
    p.drawImage(QRectF(local.xMin + r.offset.x() / r.scaleX, local.yMin + r.offset.y() / r.scaleY,
                       r.image.width() / r.scaleX, r.image.height() / r.scaleY),
                r.image);
}

}  // namespace plat::qt

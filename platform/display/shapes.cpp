// Container, Shape, Rect, Circle, Polygon and Line: the geometric kinds.
#include <algorithm>
#include <cmath>

#include "platform/display/circle.h"
#include "platform/display/container.h"
#include "platform/display/display.h"
#include "platform/display/line.h"
#include "platform/display/polygon.h"
#include "platform/display/rect.h"
#include "platform/runtime/log.h"

namespace plat {

Container::Container(Display& display, double w, double h) : Group(display, Kind::Container) {
    width_ = std::max(0.0, w);
    height_ = std::max(0.0, h);
}

// Bypasses the Group override, so the box comes from the base class as for a plain sized object
// and not from what the children cover.
Bounds Container::localBounds() const {
    return DisplayObject::localBounds();
}

void Shape::setFillColor(Color c) {
    // An equal colour still has work to do while a picture fill is set, because setting a colour
    // also replaces the picture.
    if (c == fill_ && !fillImage_) return;
    fill_ = c;
    fillImage_.reset();
    resolvedFill_.clear();
    contentChanged();
}

void Shape::setFillImage(const std::string& file, Directory dir) {
    // The scale starts again at 1, 1 with each new picture, so setFillScale() has to come after
    // this call. Before it, without a picture, the scale is ignored.
    fillImage_ = ImageFill{file, dir, 1, 1};
    resolvedFill_ = display().resolveImage(dir, file);
    if (resolvedFill_.empty()) log("display: fill picture missing: ", toString(dir), "/", file);
    contentChanged();
}

void Shape::setFillScale(double sx, double sy) {
    if (!fillImage_) return;
    fillImage_->scaleX = sx;
    fillImage_->scaleY = sy;
    contentChanged();
}

void Shape::clearFillImage() {
    if (!fillImage_) return;
    fillImage_.reset();
    resolvedFill_.clear();
    contentChanged();
}

void Shape::setStrokeColor(Color c) {
    if (c == stroke_) return;
    stroke_ = c;
    contentChanged();
}

void Shape::setStrokeWidth(double w) {
    if (assign(strokeWidth_, std::max(0.0, w))) contentChanged();
}

Rect::Rect(Display& display, double w, double h, double cornerRadius)
    : Shape(display, Kind::Rect), cornerRadius_(std::max(0.0, cornerRadius)) {
    width_ = std::max(0.0, w);
    height_ = std::max(0.0, h);
}

void Rect::setCornerRadius(double r) {
    if (assign(cornerRadius_, std::max(0.0, r))) contentChanged();
}

Circle::Circle(Display& display, double radius) : Shape(display, Kind::Circle) {
    width_ = height_ = 2 * std::max(0.0, radius);
}

// Sets both sides to the diameter so that the box stays square; a radius of 5 asks for 10 x 10.
void Circle::setRadius(double r) {
    DisplayObject::setWidth(2 * r);
    DisplayObject::setHeight(2 * r);
}

bool Circle::hitsLocal(Point p) const {
    // The centre is taken from the bounds, since the anchor moves the box. A point exactly on the
    // rim is a hit.
    const Bounds b = localBounds();
    const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2, r = radius();
    return (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy) <= r * r;
}

Polygon::Polygon(Display& display, const std::vector<Point>& vertices)
    : Shape(display, Kind::Polygon) {
    Bounds b;
    for (Point v : vertices) b.add(v);
    // Without vertices there is no middle, so the centre falls back to 0. Vertices (10, 10), (30,
    // 10), (30, 50) have the centre (20, 30) and are stored as (-10, -20), (10, -20), (10, 20).
    const double cx = b.empty() ? 0 : (b.xMin + b.xMax) / 2;
    const double cy = b.empty() ? 0 : (b.yMin + b.yMax) / 2;
    for (Point v : vertices) vertices_.push_back({v.x - cx, v.y - cy});
    width_ = b.width();
    height_ = b.height();
}

std::vector<Point> Polygon::localVertices() const {
    // Vertices are centred; the anchor shifts them like the box.
    const double dx = (0.5 - anchorX()) * width_, dy = (0.5 - anchorY()) * height_;
    std::vector<Point> out;
    out.reserve(vertices_.size());
    for (Point v : vertices_) out.push_back({v.x + dx, v.y + dy});
    return out;
}

// Counts the edges crossed by a ray from p towards greater x: each crossing flips the result, so
// an odd count means inside.
bool Polygon::hitsLocal(Point p) const {
    const auto vs = localVertices();
    bool inside = false;
    for (std::size_t i = 0, j = vs.size() - 1; i < vs.size(); j = i++) {
        // The ends must lie on different sides of p.y, which skips horizontal edges and keeps the
        // divisor below from being zero.
        if ((vs[i].y > p.y) != (vs[j].y > p.y) &&
            p.x < (vs[j].x - vs[i].x) * (p.y - vs[i].y) / (vs[j].y - vs[i].y) + vs[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

Line::Line(Display& display, Point from, Point to)
    : DisplayObject(display, Kind::Line), origin_(from) {
    // With the anchor at zero, a line from (10, 10) to (40, 30) sits at (10, 10) and holds the
    // points (0, 0) and (30, 20).
    setAnchor(0, 0);
    setPosition(from.x, from.y);
    points_ = {{0, 0}, {to.x - from.x, to.y - from.y}};
}

void Line::append(double x, double y) {
    // Relative to the creation point and not the current position, so a point added after the line
    // has moved still fits the earlier ones.
    points_.push_back({x - origin_.x, y - origin_.y});
    contentChanged();
}

void Line::setStrokeColor(Color c) {
    if (c == stroke_) return;
    stroke_ = c;
    contentChanged();
}

void Line::setStrokeWidth(double w) {
    if (assign(strokeWidth_, std::max(0.0, w))) contentChanged();
}

Bounds Line::localBounds() const {
    Bounds b;
    for (Point p : points_) b.add(p);
    return b;
}

}  // namespace plat

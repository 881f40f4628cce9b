#pragma once
// Points, axis-aligned bounds and 2D affine transforms, in content units.
#include <algorithm>
#include <limits>

namespace plat {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// xMin/yMin/xMax/yMax; empty() until something is added.
struct Bounds {
    double xMin = std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();
    double yMax = -std::numeric_limits<double>::infinity();

    static Bounds of(double x0, double y0, double x1, double y1) { return {x0, y0, x1, y1}; }
    bool empty() const { return xMin > xMax || yMin > yMax; }
    double width() const { return empty() ? 0 : xMax - xMin; }
    double height() const { return empty() ? 0 : yMax - yMin; }
    bool contains(Point p) const {
        return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
    }
    void add(Point p) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    void add(const Bounds& b) {
        if (b.empty()) return;
        add(Point{b.xMin, b.yMin});
        add(Point{b.xMax, b.yMax});
    }
    bool intersects(const Bounds& b) const {
        return !empty() && !b.empty() && xMin <= b.xMax && b.xMin <= xMax && yMin <= b.yMax &&
               b.yMin <= yMax;
    }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scale, then rotate (degrees, clockwise on screen), then translate.
    static Transform make(double x, double y, double xScale, double yScale, double rotationDeg);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Bounds apply(const Bounds& r) const;
    // this after `inner`: (this * inner)(p) == apply(inner.apply(p)).
    Transform operator*(const Transform& inner) const;
    // Identity-like fallback when the transform is singular (a zero scale).
    bool invertible() const;
    Transform inverse() const;
};

}  // namespace plat

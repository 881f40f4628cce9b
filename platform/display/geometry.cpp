/*
 * Affine arithmetic that carries points and boxes between coordinate systems.
 */
#include "platform/display/geometry.h"

#include <cmath>
#include <numbers>

namespace plat {

Transform Transform::make(double x, double y, double xScale, double yScale, double rotationDeg) {
    if (rotationDeg == 0)
        return {xScale, 0, 0, yScale, x, y};  // the common case, without trigonometry
    const double r = rotationDeg * std::numbers::pi / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    // Screen y points down, so a positive angle turns clockwise on screen.
    return {cs * xScale, sn * xScale, -sn * yScale, cs * yScale, x, y};
}

// All four corners are mapped because rotation can make any of them extreme: a 10 x 4 box turned
// by 90 degrees becomes 4 x 10. An empty box returns early, since its infinities would produce
// NaN.
Bounds Transform::apply(const Bounds& r) const {
    Bounds out;
    if (r.empty()) return out;
    out.add(apply(Point{r.xMin, r.yMin}));
    out.add(apply(Point{r.xMax, r.yMin}));
    out.add(apply(Point{r.xMin, r.yMax}));
    out.add(apply(Point{r.xMax, r.yMax}));
    return out;
}

Transform Transform::operator*(const Transform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

bool Transform::invertible() const {
    return std::abs(a * d - b * c) > 1e-12;
}

Transform Transform::inverse() const {
    const double det = a * d - b * c;
    // A zero scale leaves nothing to divide by, so the result is the identity and not infinities.
    if (std::abs(det) <= 1e-12) return {};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is the negated offset passed through the inverted matrix.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace plat

#pragma once
// The display tree's colours, transforms, boxes and outlines as the Qt painter takes them.
#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include "platform/display/display.h"

namespace plat::qt {

inline QColor toQColor(const Color& c, double alpha = 1) {
    return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a * alpha));
}

inline QTransform toQTransform(const Transform& t) {
    return QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty);
}

inline QRectF toQRect(const Bounds& b) {
    return QRectF(b.xMin, b.yMin, b.width(), b.height());
}

inline bool axisAligned(const Transform& t) {
    return t.b == 0 && t.c == 0;
}

// The outline of a shape in its own coordinates.
QPainterPath outline(const Shape& shape);

}  // namespace plat::qt

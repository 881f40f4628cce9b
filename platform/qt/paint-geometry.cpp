/*
 * Builds a shape's painter path by its kind, from its local bounds or, for a polygon, its
 * vertices.
 */
#include "platform/qt/paint-geometry.h"

namespace plat::qt {

QPainterPath outline(const Shape& shape) {
    QPainterPath path;
    const QRectF box = toQRect(shape.localBounds());
    switch (shape.kind()) {
        case Kind::Circle:
            path.addEllipse(box);
            break;
        case Kind::Polygon: {
            QPolygonF poly;
            for (Point v : static_cast<const Polygon&>(shape).localVertices())
                poly << QPointF(v.x, v.y);
            path.addPolygon(poly);
            path.closeSubpath();
            break;
        }
        // Any other kind is cast to Rect without a check, so a new kind that is not a Rect needs
        // its own case.
        default: {
            const double r = static_cast<const Rect&>(shape).cornerRadius();
            if (r > 0)
                path.addRoundedRect(box, r, r);
            else
                path.addRect(box);
        }
    }
    return path;
}

}  // namespace plat::qt

#pragma once
#include <vector>

#include "platform/display/color.h"
#include "platform/display/display-object.h"

namespace plat {

// An open polyline. Its position is its first point; points are kept relative to it.
// Lines ignore anchors and never take touches.
class Line : public DisplayObject {
public:
    Line(Display& display, Point from, Point to);

    // A further point, in the coordinates the line was created in.
    void append(double x, double y);
    const std::vector<Point>& points() const { return points_; }  // own coordinates

    const Color& strokeColor() const { return stroke_; }
    void setStrokeColor(Color c);
    void setStrokeColor(double r, double g, double b, double a = 1) {
        setStrokeColor({r, g, b, a});
    }
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double w);

    void setWidth(double) override {}
    void setHeight(double) override {}
    double width() const override { return localBounds().width(); }
    double height() const override { return localBounds().height(); }
    Bounds localBounds() const override;
    bool hitsLocal(Point) const override { return false; }

private:
    Point origin_;
    std::vector<Point> points_;
    Color stroke_;
    double strokeWidth_ = 1;
};

}  // namespace plat

#pragma once
#include "platform/display/shape.h"

namespace plat {

// Width and height are both the diameter; setting either sets the radius.
class Circle : public Shape {
public:
    Circle(Display& display, double radius);

    double radius() const { return width_ / 2; }
    void setRadius(double r);
    void setWidth(double w) override { setRadius(w / 2); }
    void setHeight(double h) override { setRadius(h / 2); }
    bool hitsLocal(Point p) const override;
};

}  // namespace plat

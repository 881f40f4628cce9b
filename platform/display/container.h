#pragma once
#include "platform/display/group.h"

namespace plat {

// A group that clips its children (drawing and touches) to a width x height box around
// its anchor point. Unlike a plain group, its whole box takes touches.
class Container : public Group {
public:
    Container(Display& display, double w, double h);

    double width() const override { return width_; }
    double height() const override { return height_; }
    void setWidth(double w) override { DisplayObject::setWidth(w); }
    void setHeight(double h) override { DisplayObject::setHeight(h); }
    // The clip box in own coordinates.
    Bounds localBounds() const override;
    bool hitsLocal(Point p) const override { return localBounds().contains(p); }
};

}  // namespace plat

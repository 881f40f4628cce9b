/*
 * A shape described by its width, height and a corner radius that is kept at zero or more.
 */
#pragma once
#include "platform/display/shape.h"

namespace plat {

class Rect : public Shape {
public:
    Rect(Display& display, double w, double h, double cornerRadius = 0);

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r);

private:
    double cornerRadius_;
};

}  // namespace plat

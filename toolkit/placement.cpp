/*
 * Resolves each axis by itself to the centre of a box, so edge keys need the box's size and centre
 * keys ignore it.
 */
#include "toolkit/placement.h"

#include "platform/display/display.h"
#include "platform/display/group.h"
#include "toolkit/environment.h"

namespace vq {

double Placement::centreX(double width) const {
    if (x) return *x;
    if (left) return *left + width / 2;
    // With right = 300 and a width of 40, the centre is 280.
    if (right) return *right - width / 2;
    return 0;
}

double Placement::centreY(double height) const {
    if (y) return *y;
    if (top) return *top + height / 2;
    if (bottom) return *bottom - height / 2;
    return 0;
}

void Placement::apply(plat::DisplayObject& obj, double width, double height) const {
    // The check matters because centreX answers 0 without a key, which would move obj to 0.
    if (x || left || right) obj.setX(centreX(width));
    if (y || top || bottom) obj.setY(centreY(height));
}

plat::Group& inParent(Environment& env, plat::Group* parent) {
    return parent ? *parent : env.platform.display->stage();
}

}  // namespace vq

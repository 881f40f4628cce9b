/*
 * Turns the position keys into the platform button's centre, then builds that button in the given
 * parent or on the stage.
 */
#include "toolkit/button-old.h"

#include "platform/display/display.h"
#include "platform/widget/button.h"
#include "toolkit/button.h"
#include "toolkit/environment.h"

namespace vq {

plat::Button* newButtonOLD(Environment& env, ButtonOLDOptions options) {
    plat::ButtonOptions& b = options.button;
    const Placement& p = options.position;
    // An axis without a position key keeps the coordinate already set in the platform options.
    if (p.x || p.left || p.right) b.x = p.centreX(b.width);
    if (p.y || p.top) b.y = p.centreY(b.height);
    plat::Group& parent = options.parent ? *options.parent : env.platform.display->stage();
    return parent.add<plat::Button>(env.platform, std::move(b));
}

}  // namespace vq

/*
 * Creates the platform's button after turning the toolkit's position keys into its centre; an axis
 * with no key keeps the x or y already in the button options.
 */
#include "toolkit/standard-button.h"

#include "platform/display/group.h"
#include "platform/widget/button.h"
#include "toolkit/environment.h"

namespace vq {

plat::Button* newButtonOLD(Environment& env, ButtonOLDOptions options) {
    plat::ButtonOptions& b = options.button;
    const Placement& p = options.position;
    if (p.x || p.left || p.right) b.x = p.centreX(b.width);
    if (p.y || p.top) b.y = p.centreY(b.height);
    return inParent(env, options.parent).add<plat::Button>(env.platform, std::move(b));
}

}  // namespace vq

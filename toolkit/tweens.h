#pragma once
// The tween records the controls that grow a width (the switch, the progress bar) share.
#include "platform/transition/transitions.h"

namespace vq {

inline plat::TweenProps widthTo(double width) {
    plat::TweenProps p;
    p.width = width;
    return p;
}

inline plat::TweenOptions lasting(double time, double delay = 0) {
    plat::TweenOptions o;
    o.time = time;
    o.delay = delay;
    return o;
}

}  // namespace vq

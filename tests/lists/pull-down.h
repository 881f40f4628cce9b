#pragma once
// A list's content pulled `by` units below its rest position and let go there, as the
// scroll view reports it to the list.
#include "platform/widget/scroll-event.h"
#include "platform/widget/scroll-view.h"

namespace vq::test {

inline void pullDown(plat::ScrollView& s, double by) {
    s.scrollToPosition({}, s.topPadding() + by, 0);
    plat::ScrollEvent e;
    e.limitReached = true;
    e.direction = "down";
    e.target = &s;
    s.listener(e);
}

}  // namespace vq::test

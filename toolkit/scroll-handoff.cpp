/*
 * Passes a moving touch to the scroll view once its vertical travel, up or down, exceeds a
 * threshold.
 */
#include "toolkit/scroll-handoff.h"

#include <cmath>

#include "platform/touch/touch-event.h"
#include "platform/widget/scroll-view.h"

namespace vq {

bool handOffToScroll(plat::ScrollView* scroll, const plat::TouchEvent& event) {
    if (!scroll || event.phase != plat::TouchPhase::Moved) return false;
    // Travel of exactly 12 stays with the button; sideways movement does not count.
    if (std::abs(event.y - event.yStart) <= kHandOffDistance) return false;
    scroll->takeFocus(event);
    return true;
}

}  // namespace vq

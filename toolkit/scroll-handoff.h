#pragma once
// The touch hand-off of every button inside a scrolling list: once the finger has moved
// more than kHandOffDistance units vertically from where it went down, the list's scroll
// view takes the touch over (the button then gets "cancelled" and does not fire), and the
// list scrolls with the finger. Button takes it as its `scrollView` option; a control of
// its own calls handOffToScroll from its touch handler.
namespace plat {
class ScrollView;
struct TouchEvent;
}  // namespace plat

namespace vq {

inline constexpr double kHandOffDistance = 12;

// For a moved touch farther than the distance: gives it to scroll and returns true.
// Nothing happens without a scroll view.
bool handOffToScroll(plat::ScrollView* scroll, const plat::TouchEvent& event);

}  // namespace vq

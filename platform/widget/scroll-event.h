#pragma once
#include <string>

namespace plat {

class ScrollView;

// What a scroll view's listener receives: the touch phases of a drag ("began", "moved",
// "ended"), or, with limitReached, the end the content ran into: direction "up" when
// its bottom end was reached (scrolled or pulled up past the end), "down" when its top
// was (pulled down past the top), "left"/"right" likewise across.
struct ScrollEvent {
    std::string phase;  // empty for limit events
    bool limitReached = false;
    std::string direction;
    double x = 0, y = 0, xStart = 0, yStart = 0;  // the touch, content units
    ScrollView* target = nullptr;
};

}  // namespace plat

#pragma once
// A headless platform on virtual time for driving widgets with fingers.
#include "platform/display/display.h"
#include "platform/display/fixed-font-engine.h"
#include "platform/platform.h"
#include "platform/runtime/runtime.h"
#include "platform/touch/touch.h"
#include "platform/transition/transitions.h"

namespace plat::testing {

struct WidgetWorld {
    Runtime runtime;
    FixedFontEngine fonts;
    MemoryImageSource images;
    Display display{runtime, fonts, images};
    Touch touch{runtime, display};
    Transitions transitions{runtime, display};
    Platform platform = [this] {
        Platform p;
        p.runtime = &runtime;
        p.display = &display;
        p.touch = &touch;
        p.transitions = &transitions;
        return p;
    }();

    static constexpr double kFrame = 1000.0 / 60;

    // A finger from (x, y0) to (x, y1) over ms, one move per frame; rests restMs, then
    // lifts unless told to stay down.
    void drag(double x, double y0, double y1, double ms, double restMs = 0, bool lift = true,
              int id = 0) {
        touch.inject(TouchPhase::Began, x, y0, id);
        const int steps = std::max(1, static_cast<int>(ms / kFrame));
        for (int i = 1; i <= steps; ++i) {
            runtime.advance(ms / steps);
            touch.inject(TouchPhase::Moved, x, y0 + (y1 - y0) * i / steps, id);
        }
        if (restMs > 0) runtime.advance(restMs);
        if (lift) touch.inject(TouchPhase::Ended, x, y1, id);
    }
    void settle(double ms = 3000) { runtime.advance(ms); }
};

}  // namespace plat::testing

#pragma once
// The platform core on virtual time with headless fonts and pictures, for tests that need
// no backend.
#include "platform/display/display.h"
#include "platform/display/fixed-font-engine.h"
#include "platform/display/image-source.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "platform/touch/touch.h"
#include "platform/transition/transitions.h"

namespace plat::testing {

struct Core {
    Runtime runtime;
    FixedFontEngine fonts;
    MemoryImageSource images;
    Display display{runtime, fonts, images, 320, 568, 2};
    Transitions transitions{runtime, display};
    Touch touch{runtime, display};
    SceneManager scenes{runtime, display, touch};

    // A finger down at (x, y) and up at the same place.
    bool tap(double x, double y, int id = 0) {
        touch.inject(TouchPhase::Began, x, y, id);
        return touch.inject(TouchPhase::Ended, x, y, id);
    }
};

}  // namespace plat::testing

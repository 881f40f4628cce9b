#pragma once
#include <functional>

#include "platform/display/color.h"
#include "platform/widget/scroll-event.h"

namespace plat {

struct ScrollViewOptions {
    double left = 0, top = 0;
    double width = 320, height = 480;
    // Empty space kept above and below the content at its rest positions.
    double topPadding = 0, bottomPadding = 0;
    bool hideBackground = false;
    Color backgroundColor{1, 1, 1, 1};
    bool hideScrollBar = false;
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    // Fixed scrollable extents; 0 measures the content.
    double scrollWidth = 0, scrollHeight = 0;
    std::function<void(const ScrollEvent&)> listener;
};

}  // namespace plat

#pragma once
#include <functional>

#include "platform/widget/scroll-view-options.h"
#include "platform/widget/table-events.h"

namespace plat {

struct TableViewOptions {
    ScrollViewOptions view;  // horizontal scrolling is always off
    std::function<void(const RowRenderEvent&)> onRowRender;
    std::function<void(const RowTouchEvent&)> onRowTouch;
};

}  // namespace plat

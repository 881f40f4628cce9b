#pragma once
#include <functional>

#include "platform/widget/scroll_view_options.h"
#include "platform/widget/table_events.h"

namespace plat {

struct TableViewOptions {
    ScrollViewOptions view;  // horizontal scrolling is always off
    std::function<void(const RowRenderEvent&)> onRowRender;
    std::function<void(const RowTouchEvent&)> onRowTouch;
};

}  // namespace plat

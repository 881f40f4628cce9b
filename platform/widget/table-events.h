#pragma once
#include <string>

namespace plat {

class TableView;
class TableRow;

struct RowRenderEvent {
    TableRow* row = nullptr;
    TableView* target = nullptr;
};

// phase: "press" (the finger rested on the row), "tap" (lifted before a press),
// "release" (lifted after a press), "cancelled" (the touch became a scroll).
struct RowTouchEvent {
    std::string phase;
    TableRow* row = nullptr;
    TableView* target = nullptr;
    double x = 0, y = 0;
};

struct DeleteRowOptions {
    double slideLeftTransitionTime = 200;
    double slideUpTransitionTime = 200;
};

}  // namespace plat

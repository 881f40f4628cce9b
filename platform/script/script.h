#pragma once
// A UI script: the steps a tester would take in the running app, read from a JSON list
//   [{"tap": "Agenda"}, {"waitFor": "Agenda", "timeout": 3000}, {"screenshot": "a.png"}]
// Positions are content units; times are milliseconds of the app's clock. Reading checks
// everything a step needs, so a script that is refused never starts the app.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/script/visible-text.h"

namespace plat {

enum class ScriptStepKind {
    Wait,
    WaitFor,
    Tap,
    TapName,
    TapAt,
    Drag,
    Key,
    Keys,
    Wheel,
    Expect,
    ExpectNot,
    ExpectScene,
    Screenshot,
    DumpTree,
    Notify,
    FramesStart,
    FramesStop,
};

struct ScriptStep {
    static constexpr double kDefaultTimeoutMs = 10000;
    static constexpr double kDefaultDragMs = 300;

    int number = 0;  // 1 is the file's first step
    ScriptStepKind kind = ScriptStepKind::Wait;
    TextQuery query;    // waitFor, tap, expect, expectNot; tapName: the name and index
    std::string value;  // key name, scene name, file name, notification payload (JSON)
    double ms = 0;      // wait; drag duration
    bool wall = false;  // wait: the time passes on the wall clock too (for what is outside the app)
    double timeout = kDefaultTimeoutMs;
    bool optional = false;          // tap, tapName: passes when nothing shows in time
    Point at, to;                   // tapAt: at; drag: from at to to; wheel: at, by (to.x, to.y)
    std::vector<std::string> keys;  // keys: a desktop keyboard's, in order
};

// How a step reads in messages: tap "Agenda", wait 500, key back ...
std::string describe(const ScriptStep& step);

struct ScriptError {
    int step = 0;  // 0: the file as a whole
    std::string reason;
};

struct ScriptRead {
    std::vector<ScriptStep> steps;
    std::optional<ScriptError> error;
};

ScriptRead readScript(std::string_view text);

}  // namespace plat

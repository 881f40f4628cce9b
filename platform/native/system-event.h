#pragma once
// Application life-cycle events the backend reports ("applicationSuspend" when the
// window is minimised or loses the screen, "applicationResume" when it returns,
// "applicationExit" before the app ends).
#include <string>

namespace plat {

struct SystemEvent {
    std::string type;
};

}  // namespace plat

#pragma once
// Turns the application's state into the phone's life-cycle events: suspended when
// the window is minimised or loses the screen, resumed when it is back.
#include <QObject>

namespace plat {
class Native;
}

namespace plat::qt {

class SystemEventBridge : public QObject {
    Q_OBJECT
public:
    explicit SystemEventBridge(plat::Native& native);

    // Also called by tests: active is whether the app has the screen.
    void setActive(bool active);
    bool isActive() const { return active_; }

private:
    plat::Native& native_;
    bool active_ = true;
    bool exited_ = false;
};

}  // namespace plat::qt

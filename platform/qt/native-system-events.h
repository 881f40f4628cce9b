#pragma once
// Turns the application's state into the phone's life-cycle events: suspended when
// the window is minimised or loses the screen, resumed when it is back. A window that
// only loses the keyboard focus keeps the screen, so it stays active.
#include <QObject>
#include <QWindow>

namespace plat {
class Native;
}

namespace plat::qt {

class SystemEventBridge : public QObject {
    Q_OBJECT
public:
    explicit SystemEventBridge(plat::Native& native);

    // The window whose minimising or hiding suspends the app.
    void watchWindow(QWindow* window);

    // What the system reports; public so that tests can report it.
    void applicationStateChanged(Qt::ApplicationState state);
    void windowVisibilityChanged(QWindow::Visibility visibility);

    // Also called by tests: active is whether the app has the screen.
    void setActive(bool active);
    bool isActive() const { return active_; }

private:
    void update();

    plat::Native& native_;
    bool active_ = true;
    bool appShown_ = true;
    bool windowShown_ = true;
    bool exited_ = false;
};

}  // namespace plat::qt

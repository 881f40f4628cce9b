/*
 * Joins two Qt signals, the application's state and the window's visibility, into resume and
 * suspend events, and turns quitting into an exit event. Each signal sets its own flag, update()
 * combines them, and setActive passes on only a change. The bridge starts as active, so the first
 * of these two events is a suspend.
 */
#include "platform/qt/native-system-events.h"

#include <QGuiApplication>

#include "platform/native/native-record.h"
#include "platform/native/native.h"

namespace plat::qt {

SystemEventBridge::SystemEventBridge(plat::Native& native) : native_(native) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) {
        return;
    }
    connect(app, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { applicationStateChanged(state); });
    connect(app, &QCoreApplication::aboutToQuit, this, [this] {
        // requestExit has already told the listeners.
        if (!exited_ && native_.record().exitRequests == 0) {
            native_.dispatchSystemEvent({"applicationExit"});
        }
        exited_ = true;
    });
}

void SystemEventBridge::watchWindow(QWindow* window) {
    if (window == nullptr) {
        return;
    }
    connect(window, &QWindow::visibilityChanged, this,
            [this](QWindow::Visibility visibility) { windowVisibilityChanged(visibility); });
}

void SystemEventBridge::applicationStateChanged(Qt::ApplicationState state) {
    // "Inactive" is a desktop window without the focus: still on the screen.
    appShown_ = state == Qt::ApplicationActive || state == Qt::ApplicationInactive;
    update();
}

void SystemEventBridge::windowVisibilityChanged(QWindow::Visibility visibility) {
    windowShown_ = visibility != QWindow::Minimized && visibility != QWindow::Hidden;
    update();
}

void SystemEventBridge::update() {
    // Minimising gives true && false, a suspend; losing only the focus leaves both true and sends
    // nothing.
    setActive(appShown_ && windowShown_);
}

void SystemEventBridge::setActive(bool active) {
    if (active == active_) {
        return;
    }
    // Stored before dispatching, so a listener asking isActive() gets the new state.
    active_ = active;
    native_.dispatchSystemEvent({active ? "applicationResume" : "applicationSuspend"});
}

}  // namespace plat::qt

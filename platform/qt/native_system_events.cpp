/*
 * Maps the Qt application's state onto resume and suspend events and its quitting onto an exit
 * event. Repeated reports of one state send nothing more.
 */
#include "platform/qt/native_system_events.h"

#include <QGuiApplication>

#include "platform/native/native.h"

namespace plat::qt {

SystemEventBridge::SystemEventBridge(plat::Native& native) : native_(native) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) {
        return;
    }
    // Only ApplicationActive counts as active here: ApplicationInactive, a window without the
    // focus, suspends too.
    connect(app, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { setActive(state == Qt::ApplicationActive); });
    connect(app, &QCoreApplication::aboutToQuit, this, [this] {
        // requestExit has already told the listeners.
        if (!exited_ && native_.record().exitRequests == 0) {
            native_.dispatchSystemEvent({"applicationExit"});
        }
        exited_ = true;
    });
}

void SystemEventBridge::setActive(bool active) {
    if (active == active_) {
        return;
    }
    active_ = active;
    native_.dispatchSystemEvent({active ? "applicationResume" : "applicationSuspend"});
}

}  // namespace plat::qt

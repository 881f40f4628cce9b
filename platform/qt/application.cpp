#include "platform/qt/application.h"

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <cstdlib>
#include <memory>

namespace plat::qt {

void ensureApplication(bool headless) {
    if (QCoreApplication::instance()) return;
    if (headless) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The web view's Chromium refuses to start its sandbox as root.
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static int argc = 1;
    static char name[] = "velimar-app";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends and is never destroyed: Qt allows one application per
    // process, and destroying it in the exit handlers crashes WebEngine's shutdown.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

bool applicationExists() { return QCoreApplication::instance() != nullptr; }

}  // namespace plat::qt

#include "platform/qt/application.h"

#include <unistd.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

namespace plat::qt {

void prepareApplication(bool headless) {
    if (headless) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The web view's Chromium refuses to start its sandbox as root.
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    // No Qt::AA_ShareOpenGLContexts: it makes an OpenGL context (and loads the GL
    // drivers) at start for the web engine, which makes its own when first opened.
}

void settleApplication() {
    std::setlocale(LC_NUMERIC, "C");
}

void ensureApplication(bool headless) {
    if (QCoreApplication::instance()) return;
    prepareApplication(headless);
    static int argc = 1;
    static char name[] = "velimar-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing Qt down during static destruction crashes.
    new QApplication(argc, argv);
    settleApplication();
}

}  // namespace plat::qt

#include "platform/qt/application.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace plat::qt {

void prepareApplication(bool headless) {
    // Every thread that allocates (the picture decoder, Qt's pooled painting helpers)
    // would otherwise get a heap of its own, each holding what it once freed.
    mallopt(M_ARENA_MAX, 1);
    // Decoded pictures and the screen's pixels get pages of their own, given back the
    // moment they are freed; left to itself the heap raises this bound to the largest block
    // it has freed and then keeps every picture that scrolled away resident.
    mallopt(M_MMAP_THRESHOLD, 512 << 10);
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
    if (headless) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The web view's Chromium refuses to start its sandbox as root.
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    // No Qt::AA_ShareOpenGLContexts: it makes an OpenGL context (and loads the GL
    // drivers) at start for the web engine, which makes its own when first opened.
}

void settleApplication() {
    std::setlocale(LC_NUMERIC, "C");
}

TerminalQuiet::TerminalQuiet(bool on) {
    if (!on) return;
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    std::cerr.flush();
    std::fflush(stderr);
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0) ::dup2(null, STDERR_FILENO);
    ::close(null);
}

void TerminalQuiet::end() {
    if (saved_ < 0) return;
    std::cerr.flush();
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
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

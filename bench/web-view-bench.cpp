// Frames with a web view on screen: the app on the local content service, an article open
// (its page a live web view), the side menu sliding over it and back, on the 1080 x 1920
// android screen, in a window when there is a display. Every frame follows the web view's
// holder (where it lies, what covers it), so this is the frame that check costs most in.
// Frames are timed whole on the UI thread, as the app waits between them, e.g.
//   taskset -c 14 xvfb-run -a -s "-screen 0 1200x2200x24" taskset -c 13 build/velimar-bench
//       --benchmark_filter=WebView
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench/bench-support.h"
#include "context/context.h"
#include "navigation/side-menu.h"
#include "platform/qt/backend.h"
#include "platform/scene/scene-manager.h"
#include "platform/transition/transitions.h"
#include "screens/scene-news.h"
#include "server/content-server.h"

namespace {

namespace fs = std::filesystem;
using bench::Frames;

// The app on its home screen, then (unless `stayHome`) on the article of the news list's
// stand-in record, its page loaded.
struct ArticleApp : bench::RunningApp {
    explicit ArticleApp(bool stayHome = false) {
        server = bench::startServer(error);
        if (!server) return;
        if (!startToHome(*server, fs::temp_directory_path() / "vq-bench-web-view")) {
            error = "the home screen did not come";
            return;
        }
        if (!ctx->MENU) {
            error = "the app has no side menu";
            return;
        }
        ok = stayHome || openArticle();
    }
    ~ArticleApp() {
        ctx.reset();
        backend.reset();
    }
    bool openArticle() {
        if (!go(vq::kNewsDetailsScene)) {
            error = "the article did not come";
            return false;
        }
        bench::sleepInEventLoop(2500);  // its page, the pictures and the service's answers
        return true;
    }
    bool go(const char* scene) {
        auto& scenes = *backend->platform().scenes;
        scenes.gotoScene(scene, {});
        return bench::sceneAtRest(scenes, scene);
    }
    std::unique_ptr<vexa::ContentServer> server;
    bool ok = false;
    std::string error;
};

// Frames of the side menu opening and closing, whole and the runtime's step apart.
struct MenuFrames {
    bench::Frames opening, closing, steps;
    void measure(ArticleApp& app, int slides) {
        Frames* frames = &opening;
        app.backend->setFrameObserver([&](const plat::qt::FrameStats& s) {
            frames->add(s.buildMs + s.drawMs);
            steps.add(s.buildMs);
        });
        const plat::Transitions& tweens = *app.backend->platform().transitions;
        const std::size_t others = tweens.count();
        // The slide is over when its tweens are (others, such as a spinner's, may go on).
        auto slide = [&] {
            for (int waited = 0; tweens.count() > others && waited < 3000; waited += 50)
                bench::sleepInEventLoop(50);
            bench::sleepInEventLoop(300);  // the web view shown again, or its still taken
        };
        for (int i = 0; i < slides; ++i) {
            frames = &opening;
            app.ctx->MENU->show();
            slide();
            frames = &closing;
            app.ctx->MENU->hide();
            slide();
        }
        app.backend->setFrameObserver({});
    }
    void report(benchmark::State& state, const std::string& prefix) {
        opening.report(state, prefix + "open_");
        closing.report(state, prefix + "close_");
        steps.report(state, prefix + "step_");
    }
};

// Shown windows flushed through OpenGL textures rather than by the raster copy (Qt turns
// a window over for a child that renders to a texture).
double windowsOnGl() {
    int n = 0;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible() && w->surfaceType() != QSurface::RasterSurface) ++n;
    return n;
}

// The side menu opening over the article and closing again: each drawn frame's whole time
// on the UI thread (the runtime's step with the web view's follow, the drawing, the
// window's copy), and the step's part of it apart.
void WebViewUnderSideMenu(benchmark::State& state) {
    ArticleApp app;
    if (!app.ok) {
        state.SkipWithError(app.error.c_str());
        return;
    }
    MenuFrames menu;
    for (auto _ : state) menu.measure(app, 1);
    menu.report(state, "");
    state.counters["gl_windows"] = windowsOnGl();
}
BENCHMARK(WebViewUnderSideMenu)->Iterations(8)->Unit(benchmark::kMillisecond);

// The same slides on the home screen before any web view was made, and again after an
// article was opened and left: a window that stays on the texture path keeps paying for it.
void WebViewLeftBehind(benchmark::State& state) {
    ArticleApp app(true);
    if (!app.ok) {
        state.SkipWithError(app.error.c_str());
        return;
    }
    MenuFrames before, after;
    double glBefore = 0, glAfter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        before.measure(app, 4);
        glBefore = windowsOnGl();
        if (!app.openArticle() || !app.go("scene-first")) {
            state.SkipWithError("the article did not come or go");
            return;
        }
        bench::sleepInEventLoop(1000);  // the web view's deletion, the home screen at rest
        glAfter = windowsOnGl();
        state.ResumeTiming();
        after.measure(app, 4);
    }
    before.report(state, "before_");
    after.report(state, "after_");
    state.counters["gl_windows_before"] = glBefore;
    state.counters["gl_windows_after"] = glAfter;
}
BENCHMARK(WebViewLeftBehind)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

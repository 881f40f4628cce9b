// Frames with a web view on screen: the app on the local content service, an article open
// (its page a live web view), the side menu sliding over it and back, on the 1080 x 1920
// android screen, in a window when there is a display. Every frame follows the web view's
// holder (where it lies, what covers it), so this is the frame that check costs most in.
// Frames are timed whole on the UI thread, as the app waits between them, e.g.
//   taskset -c 14 xvfb-run -a -s "-screen 0 1200x2200x24" taskset -c 13 build/velimar-bench
//       --benchmark_filter=WebView
#include <benchmark/benchmark.h>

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

// The app on the article of the news list's stand-in record, its page loaded.
struct ArticleApp : bench::RunningApp {
    ArticleApp() {
        server = bench::startServer(error);
        if (!server) return;
        if (!startToHome(*server, fs::temp_directory_path() / "vq-bench-web-view")) {
            error = "the home screen did not come";
            return;
        }
        auto& scenes = *backend->platform().scenes;
        scenes.gotoScene(vq::kNewsDetailsScene, {});
        if (!bench::sceneAtRest(scenes, vq::kNewsDetailsScene) || !ctx->MENU) {
            error = "the article did not come";
            return;
        }
        bench::sleepInEventLoop(2500);  // its page, the pictures and the service's answers
        ok = true;
    }
    ~ArticleApp() {
        ctx.reset();
        backend.reset();
    }
    std::unique_ptr<vexa::ContentServer> server;
    bool ok = false;
    std::string error;
};

// The side menu opening over the article and closing again: each drawn frame's whole time
// on the UI thread (the runtime's step with the web view's follow, the drawing, the
// window's copy), and the step's part of it apart.
void WebViewUnderSideMenu(benchmark::State& state) {
    ArticleApp app;
    if (!app.ok) {
        state.SkipWithError(app.error.c_str());
        return;
    }
    Frames opening, closing, steps;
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
    for (auto _ : state) {
        frames = &opening;
        app.ctx->MENU->show();
        slide();
        frames = &closing;
        app.ctx->MENU->hide();
        slide();
    }
    app.backend->setFrameObserver({});
    opening.report(state, "open_");
    closing.report(state, "close_");
    steps.report(state, "step_");
}
BENCHMARK(WebViewUnderSideMenu)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace

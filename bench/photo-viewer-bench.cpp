// The photo viewer as a user meets it: the app on the local content service, whose largest
// album (30 photos) holds real 1080 x 1920 JPEGs, opened from its grid on the 1080 x 1920
// android screen, in a window when there is a display. Frames are timed whole: the touch,
// the app's work, the drawing and the window's copy. Run pinned under a display, e.g.
//   xvfb-run -a -s "-screen 0 1200x2200x24" taskset -c 12 build/velimar-bench
//       --benchmark_filter=PhotoViewer
// The app waits in its event loop as it would between frames (a bench that polled would
// keep the core from the picture decoder, which runs in the time the frames leave).
// PhotoViewerSwipe: every frame of the 400 ms slide between photos 3 and 4 (both
// downloaded and decoded: warm), back and forth. PhotoViewerSwipeCold: every frame of the
// slides through the whole album from the first photo, each photo new to the cache, a
// swipe 300 ms after the last slide ended. PhotoViewerMemory (run it alone): resident
// memory after the first five photos and after swiping through all 30 and back.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/bench-support.h"
#include "context/context.h"
#include "platform/display/display.h"
#include "platform/display/text.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"
#include "platform/scene/scene-manager.h"
#include "platform/touch/touch.h"
#include "screens/scene-photo-full.h"
#include "screens/scene-photos-list.h"
#include "screens/scene-photos.h"
#include "server/content-server.h"
#include "toolkit/slide-view.h"

// Last: Qt defines `emit` and `slots`, names the platform uses.
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

namespace {

namespace fs = std::filesystem;
using bench::Frames;
using Clock = std::chrono::steady_clock;

constexpr int kPhotoWidth = 1080, kPhotoHeight = 1920;

fs::path home() {
    return fs::temp_directory_path() / "vq-bench-photos";
}

std::string photoName(int i) {
    return "bench-photo-" + std::to_string(i) + "-1080x1920.jpg";
}

// A JPEG with a photo's detail (soft light, shapes, grain), so it costs what a camera
// picture costs to decode. Made once.
void makePhoto(const fs::path& file, int i) {
    if (fs::exists(file)) return;
    QImage picture(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, kPhotoWidth, kPhotoHeight);
    sky.setColorAt(0, QColor::fromHsv(i * 37 % 360, 120, 230));
    sky.setColorAt(1, QColor::fromHsv((i * 37 + 140) % 360, 200, 60));
    p.fillRect(picture.rect(), sky);
    QRandomGenerator random(std::uint32_t(i + 1));
    for (int s = 0; s < 60; ++s) {
        p.setBrush(QColor::fromHsv(random.bounded(360), 150, random.bounded(60, 250), 160));
        p.setPen(Qt::NoPen);
        const int r = random.bounded(20, 220);
        p.drawEllipse(QPoint(random.bounded(kPhotoWidth), random.bounded(kPhotoHeight)), r, r);
    }
    p.end();
    for (int y = 0; y < kPhotoHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kPhotoWidth; ++x) {
            const int n = random.bounded(-12, 13);
            auto c = [n](int v) { return std::clamp(v + n, 0, 255); };
            row[x] = qRgb(c(qRed(row[x])), c(qGreen(row[x])), c(qBlue(row[x])));
        }
    }
    picture.save(QString::fromStdString(file.string()), "JPG", 88);
}

// The service's own media with the bench's photos beside them, and its sample content with
// the largest album pointing at those photos.
struct PhotoContent {
    fs::path data, media;
    std::size_t photos = 0;
};

PhotoContent photoContent() {
    PhotoContent c{home() / "data", home() / "media"};
    const fs::path sampleMedia = bench::resources().parent_path() / "sample-media";
    const fs::path sampleData =
        bench::resources().parent_path().parent_path() / "server" / "sample";
    fs::create_directories(c.media / "img");
    for (const auto& e : fs::directory_iterator(sampleMedia)) {
        const fs::path to = c.media / e.path().filename();
        if (e.path().filename() == "img" || fs::exists(fs::symlink_status(to))) continue;
        fs::create_directory_symlink(e.path(), to);
    }
    for (const auto& e : fs::directory_iterator(sampleMedia / "img")) {
        const fs::path to = c.media / "img" / e.path().filename();
        if (!fs::exists(fs::symlink_status(to))) fs::create_symlink(e.path(), to);
    }
    fs::create_directories(c.data);
    for (const auto& e : fs::directory_iterator(sampleData))
        fs::copy_file(e.path(), c.data / e.path().filename(), fs::copy_options::overwrite_existing);
    std::ifstream in(sampleData / "photos.json");
    nlohmann::json albums = nlohmann::json::parse(in);
    auto largest = std::max_element(albums.begin(), albums.end(), [](const auto& a, const auto& b) {
        return a.value("images", nlohmann::json::array()).size() <
               b.value("images", nlohmann::json::array()).size();
    });
    int i = 0;
    for (auto& photo : (*largest)["images"]) {
        ++i;
        makePhoto(c.media / "img" / photoName(i), i);
        photo["full"] = {{"url", "{base}/media/img/" + photoName(i)},
                         {"width", kPhotoWidth},
                         {"height", kPhotoHeight}};
    }
    c.photos = std::size_t(i);
    std::ofstream(c.data / "photos.json") << albums.dump();
    return c;
}

// The app up to the largest album's grid, fresh app data each time (so the cache starts
// empty), ready to open the viewer.
struct ViewerApp : bench::RunningApp {
    ViewerApp() {
        plat::qt::ensureApplication(!bench::hasDisplay());
        const PhotoContent content = photoContent();
        vexa::ServerOptions so;
        so.port = 0;
        so.dataDir = content.data.string();
        so.mediaDir = content.media.string();
        server = std::make_unique<vexa::ContentServer>(so);
        if (!server->start()) {
            error = "content service: " + server->error();
            return;
        }

        if (!startToHome(*server, home() / "app")) {
            error = "the home screen did not come";
            return;
        }
        auto& scenes = *backend->platform().scenes;
        auto atRest = [&](const char* name) { return bench::sceneAtRest(scenes, name); };
        scenes.gotoScene("scene-photos", {});
        auto* albums = dynamic_cast<vq::ScenePhotos*>(scenes.getScene("scene-photos"));
        std::shared_ptr<vq::PhotoAlbum> album;
        bench::spinUntil(
            [&] {
                if (!albums || !albums->list) return false;
                for (const auto& a : albums->list->records())
                    if (a->images.size() == content.photos) album = a;
                return album != nullptr;
            },
            10000);
        bench::sleepInEventLoop(1200);
        closeAdvert();
        if (!album || !atRest("scene-photos")) {
            error = "the albums did not come";
            return;
        }
        albums->openAlbum(album);
        if (!atRest("scene-photos-list")) {
            error = "the grid did not come";
            return;
        }
        grid = dynamic_cast<vq::ScenePhotosList*>(scenes.getScene("scene-photos-list"));
        bench::spinUntil([&] { return grid && grid->buttonsEnabled; }, 5000);
        ok = grid != nullptr;
    }
    ~ViewerApp() {
        ctx.reset();
        backend.reset();
        if (server) server->stop();
    }
    // The interstitial the section may bring lies over everything: its close button.
    void closeAdvert() {
        std::function<plat::Text*(plat::DisplayObject&)> close = [&](plat::DisplayObject& o) {
            if (auto* t = dynamic_cast<plat::Text*>(&o); t && t->text() == "✕") return t;
            if (auto* g = dynamic_cast<plat::Group*>(&o))
                for (const auto& child : g->children())
                    if (plat::Text* found = close(*child)) return found;
            return static_cast<plat::Text*>(nullptr);
        };
        if (plat::Text* x = close(backend->platform().display->stage())) {
            const auto b = x->contentBounds();
            plat::Touch& touch = *backend->platform().touch;
            touch.inject(plat::TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            touch.inject(plat::TouchPhase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            bench::sleepInEventLoop(200);
        }
    }

    // Opens the viewer on photo n; its slide view, or null.
    vq::SlideView* open(int n) {
        grid->openPhoto(n);
        auto& scenes = *backend->platform().scenes;
        bench::spinUntil(
            [&] {
                return scenes.getSceneName("overlay") == vq::kPhotoViewerScene &&
                       !scenes.isTransitioning();
            },
            5000);
        auto* viewer = dynamic_cast<vq::ScenePhotoFull*>(scenes.getScene(vq::kPhotoViewerScene));
        return viewer ? viewer->slideView() : nullptr;
    }

    std::unique_ptr<vexa::ContentServer> server;
    vq::ScenePhotosList* grid = nullptr;
    bool ok = false;
    std::string error;
};

// Runs the event loop through the slide, adding each drawn frame's whole time on the UI
// thread in wall time (the runtime's step, the drawing, the window's copy; a decode that
// took the core meanwhile counts) and `leadMs`, the release's own work, to the first.
void timeSlide(ViewerApp& app, Frames& frames, double leadMs) {
    app.backend->setFrameObserver([&](const plat::qt::FrameStats& s) {
        frames.add(s.buildMs + s.drawMs + leadMs);
        leadMs = 0;
    });
    bench::sleepInEventLoop(int(vq::SlideView::kSlideMs) + 20);
    app.backend->setFrameObserver({});
}

double timed(const std::function<void()>& work) {
    const auto t0 = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A finger across the middle of the screen, a frame a step; the release's work is timed.
double swipe(ViewerApp& app, int direction) {
    plat::Touch& touch = *app.backend->platform().touch;
    const double w = app.backend->platform().display->contentWidth();
    const double y = app.backend->platform().display->contentHeight() / 2;
    const double from = w / 2 + direction * 60, to = w / 2 - direction * 60;
    touch.inject(plat::TouchPhase::Began, from, y);
    for (int step = 1; step <= 6; ++step) {
        touch.inject(plat::TouchPhase::Moved, from + (to - from) * step / 6, y);
        bench::sleepInEventLoop(16);
    }
    return timed([&] { touch.inject(plat::TouchPhase::Ended, to, y); });
}

// One swipe and its slide timed; false when it did not turn the photo.
bool slideOnce(ViewerApp& app, const vq::SlideView& view, int direction, Frames& frames) {
    const int before = view.current();
    const double releaseMs = swipe(app, direction);
    if (view.current() != before + direction) return false;
    timeSlide(app, frames, releaseMs);
    return true;
}

// The pictures decoded since `before` (and of those, decoded again after being let go:
// each one a photo the viewer had to decode twice), and what they hold now.
void reportPictures(benchmark::State& state, ViewerApp& app,
                    const plat::qt::Backend::RenderStats& before) {
    const plat::qt::Backend::RenderStats now = app.backend->lastRender();
    state.counters["decoded"] = now.decoded - before.decoded;
    state.counters["decoded_again"] = now.decodedAgain - before.decodedAgain;
    state.counters["picture_mb"] = double(now.pictureBytes) / (1 << 20);
}

// The viewer opened on photo `at`, or the bench skipped with the reason it did not open.
vq::SlideView* openOrSkip(ViewerApp& app, int at, benchmark::State& state) {
    vq::SlideView* view = app.ok ? app.open(at) : nullptr;
    if (!view)
        state.SkipWithError(app.error.empty() ? "the viewer did not open" : app.error.c_str());
    return view;
}

void PhotoViewerSwipe(benchmark::State& state) {
    ViewerApp app;
    vq::SlideView* view = openOrSkip(app, 3, state);
    if (!view) return;
    bench::sleepInEventLoop(3000);  // photos 1 to 5 downloaded into the cache and drawn
    Frames frames;
    const plat::qt::Backend::RenderStats before = app.backend->lastRender();
    for (auto _ : state) {
        for (int direction : {+1, -1}) {
            if (!slideOnce(app, *view, direction, frames)) {
                state.SkipWithError("the swipe did not move to the next photo");
                return;
            }
            bench::sleepInEventLoop(300);  // the photo loaded at the far end arrives
        }
    }
    frames.report(state);
    reportPictures(state, app, before);
}
BENCHMARK(PhotoViewerSwipe)->Iterations(15)->Unit(benchmark::kMillisecond);

void PhotoViewerSwipeCold(benchmark::State& state) {
    for (auto _ : state) {
        ViewerApp app;
        vq::SlideView* view = openOrSkip(app, 1, state);
        if (!view) return;
        bench::sleepInEventLoop(1500);  // the first photo and its neighbours
        Frames frames;
        const plat::qt::Backend::RenderStats before = app.backend->lastRender();
        const int photos = int(app.grid->photosObj->images.size());
        for (int i = 1; i < photos; ++i) {
            if (!slideOnce(app, *view, +1, frames)) {
                state.SkipWithError("the swipe did not move to the next photo");
                return;
            }
            bench::sleepInEventLoop(300);
        }
        frames.report(state);
        reportPictures(state, app, before);
    }
}
BENCHMARK(PhotoViewerSwipeCold)->Iterations(1)->Unit(benchmark::kMillisecond);

void PhotoViewerMemory(benchmark::State& state) {
    for (auto _ : state) {
        ViewerApp app;
        vq::SlideView* view = openOrSkip(app, 1, state);
        if (!view) return;
        const int photos = int(app.grid->photosObj->images.size());
        // Each photo shown until its picture came and was drawn, as a user looks at it.
        auto step = [&](int direction) {
            swipe(app, direction);
            bench::sleepInEventLoop(700);
        };
        bench::sleepInEventLoop(1500);
        for (int i = 1; i < 5; ++i) step(+1);
        const double five = bench::residentMb();
        for (int i = 5; i < photos; ++i) step(+1);
        for (int i = photos; i > 1; --i) step(-1);
        bench::sleepInEventLoop(1000);
        const double end = bench::residentMb();
        state.counters["photos"] = photos;
        state.counters["at_end"] = view->current();
        state.counters["rss5_mb"] = five;
        state.counters["rss_end_mb"] = end;
        state.counters["ratio"] = end / five;
        state.counters["picture_mb"] = double(app.backend->lastRender().pictureBytes) / (1 << 20);
        state.counters["loaded"] = double(view->loadedSlots().size());
    }
}
BENCHMARK(PhotoViewerMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

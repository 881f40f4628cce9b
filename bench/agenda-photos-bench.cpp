// The agenda, the video list and the photo grid as the app builds them, on the 1080 x 1920
// android screen. Run on one core:
//   taskset -c 2 build/velimar-bench --benchmark_filter='PhotoGrid|VideoList|AgendaMonth'
// PhotoGrid/N and VideoList: the time to build and draw one frame while the list scrolls
// (thumbnails already in the image cache). AgendaMonth: from the arrow's tap to the new
// month's rows scheduled, its 10 cards measured, on the real app and content service.
#include <benchmark/benchmark.h>

#include "bench/bench-support.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cards/video-entry.h"
#include "content/video.h"
#include "context/app-images.h"
#include "context/context.h"
#include "lists/paged-row-list.h"
#include "platform/display/display.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "platform/widget/scroll-view.h"
#include "screens/scene-agenda.h"
#include "server/content-server.h"
#include "shell/start-up.h"
#include "toolkit/grid.h"

// Last: Qt defines `emit`, a name the platform uses.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A backend on the virtual clock with the app's fonts and pictures, and `pictures` sample
// thumbnails in the image cache under made-up addresses.
struct Screen : bench::AndroidScreen {
    // The base class comes up first: the catalogue needs the display's content size, and the
    // copies go into the temporary folder the base made.
    explicit Screen(int pictures) : AndroidScreen("grid") {
        plat::Display& display = *backend->platform().display;
        env->IMAGES = vq::makeImageCatalogue(display.contentWidth(), display.contentHeight());
        std::vector<fs::path> samples;
        for (const auto& e : fs::directory_iterator(bench::buildDir() / "sample-media" / "img"))
            samples.push_back(e.path());
        // directory_iterator gives no fixed order; sorting makes picture i the same sample in each
        // run.
        std::sort(samples.begin(), samples.end());
        for (int i = 0; i < pictures; ++i) {
            vq::RemoteImage image;
            // The address serves as a key: the file is stored beforehand under the name the cache
            // derives from it.
            image.url = "http://127.0.0.1:1/media/img/bench-" + std::to_string(i) + ".jpg";
            image.width = image.height = 400;
            // Samples repeat when there are fewer than `pictures`: with 12 samples, picture 12
            // uses sample 0 again. The folder must hold at least one file, since its count is the
            // divisor.
            fs::copy_file(samples[std::size_t(i) % samples.size()],
                          (folder / "temporary") / vq::ImageCache::fileNameFor(image.url),
                          fs::copy_options::overwrite_existing);
            images.push_back(image);
        }
    }
    std::vector<vq::RemoteImage> images;
};

// Moves a scroll view's content up and down its whole range, a step each frame.
std::vector<double> scrollFrames(Screen& s, plat::ScrollView& view, double range, int frames) {
    std::vector<double> ms;
    bench::BackAndForth scroll;
    for (int f = 0; f < frames; ++f) {
        const double offset = scroll.next(range);
        // The app's work of the frame (the move, rows made and released) and its drawing.
        const auto t0 = Clock::now();
        // The content's y is the top padding less the offset: with padding 20 and offset 12 it is
        // 8.
        view.scrollToPosition(std::nullopt, view.topPadding() - offset, 0);
        // The runtime moves on by 16 ms, about one frame at 60 Hz, on its virtual clock, while t0
        // is real time: the figure is the cost of the work, not the 16 ms.
        s.backend->platform().runtime->advance(16);
        s.backend->renderFrame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return ms;
}

void PhotoGrid(benchmark::State& state) {
    const int photos = int(state.range(0));
    Screen s(photos);
    const double w = s.display().contentWidth(), h = s.display().contentHeight();
    plat::ScrollViewOptions so;
    so.top = 120;
    so.width = w;
    so.height = h - 120;
    so.bottomPadding = 20;
    so.hideBackground = true;
    so.hideScrollBar = true;
    auto* view = s.display().stage().add<plat::ScrollView>(s.backend->platform(), so);
    vq::GridOptions g;
    g.parent = &view->content();
    // Three cells share the width less 2 units: at w = 320 each is 106, and the grid width of 321
    // is three cells plus one unit apiece.
    g.objectWidth = g.objectHeight = (w - 2) / 3;
    g.gridWidth = w + 1;
    g.imagesURLs = s.images;
    vq::Grid* grid = vq::newGrid(*s.env, g);
    // The wait grows with the photo count, 3350 ms of virtual time for 30 photos and 6350 for 60,
    // and passes before the height is read and before timing starts.
    s.backend->platform().runtime->advance(300 + 100.0 * photos + 50);
    view->setScrollHeight(grid->height());
    // Kept at 1 or more for a grid shorter than the view, where the difference would be negative.
    const double range = std::max(1.0, grid->height() - view->viewHeight());
    bench::Frames ms;
    for (auto _ : state) {
        auto part = scrollFrames(s, *view, range, 1);
        for (double t : part) ms.add(t);
    }
    ms.report(state);
    state.counters["cells"] = double(grid->cells().size());
}
BENCHMARK(PhotoGrid)->Arg(30)->Arg(60)->Iterations(2000)->Unit(benchmark::kMillisecond);

void VideoList(benchmark::State& state) {
    // One picture per video: the fetch below indexes s.images by video number and ends at 100.
    Screen s(100);
    using Options = vq::PagedRowListOptions<vq::Video>;
    plat::Group* screen = s.display().stage().newGroup();
    Options o;
    o.parent = screen;
    o.view.top = 120;
    o.view.width = s.display().contentWidth();
    o.view.height = s.display().contentHeight() - 120;
    o.view.topPadding = 20;
    o.view.bottomPadding = 40;
    o.view.hideBackground = true;
    o.endText = "NÃO HÁ MAIS VÍDEOS";
    // Pages count from 1: with num 10, page 2 gives n = 10 to 19, titled 11 to 20. A page past the
    // hundredth video is still a success, with an empty list. The answer is handed over before
    // fetch returns.
    o.fetch = [&s](int num, int page, Options::Arrived arrived) {
        vq::Result<vq::VideoList> r;
        r.result = true;
        r.data.emplace();
        for (int i = 0; i < num && (page - 1) * num + i < 100; ++i) {
            auto v = std::make_shared<vq::Video>();
            const int n = (page - 1) * num + i;
            v->title = "Vídeo " + std::to_string(n + 1);
            v->subTitle = "Clipe oficial";
            v->image = s.images[std::size_t(n)];
            // Changes the video's own copy to 16:9; the entry in s.images stays 400 x 400.
            v->image->width = 640;
            v->image->height = 360;
            v->videoURL = "http://127.0.0.1:1/videos/" + std::to_string(n + 1);
            r.data->push_back(v);
        }
        arrived(r);
    };
    auto* env = s.env.get();
    // The height is found by building a throwaway card on the screen group and measuring it before
    // it is removed; the row gets 10 more than its card.
    o.rowHeight = [env, screen](const vq::Video& v) {
        auto* card = vq::videoEntry(*env, *screen, v, true);
        const double hh = card->height();
        card->removeSelf();
        return hh + 10;
    };
    o.buildCard = [env](plat::Group& row, const vq::Video& v) -> plat::DisplayObject* {
        return vq::videoEntry(*env, row, v, false);
    };
    vq::PagedRowList<vq::Video> list(*s.env, std::move(o));
    list.getContent(true);
    for (int p = 2; p <= 10; ++p) list.getContent();
    s.backend->platform().runtime->advance(100);
    plat::TableView& table = list.table();
    const double range = table.contentHeight() - table.viewHeight();
    bench::Frames ms;
    int mostRendered = 0;
    for (auto _ : state) {
        auto part = scrollFrames(s, table, range, 1);
        for (double t : part) ms.add(t);
        int rendered = 0;
        // Row indices start at 1. The count comes after the frame's time was taken, so it does not
        // enter ms.
        for (int i = 1; i <= table.getNumRows(); ++i)
            rendered += table.getRowAtIndex(i)->isRendered() ? 1 : 0;
        mostRendered = std::max(mostRendered, rendered);
    }
    ms.report(state);
    state.counters["rows"] = table.getNumRows();
    state.counters["most_rows_held"] = mostRendered;
}
BENCHMARK(VideoList)->Iterations(3000)->Unit(benchmark::kMillisecond);

// The sample events but this month's, and ten this month.
fs::path eventsWithABusyMonth(const fs::path& folder) {
    const fs::path sample = bench::buildDir().parent_path() / "server" / "sample";
    fs::create_directories(folder);
    for (const auto& e : fs::directory_iterator(sample))
        fs::copy_file(e.path(), folder / e.path().filename(), fs::copy_options::overwrite_existing);
    std::ifstream in(sample / "events.json");
    nlohmann::json events = nlohmann::json::parse(in);
    nlohmann::json model = events.at(0);
    nlohmann::json kept = nlohmann::json::array();
    // An event without relMonth reads as 99 and is kept; those with 0 are dropped.
    for (const auto& e : events)
        if (e.at("date").value("relMonth", 99) != 0) kept.push_back(e);
    for (int i = 0; i < 10; ++i) {
        nlohmann::json e = model;
        e["name"] = "Show " + std::to_string(i + 1);
        // Days 1, 3 and so on to 19, at 20:00, 20:05 and so on to 20:45: ten different dates that
        // exist in every month.
        e["date"] = {{"relMonth", 0}, {"day", 1 + 2 * i}, {"hour", 20}, {"min", 5 * i}};
        kept.push_back(e);
    }
    events = kept;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // path is returned and the server reads it.
    std::ofstream(folder / "events.json") << events.dump();
    return folder;
}

void AgendaMonth(benchmark::State& state) {
    plat::qt::ensureApplication(true);
    // The process id keeps two runs at the same time out of each other's files.
    const fs::path folder =
        fs::temp_directory_path() / ("vq-agenda-bench-" + std::to_string(getpid()));
    vexa::ServerOptions so;
    so.port = 0;
    so.dataDir = eventsWithABusyMonth(folder / "data").string();
    vexa::ContentServer server(so);
    if (!server.start()) {
        state.SkipWithError(server.error().c_str());
        return;
    }
    auto backend = bench::androidBackend(folder, bench::BenchClock::Wall);
    vq::StartOptions start;
    start.settings.shipped = bench::settingsFor(server);
    auto ctx = vq::startApp(backend->platform(), start);
    auto& scenes = *backend->platform().scenes;
    bench::spinUntil(
        [&] { return scenes.currentName() == "scene-first" && !scenes.isTransitioning(); }, 10000);
    scenes.gotoScene("scene-agenda", {});
    auto* agenda = dynamic_cast<vq::SceneAgenda*>(scenes.getScene("scene-agenda"));
    // The cast gives null for an absent scene or one of another type; testing that first keeps the
    // wait from reading `loading` through a null pointer.
    if (!agenda || !bench::spinUntil([&] { return !agenda->loading; }, 10000)) {
        state.SkipWithError("the agenda did not load");
        return;
    }
    bench::Frames ms;
    std::size_t events = 0;
    for (auto _ : state) {
        // An untimed step away, so that the timed one comes back to the busy month. No events are
        // processed between the two calls, so the figure holds just what changeMonth does before
        // it returns.
        agenda->changeMonth("left");
        const auto t0 = Clock::now();
        agenda->changeMonth("right");  // answered from memory: the rows are scheduled here
        ms.add(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        events = agenda->shownEvents().size();
    }
    ms.report(state);
    state.counters["events"] = double(events);
    // Taken down against the order of creation: the context stands on the backend's platform, the
    // app is a client of the server, and the folder holds the data of both, so it goes last.
    ctx.reset();
    backend.reset();
    server.stop();
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(AgendaMonth)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

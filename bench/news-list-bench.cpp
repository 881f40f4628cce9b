// The news list as the app builds it: PagedCardList with news cards made from the content
// service's own getNews answers (decoded from their bytes each time), pictures already in
// the image cache, on the 1080 x 1920 android screen. Run on one core:
//   taskset -c 2 build/velimar-bench --benchmark_filter=News
#include <benchmark/benchmark.h>

#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench-support.h"
#include "cards/direct-from-artist-entry.h"
#include "cards/event-entry.h"
#include "cards/news-entry.h"
#include "cards/photo-entry.h"
#include "cards/preview-entry.h"
#include "cards/radio-entry.h"
#include "cards/refreshing-group.h"
#include "cards/video-entry.h"
#include "content/answers.h"
#include "content/envelope.h"
#include "content/news.h"
#include "context/app-fonts.h"
#include "context/app-images.h"
#include "lists/paged-card-list.h"
#include "platform/access/access-tree.h"
#include "platform/display/display.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"
#include "platform/widget/scroll-view.h"
#include "server/content-server.h"
#include "toolkit/environment.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using List = vq::PagedCardList<vq::NewsItem>;

// The service's first two pages (10 records each), as bytes, and the screen they land on.
struct NewsBench : bench::AndroidScreen {
    NewsBench() : AndroidScreen("news") {
        vexa::ServerOptions so;
        so.port = 0;
        server = std::make_unique<vexa::ContentServer>(so);
        if (!server->start()) throw std::runtime_error("content server: " + server->error());
        httplib::Client http("127.0.0.1", server->port());
        for (int page = 1; page <= 2; ++page) {
            auto res = http.Get("/json/?type=getNews&num=10&page=" + std::to_string(page) +
                                "&user=" + server->settings().serverKey +
                                "&password=" + server->settings().serverPass);
            if (!res || res->status != 200) throw std::runtime_error("no getNews answer");
            answers.push_back(res->body);
        }

        plat::Display& display = *backend->platform().display;
        env->IMAGES = vq::makeImageCatalogue(display.contentWidth(), display.contentHeight());

        // Every picture of the answers is in the cache already, as after a first visit.
        for (const std::string& bytes : answers)
            for (const auto& item : decode(bytes))
                if (item->image) {
                    const std::string name = fs::path(item->image->url).filename().string();
                    fs::copy_file(
                        bench::buildDir() / "sample-media" / "img" / name,
                        (folder / "temporary") / vq::ImageCache::fileNameFor(item->image->url),
                        fs::copy_options::overwrite_existing);
                }
    }
    ~NewsBench() {
        list.reset();
        server->stop();
    }

    static vq::NewsList decode(const std::string& bytes) {
        vq::Envelope e = vq::openEnvelope("getNews", bytes);
        return e.kind == vq::Envelope::Kind::Present ? vq::answers::news(e.data) : vq::NewsList{};
    }

    // A new news list under a 100-unit bar, pages answered at once from the kept bytes.
    void newList() {
        list.reset();
        if (screen) screen->removeSelf();
        backend->platform().runtime->advance(20);
        plat::Display& display = *backend->platform().display;
        screen = display.stage().newGroup();
        List::Options o;
        o.parent = screen;
        o.top = 100;
        o.height = display.contentHeight() - 120;
        o.fetch = [this](int, int page, List::Done done) {
            vq::Result<vq::NewsList> r;
            r.result = true;
            r.data = decode(answers[std::size_t(page - 1) % answers.size()]);
            done(r);
        };
        o.buildCard = [this](plat::Group& into, const std::shared_ptr<vq::NewsItem>& item,
                             plat::ScrollView& scroll) -> plat::DisplayObject* {
            vq::NewsEntryOptions card;
            card.scrollView = &scroll;
            return vq::newsEntry(*env, into, item, std::move(card));
        };
        list = std::make_unique<List>(*env, std::move(o));
        list->start();
        scroll = {0, 0};
    }
    void loadPages(int pages) {
        for (int i = 1; i < pages; ++i) list->getContent();
        backend->platform().runtime->advance(20);
    }
    // Scrolls the whole list through the screen once, a frame every `step` units.
    // The list's offset and direction carry over from call to call.
    // reader: a screen reader listens, and the frame also reads the accessible tree (the
    // window's bridge reads it at most every 100 ms; here every frame pays, the worst case).
    std::vector<double> scrollThrough(double speed, int maxFrames = 1 << 30, bool reader = false) {
        plat::ScrollView& s = list->scrollView();
        const double range = s.content().localBounds().yMax - s.viewHeight();
        std::vector<double> frames;
        if (std::abs(scroll.step) != speed) scroll.step = speed;
        for (int f = 0; f < maxFrames; ++f) {
            const double offset = scroll.next(range);
            const auto t0 = Clock::now();
            s.scrollToPosition({}, s.topPadding() - offset, 0);
            backend->renderFrame();
            if (reader) benchmark::DoNotOptimize(plat::readAccessTree(backend->platform()));
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            if (maxFrames == (1 << 30) && scroll.step < 0) break;  // once down is enough
        }
        return frames;
    }

    std::unique_ptr<vexa::ContentServer> server;
    std::vector<std::string> answers;
    plat::Group* screen = nullptr;
    std::unique_ptr<List> list;
    bench::BackAndForth scroll{0, 0};
};

NewsBench& bench() {
    static NewsBench b;
    return b;
}

// Frame time while a list of 100 or 1,000 news cards scrolls at 12 units a frame.
void NewsListScroll(benchmark::State& state) {
    NewsBench& b = bench();
    b.newList();
    b.loadPages(int(state.range(0)) / 10);
    b.backend->renderFrame(true);
    bench::Frames frames;
    for (auto _ : state) frames.add(b.scrollThrough(12, 1).front());
    state.counters["cards"] = double(b.list->cardCount());
    frames.report(state);
}
BENCHMARK(NewsListScroll)->Arg(100)->Arg(1000)->Iterations(3000)->Unit(benchmark::kMillisecond);

// The same with a screen reader listening: what a frame that reads the tree costs.
void NewsListScrollWithReader(benchmark::State& state) {
    NewsBench& b = bench();
    b.newList();
    b.loadPages(int(state.range(0)) / 10);
    b.backend->renderFrame(true);
    bench::Frames frames;
    for (auto _ : state) frames.add(b.scrollThrough(12, 1, true).front());
    state.counters["cards"] = double(b.list->cardCount());
    frames.report(state);
}
BENCHMARK(NewsListScrollWithReader)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(3000)
    ->Unit(benchmark::kMillisecond);

// One page of 10: the answer's bytes decoded, records made, cards built and laid out.
void NewsPageFromBytes(benchmark::State& state) {
    NewsBench& b = bench();
    b.newList();
    bench::Frames pages;
    int sinceNew = 0;
    for (auto _ : state) {
        if (++sinceNew == 20) {
            state.PauseTiming();
            b.newList();
            sinceNew = 0;
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        b.list->getContent();
        pages.add(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["median_ms"] = pages.at(0.5);
    state.counters["p90_ms"] = pages.at(0.9);
}
BENCHMARK(NewsPageFromBytes)->Iterations(400)->Unit(benchmark::kMillisecond);

// Resident memory after 5 and after 50 pages, each list scrolled through once so every
// card's picture and texts were drawn. Run it alone: what the benchmarks before it
// allocated stays in the process and hides the growth.
void NewsListMemory(benchmark::State& state) {
    NewsBench& b = bench();
    for (auto _ : state) {
        b.newList();
        b.loadPages(5);
        b.scrollThrough(40);
        const double five = bench::residentMb();
        b.loadPages(46);
        b.scrollThrough(40);
        const double fifty = bench::residentMb();
        state.counters["rss5_MiB"] = five;
        state.counters["rss50_MiB"] = fifty;
        state.counters["ratio"] = fifty / five;
        state.counters["rasters"] = double(b.backend->lastRender().cachedRasters);
    }
}
BENCHMARK(NewsListMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Frames on a real screen (the android profile, 1080 x 1920), timed whole: the change,
// drawing what it damaged and, under a display, the window's copy until the window server
// has done it (the user sees nothing before). Pictures decode on workers as in the app,
// and what is left of each 60 Hz frame is spent as the app's frame loop spends it (not
// timed). Run pinned to one core under a display, the display server on a core of its
// own, e.g.
//   taskset -c 2 xvfb-run -a -s "-screen 0 1200x2200x24" taskset -c 3 build/velimar-bench
//       --benchmark_filter='CardScroll|Home|SideMenu'
// Counters are milliseconds (median, p99, max) and resident megabytes.
#include <sys/resource.h>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench-support.h"
#include "cards/news-entry.h"
#include "content/news.h"
#include "context/context.h"
#include "lists/paged-card-list.h"
#include "navigation/sections.h"
#include "navigation/side-menu.h"
#include "platform/display/display.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "platform/transition/transitions.h"
#include "platform/widget/scroll-view.h"
#include "server/content-server.h"
#include "server/server-options.h"
#include "shell/start-up.h"

namespace {

namespace fs = std::filesystem;
using bench::Frames;

constexpr int kPictureWidth = 640, kPictureHeight = 360;

// One 640 x 360 JPEG per card, each its own colours, made once per folder.
fs::path pictures(int count) {
    const fs::path folder = fs::temp_directory_path() / "vq-bench-cards" / "resource";
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        const fs::path file = folder / ("card-" + std::to_string(i) + ".jpg");
        if (fs::exists(file)) continue;
        QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
        QPainter p(&picture);
        p.fillRect(picture.rect(), QColor::fromHsv(i * 37 % 360, 160, 200));
        p.setBrush(QColor::fromHsv(i * 91 % 360, 200, 120));
        p.drawEllipse(QPoint(80 + i * 53 % 480, 180), 120, 120);
        p.end();
        picture.save(QString::fromStdString(file.string()), "JPG", 85);
    }
    return folder;
}

const char* const kWords[] = {"Velimar", "Quostra",   "anuncia", "a",       "nova",
                              "turnê",   "com",       "shows",   "em",      "São",
                              "Paulo",   "Rio",       "de",      "Janeiro", "e",
                              "Belo",    "Horizonte", "no",      "próximo", "mês"};

std::string words(int from, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += ' ';
        out += kWords[(from + i * 7) % std::size(kWords)];
    }
    return out;
}

// What a card builder may need from the running app: its environment and the address
// the card pictures are served from (both empty for the bare renderer's cards).
struct CardSite {
    vq::Environment* env = nullptr;
    std::string pictureUrl;  // ends with '/'
};

// How a list builds card `index` at `top`, `width` units wide; returns its height.
using CardBuilder = double (*)(const CardSite& site, plat::Group& list, double top, double width,
                               int index);

// Drawn the way the news card is: a white rounded card with a grey border, the picture
// scaled to the card, the date, the wrapped title and summary, and the link label.
double newsCard(const CardSite&, plat::Group& list, double top, double width, int index) {
    constexpr double kPad = 8;
    plat::Group* card = list.newGroup();
    card->setPosition(0, top);
    const double inner = width - 2 * kPad;
    const double pictureHeight = inner * kPictureHeight / kPictureWidth;
    plat::Image* photo =
        card->newImageRect("card-" + std::to_string(index) + ".jpg", inner, pictureHeight);
    photo->setAnchor(0, 0);
    photo->setPosition(kPad, kPad);
    double y = kPad + pictureHeight + 8;
    auto text = [&](std::string s, double size, const char* font, plat::Align align) {
        plat::TextOptions o{.text = std::move(s),
                            .width = inner - 8,
                            .font = font,
                            .fontSize = size,
                            .align = align};
        plat::Text* t = card->newText(o);
        t->setAnchor(0, 0);
        t->setPosition(kPad + 4, y);
        t->setFillColor(0.15, 0.15, 0.15);
        y += t->height() + 6;
    };
    text(std::to_string(1 + index % 28) + "/12/2026", 11.4, "Lato", plat::Align::Left);
    text(words(index, 9), 18.3, "Lato-Bold", plat::Align::Left);
    text(words(index + 3, 26), 13.7, "Lato", plat::Align::Left);
    text("VER NOTÍCIA COMPLETA", 13, "Lato-Bold", plat::Align::Right);
    const double height = y + kPad;
    plat::Rect* bg = card->newRoundedRect(width / 2, height / 2, width - 2, height - 2, 9);
    bg->setFillColor(1, 1, 1);
    bg->setStrokeColor({0.81, 0.81, 0.81, 1});
    bg->setStrokeWidth(0.76);
    bg->toBack();
    return height;
}

// The app's text blocks as they stand draw a text word by word (one raster each).
double wordByWordCard(const CardSite&, plat::Group& list, double top, double width, int index) {
    plat::Group* card = list.newGroup();
    card->setPosition(0, top);
    const double inner = width - 20;
    const double pictureHeight = inner * kPictureHeight / kPictureWidth;
    plat::Image* photo =
        card->newImageRect("card-" + std::to_string(index) + ".jpg", inner, pictureHeight);
    photo->setAnchor(0, 0);
    photo->setPosition(10, 10);
    double x = 20, y = pictureHeight + 20;
    for (int i = 0; i < 40; ++i) {
        plat::Text* word = card->newText(
            {.text = kWords[(i * 7 + index) % std::size(kWords)], .font = "Lato", .fontSize = 14});
        word->setAnchor(0, 0);
        word->setFillColor(0.1, 0.1, 0.1);
        if (x + word->width() > width - 20) {
            x = 20;
            y += 18;
        }
        word->setPosition(x, y);
        x += word->width() + 4;
    }
    const double height = y + 28;
    plat::Rect* bg = card->newRect(width / 2, height / 2, width, height);
    bg->setFillColor(1, 1, 1);
    bg->toBack();
    return height;
}

// The app's own news record for card `index`, its picture fetched from the service.
std::shared_ptr<vq::NewsItem> newsRecord(const CardSite& site, int index) {
    auto item = std::make_shared<vq::NewsItem>();
    auto part = [](int v) { return vq::DatePart{v, std::to_string(v), true}; };
    item->date.day = part(1 + index % 28);
    item->date.month = part(12);
    item->date.year = part(2026);
    item->title = words(index, 9);
    item->summary = words(index + 3, 26);
    item->image = vq::RemoteImage{site.pictureUrl + "card-" + std::to_string(index) + ".jpg",
                                  kPictureWidth, kPictureHeight};
    return item;
}

struct NamedBuilder {
    const char* name;
    CardBuilder build;  // null: the app's news list builds the cards
};
const NamedBuilder kCardBuilders[] = {
    {"news-card-like", newsCard}, {"word-by-word", wordByWordCard}, {"news-entry", nullptr}};

using NewsList = vq::PagedCardList<vq::NewsItem>;

// The app's news list with `cards` news cards, pages of ten answered at once, filling the
// screen in `parent`.
std::unique_ptr<NewsList> newsList(const CardSite& site, plat::Group& parent, double height,
                                   int cards) {
    NewsList::Options o;
    o.parent = &parent;
    o.height = height;
    o.fetch = [&site, cards](int num, int page, NewsList::Done done) {
        vq::Result<vq::NewsList> r;
        r.result = true;
        r.data.emplace();
        for (int i = (page - 1) * num; i < std::min(cards, page * num); ++i)
            r.data->push_back(newsRecord(site, i));
        done(r);
    };
    o.buildCard = [&site](plat::Group& into, const std::shared_ptr<vq::NewsItem>& item,
                          plat::ScrollView& scroll) -> plat::DisplayObject* {
        vq::NewsEntryOptions card;
        card.scrollView = &scroll;
        return vq::newsEntry(*site.env, into, item, std::move(card));
    };
    auto list = std::make_unique<NewsList>(*site.env, std::move(o));
    while (list->cardCount() < std::size_t(cards)) {
        const std::size_t before = list->cardCount();
        list->getContent();
        if (list->cardCount() == before) break;
        // A frame between pages, as when they come a tap apart: what the page recycled is
        // freed there.
        bench::spinFor(20);
    }
    return list;
}

// The android profile on the real clock, in a window when there is a display.
// loopPrepares: the frame loop prepares rasters between its own frames.
std::unique_ptr<plat::qt::Backend> androidBackend(const fs::path& resource,
                                                  bool loopPrepares = true) {
    plat::qt::ensureApplication(!bench::hasDisplay());
    plat::qt::BackendOptions o;
    o.device = *plat::findDeviceProfile("android");
    o.window = bench::hasDisplay();
    o.prepareWhenIdle = loopPrepares;
    // The picture budget under trial, in MB, as the app takes it.
    if (const char* mb = std::getenv("VELIMAR_PICTUREMEMORY"))
        o.pictureMemoryBytes = std::size_t(std::atof(mb) * (1 << 20));
    const fs::path home = fs::temp_directory_path() / "vq-bench-home";
    o.roots = {home / "documents", home / "temporary", resource};
    auto backend = std::make_unique<plat::qt::Backend>(o);
    for (const char* face : {"Lato", "Lato-Bold"})
        backend->addFont(face, std::string("/usr/share/fonts/truetype/lato/") + face + ".ttf");
    return backend;
}

// Waits until the window server has done every request sent so far (a round trip): the
// pixels a frame put or copied there are on screen only then. Offscreen the X11 interface
// is there too, without a connection.
void untilShown() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* c = x11 ? x11->connection() : nullptr)
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// One whole frame: the change, the drawing, the window's copy with whatever the event
// loop has for this turn (decoded pictures arriving, the runtime's step), until the
// window server shows it. serverMs: of that, the wait for the window server.
double wholeFrame(plat::qt::Backend& backend, const std::function<void()>& change,
                  double* serverMs = nullptr) {
    using namespace std::chrono;
    const auto t0 = steady_clock::now();
    change();
    backend.renderFrame();
    QCoreApplication::processEvents();
    const auto sent = steady_clock::now();
    untilShown();
    const auto shown = steady_clock::now();
    if (serverMs) *serverMs = duration<double, std::milli>(shown - sent).count();
    return duration<double, std::milli>(shown - t0).count();
}

// The rest of a frame at 60 a second, spent as the app's frame loop spends it: the
// rasters about to scroll in are made ahead and the workers decode pictures. Once they
// are done it ends early, as the core would only wait. Events wait for the next frame.
void betweenFrames(plat::qt::Backend& backend, std::chrono::steady_clock::time_point start) {
    using namespace std::chrono;
    const auto end = start + microseconds(16667);
    auto left = [&] { return duration<double, std::milli>(end - steady_clock::now()).count(); };
    constexpr double kMargin = 3;
    if (left() > kMargin + 1) backend.prepare(left() - kMargin);
    if (left() > 1) backend.waitForPictures(left() - 1);
}

// CPU per frame of every thread (the decoders' too), idle work between frames included;
// and the pictures decoded meanwhile, and decoded again after being let go.
void reportCpuAndDecodes(benchmark::State& state, const Frames& frames, double cpu0,
                         const plat::qt::Backend::RenderStats& before,
                         const plat::qt::Backend::RenderStats& after) {
    state.counters["cpu_per_frame_ms"] =
        (bench::cpuSeconds() - cpu0) * 1000 / double(std::max<std::size_t>(1, frames.size()));
    state.counters["decoded"] = after.decoded - before.decoded;
    state.counters["decoded_again"] = after.decodedAgain - before.decodedAgain;
}

// Ten seconds at rest: the CPU of every thread, the frames drawn and the pictures decoded
// (none should be: nothing changes).
void reportRest(benchmark::State& state, plat::qt::Backend& backend) {
    int drawn = 0;
    backend.setFrameObserver([&drawn](const plat::qt::FrameStats&) { ++drawn; });
    bench::spinFor(500);
    drawn = 0;
    const std::uint64_t ran = backend.platform().runtime->framesRun();
    const int decoded = backend.lastRender().decoded;
    const double cpu0 = bench::cpuSeconds();
    bench::sleepInEventLoop(10000);
    state.counters["rest_cpu_percent"] = (bench::cpuSeconds() - cpu0) / 10 * 100;
    state.counters["rest_frames_drawn"] = drawn;
    state.counters["rest_frames_run"] = double(backend.platform().runtime->framesRun() - ran);
    state.counters["rest_decoded"] = backend.lastRender().decoded - decoded;
    backend.setFrameObserver({});
}

// The app on the local content service, up to its home screen shown and at rest.
struct App {
    explicit App(bool loopPrepares = true) {
        plat::qt::ensureApplication(!bench::hasDisplay());
        std::string error;
        server = bench::startServer(error);
        if (!server) return;
        backend = androidBackend(bench::resources(), loopPrepares);
        vq::StartOptions start;
        start.settings.shipped = bench::settingsFor(*server);
        ctx = vq::startApp(backend->platform(), start);
        auto& scenes = *backend->platform().scenes;
        home = bench::spinUntil(
            [&] {
                return scenes.getSceneName("current") == "scene-first" && !scenes.isTransitioning();
            },
            15000);
        bench::spinFor(1500);  // its pictures and the answers of the service
    }
    ~App() {
        ctx.reset();
        backend.reset();
    }
    std::unique_ptr<vexa::ContentServer> server;
    std::unique_ptr<plat::qt::Backend> backend;
    std::unique_ptr<vq::Context> ctx;
    bool home = false;
};

// The card pictures over HTTP, as the app fetches its own: a content service whose media
// folder holds them under img/.
std::unique_ptr<vexa::ContentServer> pictureServer(const fs::path& pictures) {
    const fs::path media = pictures.parent_path() / "media";
    fs::create_directories(media);
    if (!fs::exists(media / "img")) fs::create_directory_symlink(pictures, media / "img");
    vexa::ServerOptions options;
    options.port = 0;
    options.mediaDir = media.string();
    auto server = std::make_unique<vexa::ContentServer>(options);
    return server->start() ? std::move(server) : nullptr;
}

// A list of cards in a clipping view, scrolled 36 pixels a frame from top to bottom.
void BM_CardScroll(benchmark::State& state) {
    const NamedBuilder& builder = kCardBuilders[state.range(0)];
    const int cards = int(state.range(1));
    state.SetLabel(builder.name);
    const fs::path resource = pictures(cards);
    std::unique_ptr<App> app;
    std::unique_ptr<vexa::ContentServer> served;
    std::unique_ptr<plat::qt::Backend> bare;
    CardSite site;
    // This loop draws the frames itself, and prepares between them as the app's would.
    if (!builder.build) {
        app = std::make_unique<App>(false);
        served = pictureServer(resource);
        if (!app->home || !served) {
            state.SkipWithError("the app or the picture service did not start");
            return;
        }
        site.env = app->ctx.get();
        site.pictureUrl = served->baseUrl() + "/media/img/";
    } else {
        bare = androidBackend(resource, false);
    }
    plat::qt::Backend& backend = app ? *app->backend : *bare;
    plat::Display& display = *backend.platform().display;
    const double w = display.contentWidth(), h = display.contentHeight();
    plat::Container* view = display.stage().newContainer(w, h);
    view->setPosition(w / 2, h / 2);
    plat::Group* content = view->newGroup();
    content->setPosition(-w / 2, -h / 2);
    std::unique_ptr<NewsList> list;
    std::function<void(double)> scrollTo;
    double range = 0;
    if (app) {
        // The news screen's grey ground; the home screen is hidden, as a scene that has
        // given way to another.
        display.sceneLayer().setVisible(false);
        bench::reportMemory(state, "app_");  // the app at rest on its home screen
        plat::Rect* ground = content->newRect(0, 0, w, h);
        ground->setAnchor(0, 0);
        ground->setFillColor(0.93, 0.93, 0.93);
        list = newsList(site, *content, h, cards);
        // The list puts itself under what its parent holds: the ground goes under it.
        ground->toBack();
        plat::ScrollView& scroll = list->scrollView();
        range = scroll.contentHeight() + scroll.topPadding() + scroll.bottomPadding() - h;
        scrollTo = [&scroll](double at) {
            scroll.scrollToPosition({}, scroll.topPadding() - at, 0);
        };
    } else {
        double y = 10;
        for (int i = 0; i < cards; ++i) y += builder.build(site, *content, y, w - 20, i) + 10;
        content->setX(-w / 2 + 10);
        range = y - h;
        scrollTo = [content, h](double at) { content->setY(-h / 2 - at); };
    }
    const double step = 36 / display.contentScale();
    wholeFrame(backend, [] {});
    if (app) bench::spinFor(300);  // the first pictures' downloads
    bench::reportMemory(state, "start_");
    Frames frames, serverWait;
    const auto began = std::chrono::steady_clock::now();
    const double cpu0 = bench::cpuSeconds();
    const plat::qt::Backend::RenderStats before = backend.lastRender();
    for (auto _ : state) {
        for (double offset = step; offset <= range + step; offset += step) {
            const double at = std::min(offset, range);
            const auto start = std::chrono::steady_clock::now();
            double serverMs = 0;
            const double ms = wholeFrame(
                backend, [&] { scrollTo(at); }, &serverMs);
            frames.add(ms);
            serverWait.add(serverMs);
            betweenFrames(backend, start);
        }
    }
    frames.report(state);
    if (bench::hasDisplay()) serverWait.report(state, "server_");
    reportCpuAndDecodes(state, frames, cpu0, before, backend.lastRender());
    // Above 16.7 the scroll could not keep 60 frames a second, idle work included.
    state.counters["wall_per_frame_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
            .count() /
        double(std::max<std::size_t>(1, frames.size()));
    bench::reportMemory(state, "end_");
    // And after a second at rest, when the app has given back what it freed.
    bench::sleepInEventLoop(1000);
    bench::reportMemory(state, "rest_");
    state.counters["picture_mb"] = double(backend.lastRender().pictureBytes) / (1 << 20);
    state.counters["prepared"] = double(backend.lastRender().prepared);
    list.reset();
    view->removeSelf();
}
BENCHMARK(BM_CardScroll)
    ->ArgsProduct({{0, 1, 2}, {100, 1000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The home screen drawn whole, frame after frame; then 10 s at rest.
void BM_Home(benchmark::State& state) {
    App app;
    if (!app.home) {
        state.SkipWithError("the home screen did not come");
        return;
    }
    Frames frames;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        app.backend->renderFrame(true);
        QCoreApplication::processEvents();
        untilShown();
        frames.add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                       .count());
    }
    frames.report(state);
    reportRest(state, *app.backend);
}
BENCHMARK(BM_Home)->Iterations(200)->Unit(benchmark::kMillisecond);

// The side menu opening and closing over the home screen, every frame timed whole.
void BM_SideMenu(benchmark::State& state) {
    App app;
    if (!app.home || !app.ctx->MENU) {
        state.SkipWithError("the home screen did not come");
        return;
    }
    Frames opening, closing;
    bool drew = false;
    app.backend->setFrameObserver([&drew](const plat::qt::FrameStats&) { drew = true; });
    auto slide = [&](Frames& frames, const std::function<bool()>& done) {
        QElapsedTimer limit;
        limit.start();
        while (!done() && limit.elapsed() < 3000) {
            drew = false;
            const auto t0 = std::chrono::steady_clock::now();
            QCoreApplication::processEvents();
            if (!drew) continue;
            QCoreApplication::processEvents();  // the window's copy
            untilShown();
            frames.add(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
    };
    // The slide is over when its tweens are (others, such as a hidden spinner's, go on).
    const plat::Transitions& tweens = *app.backend->platform().transitions;
    const std::size_t others = tweens.count();
    for (auto _ : state) {
        app.ctx->MENU->show();
        slide(opening, [&] { return tweens.count() <= others; });
        bench::spinFor(200);
        app.ctx->MENU->hide();
        slide(closing, [&] { return tweens.count() <= others; });
        bench::spinFor(200);
    }
    app.backend->setFrameObserver({});
    opening.report(state, "open_");
    closing.report(state, "close_");
}
BENCHMARK(BM_SideMenu)->Iterations(5)->Unit(benchmark::kMillisecond);

// The visible scroll view with the most to scroll, or null.
plat::ScrollView* longestScroll(plat::DisplayObject& obj) {
    if (!obj.isVisible()) return nullptr;
    plat::ScrollView* best = nullptr;
    auto range = [](plat::ScrollView* v) { return v->contentHeight() - v->viewHeight(); };
    if (auto* view = dynamic_cast<plat::ScrollView*>(&obj); view && range(view) > 0) best = view;
    if (auto* group = dynamic_cast<plat::Group*>(&obj))
        for (const auto& child : group->children())
            if (plat::ScrollView* found = longestScroll(*child);
                found && (!best || range(found) > range(best)))
                best = found;
    return best;
}

// A section screen, reached as from the side menu; its answers and pictures come first.
void BM_SectionScreen(benchmark::State& state) {
    const vq::Section& section = vq::kSections[std::size_t(state.range(0))];
    state.SetLabel(std::string(section.scene));
    App app;
    if (!app.home) {
        state.SkipWithError("the home screen did not come");
        return;
    }
    auto& scenes = *app.backend->platform().scenes;
    scenes.gotoScene(std::string(section.scene), {});
    bench::spinUntil([&] { return !scenes.isTransitioning(); }, 5000);
    bench::spinFor(2500);
    plat::qt::Backend& backend = *app.backend;
    Frames frames;
    const double cpu0 = bench::cpuSeconds();
    const plat::qt::Backend::RenderStats before = backend.lastRender();
    // Scrolled down its longest list 36 pixels a frame, as the news cards are.
    if (plat::ScrollView* view = longestScroll(backend.platform().display->stage())) {
        const double range = view->contentHeight() - view->viewHeight();
        const double step = 36 / backend.platform().display->contentScale();
        for (auto _ : state) {
            for (double at = step; at <= range + step; at += step) {
                const auto start = std::chrono::steady_clock::now();
                frames.add(wholeFrame(backend, [&] {
                    view->scrollToPosition({}, view->topPadding() - std::min(at, range), 0);
                }));
                betweenFrames(backend, start);
            }
        }
        frames.report(state);
        reportCpuAndDecodes(state, frames, cpu0, before, backend.lastRender());
    } else {
        for (auto _ : state) {
        }
    }
    reportRest(state, backend);
    bench::reportMemory(state, "rest_");
}
BENCHMARK(BM_SectionScreen)
    ->DenseRange(0, int(vq::kSections.size()) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

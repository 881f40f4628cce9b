// Frame time of a long news list scrolling on a 1080 x 1920 screen.
#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/display/display.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"
#include "platform/runtime/runtime.h"

namespace {

namespace fs = std::filesystem;

const char* const kWords[] = {"Velimar", "Quostra",   "anuncia", "a",       "nova",
                              "turnê",   "com",       "shows",   "em",      "São",
                              "Paulo",   "Rio",       "de",      "Janeiro", "e",
                              "Belo",    "Horizonte", "no",      "próximo", "mês"};

// Builds the whole list once in the constructor, so a benchmark only has to move content and
// render; the temporary folder lasts as long as the object.
struct NewsList {
    explicit NewsList(int cards) {
        folder = fs::temp_directory_path() / ("vq-bench-" + std::to_string(cards));
        fs::create_directories(folder / "resource");
        QImage photo(1020, 570, QImage::Format_RGB32);
        photo.fill(QColor(20, 131, 127));
        photo.save(QString::fromStdString((folder / "resource" / "photo.jpg").string()));

        plat::qt::BackendOptions o;
        o.device = *plat::findDeviceProfile("android");
        o.virtualClock = true;
        o.roots = {folder / "documents", folder / "temporary", folder / "resource"};
        backend = std::make_unique<plat::qt::Backend>(o);
        plat::Display& display = *backend->platform().display;
        const double w = display.contentWidth(), h = display.contentHeight();

        plat::Container* view = display.stage().newContainer(w, h);
        view->setPosition(w / 2, h / 2);
        // The view is placed by its centre, so this group is shifted back by half the screen and
        // cards can use coordinates from the top left corner.
        content = view->newGroup();
        content->setPosition(-w / 2, -h / 2);
        double y = 0;
        for (int i = 0; i < cards; ++i) y += addCard(*content, y, w) + 10;
        height = y;
        screen = h;
    }

    ~NewsList() {
        // The destructor body runs before members are destroyed, so the backend is dropped by hand
        // here, while its folders still exist. The error_code overload below keeps a failed
        // removal from throwing.
        backend.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // A card as the list draws one: a background, a picture and its text word by word.
    double addCard(plat::Group& list, double top, double w) {
        plat::Group* card = list.newGroup();
        card->setPosition(0, top);
        plat::Image* photo = card->newImageRect("photo.jpg", w - 20, 190);
        photo->setAnchor(0, 0);
        photo->setPosition(10, 10);
        double x = 20, y = 210;
        for (int i = 0; i < 40; ++i) {
            plat::TextOptions t;
            // 7 shares no factor with the 20 words, so 40 steps use each word twice; top shifts
            // the start. At top 0 the indices run 0, 7, 14, 1.
            t.text = kWords[(i * 7 + int(top)) % std::size(kWords)];
            t.fontSize = 14;
            plat::Text* word = card->newText(t);
            word->setAnchor(0, 0);
            word->setFillColor(0.1, 0.1, 0.1);
            // The width is known only once the word exists, so it is measured first and then moved
            // to a new line if it would cross the right margin.
            if (x + word->width() > w - 20) {
                x = 20;
                y += 18;
            }
            word->setPosition(x, y);
            x += word->width() + 4;
        }
        const double cardHeight = y + 28;
        // Made last because the card's height depends on how the words wrapped, then sent behind
        // the picture and text.
        plat::Rect* bg = card->newRect(w / 2, cardHeight / 2, w, cardHeight);
        bg->setFillColor(1, 1, 1);
        bg->toBack();
        return cardHeight;
    }

    fs::path folder;
    std::unique_ptr<plat::qt::Backend> backend;
    plat::Group* content = nullptr;
    double height = 0, screen = 0;
};

void scrollFrames(benchmark::State& state) {
    plat::qt::ensureApplication(true);
    NewsList list(int(state.range(0)));
    const double range = list.height - list.screen;
    double offset = 0, step = 12;  // units per frame: a brisk fling
    std::vector<double> frames;
    for (auto _ : state) {
        offset += step;
        // Turns back at either end. With a range of 100, 96 + 12 gives 108, and adding 2 * -12
        // gives 84, one step back from 96.
        if (offset > range || offset < 0) {
            step = -step;
            offset += 2 * step;
        }
        list.content->setY(-list.screen / 2 - offset);
        // Only the rendering is timed; moving the content stays outside.
        const auto t0 = std::chrono::steady_clock::now();
        list.backend->renderFrame();
        const auto t1 = std::chrono::steady_clock::now();
        frames.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(frames.begin(), frames.end());
    auto at = [&](double q) {
        // Needs sorted, non-empty frames. For 3000 frames, 0.5 picks index 1500 and 0.99 picks
        // 2970; the min keeps q = 1 inside the vector.
        return frames[std::min(frames.size() - 1, size_t(q * frames.size()))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    // Taken from the last frame only, not an average.
    state.counters["drawn"] = list.backend->lastRender().drawn;
}

BENCHMARK(scrollFrames)->Arg(100)->Arg(1000)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

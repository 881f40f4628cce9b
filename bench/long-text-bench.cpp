// Hostile text lengths with the real fonts on the android screen: a news card whose title
// is one word of N characters (the words helper cuts it into rows) or N characters of short
// words, and the home screen's wrapped album title line of N characters. Layout must grow
// linearly with N. An answer of N events whose names each carry the dash entity the
// content tools write: opening it must grow linearly with N too.
//   xvfb-run -a taskset -c 2 build/velimar-bench --benchmark_filter=Long
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench-support.h"
#include "cards/news-entry.h"
#include "content/envelope.h"
#include "content/news.h"
#include "context/app-fonts.h"
#include "platform/display/display.h"
#include "platform/display/text.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"
#include "toolkit/display-helpers.h"
#include "toolkit/environment.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bench::AndroidScreen& bench() {
    static bench::AndroidScreen b("long-text");
    return b;
}

// N characters of Portuguese letters, accented ones included, without a space.
std::string oneWord(std::size_t characters) {
    static const char* const letters[] = {"V", "e", "l", "i", "m", "a", "r", "ã", "o",
                                          "Q", "u", "s", "t", "é", "ç", "W", "M", "ú"};
    std::string out;
    for (std::size_t i = 0; i < characters; ++i) out += letters[i % std::size(letters)];
    return out;
}

// N characters of short words: every word a touchable piece of its own.
std::string shortWords(std::size_t characters) {
    std::string out;
    while (out.size() < characters) out += out.size() % 3 ? "maré " : "canção ";
    out.resize(characters);
    return out;
}

// A news card whose title is N characters, one word (range 1 = 0) or short words (1),
// built and dropped.
void LongNewsTitle(benchmark::State& state) {
    bench::AndroidScreen& b = bench();
    auto item = std::make_shared<vq::NewsItem>();
    const auto characters = std::size_t(state.range(0));
    item->title = state.range(1) ? shortWords(characters) : oneWord(characters);
    item->summary = "Resumo curto.";
    bench::Frames builds;
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        vq::NewsEntry* card = vq::newsEntry(*b.env, b.display().stage(), item);
        builds.add(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        state.PauseTiming();
        rows = card->title->rows().size();
        card->removeSelf();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    builds.report(state);
}
BENCHMARK(LongNewsTitle)
    ->ArgsProduct({{4000, 64000, 256000, 1 << 20}, {0, 1}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The home screen's album title: one text of N characters wrapped at the screen's width.
void LongWrappedLine(benchmark::State& state) {
    bench::AndroidScreen& b = bench();
    plat::TextOptions o;
    o.text = oneWord(std::size_t(state.range(0)));
    o.fontSize = 16;
    o.width = b.display().contentWidth() - 40;
    bench::Frames builds;
    std::size_t lines = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        plat::Text* t = b.display().stage().newText(o);
        builds.add(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        state.PauseTiming();
        lines = t->layout().lines.size();
        t->removeSelf();
        state.ResumeTiming();
    }
    state.counters["lines"] = double(lines);
    builds.report(state);
}
BENCHMARK(LongWrappedLine)
    ->Arg(4000)
    ->Arg(64000)
    ->Arg(256000)
    ->Arg(1 << 20)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void EnvelopeOfDashes(benchmark::State& state) {
    std::string text = R"({"getEvents":[)";
    for (int i = 0; i < state.range(0); ++i)
        text += std::string(i ? "," : "") + R"({"name":"Show &#8211; )" + std::to_string(i) +
                R"(","address":{"city":"Recife &#8211; PE"}})";
    text += "]}";
    for (auto _ : state) {
        vq::Envelope envelope = vq::openEnvelope("getEvents", text);
        benchmark::DoNotOptimize(envelope.data.size());
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(EnvelopeOfDashes)->Arg(1000)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

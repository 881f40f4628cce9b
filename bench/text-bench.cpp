// Measuring words with the real fonts, as the text helpers do word by word.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/display/display.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"

namespace {

// Each pass lays out a single word, so the reported time is an average per word, not the cost of
// the whole list.
void measureWords(benchmark::State& state) {
    plat::qt::ensureApplication(true);
    const auto folder = std::filesystem::temp_directory_path() / "vq-bench-text";
    plat::qt::BackendOptions o;
    o.virtualClock = true;
    o.roots = {folder / "documents", folder / "temporary", folder / "resource"};
    plat::qt::Backend backend(o);
    const plat::FontEngine& fonts = backend.platform().display->fonts();
    const char* const words[] = {"Velimar", "Quostra", "anuncia", "turnê", "São", "Paulo"};
    const double maxWidth = double(state.range(0));
    std::size_t i = 0;
    // The index lives outside the loop, so the six words take turns: at i = 6, 6 % 6 = 0 returns
    // to the first. DoNotOptimize keeps the unused result from being optimised away.
    for (auto _ : state)
        benchmark::DoNotOptimize(fonts.layout(words[i++ % std::size(words)], "", 14, maxWidth));
    std::filesystem::remove_all(folder);
}

// Each Arg is a separate run, read back as maxWidth through range(0).
BENCHMARK(measureWords)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

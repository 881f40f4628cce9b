/*
 * Reduces a list of frame durations to a count, percentiles, a maximum and the number over budget,
 * then writes that summary as JSON or as one line of text. An empty list gives the default
 * summary.
 */
#include "platform/script/frame-stats.h"

#include <algorithm>
#include <cmath>

#include "platform/data/decimal.h"
#include "platform/data/json.h"

namespace plat {

namespace {

double rounded(double ms) {
    return std::round(ms * 1000) / 1000;
}

std::string ms(double v) {
    return formatFixed(v, 2) + " ms";
}

}  // namespace

FrameSummary summarizeFrames(std::vector<double> frameMs) {
    FrameSummary s;
    s.frames = int(frameMs.size());
    if (frameMs.empty()) return s;
    std::sort(frameMs.begin(), frameMs.end());
    auto rank = [&](double p) {
        const auto n = frameMs.size();
        // Nearest rank, so each percentile is a measured duration and not an average. For 10
        // frames, p90 takes the 9th smallest; p99 gives ceil(9.9) = 10, the largest. The clamp
        // keeps the rank within 1 to n before it becomes an index.
        const auto i = static_cast<std::size_t>(std::ceil(p * double(n)));
        return frameMs[std::clamp<std::size_t>(i, 1, n) - 1];
    };
    s.medianMs = rank(0.5);
    s.p90Ms = rank(0.9);
    s.p99Ms = rank(0.99);
    s.maxMs = frameMs.back();
    s.overBudget = int(std::count_if(frameMs.begin(), frameMs.end(),
                                     [](double v) { return v > FrameSummary::kBudgetMs; }));
    return s;
}

std::string FrameSummary::json() const {
    Json j = {{"frames", frames},        {"medianMs", rounded(medianMs)},
              {"p90Ms", rounded(p90Ms)}, {"p99Ms", rounded(p99Ms)},
              {"maxMs", rounded(maxMs)}, {"over16_7ms", overBudget}};
    return j.dump(2) + "\n";
}

std::string FrameSummary::line() const {
    return std::to_string(frames) + " frames, median " + ms(medianMs) + ", p90 " + ms(p90Ms) +
           ", p99 " + ms(p99Ms) + ", max " + ms(maxMs) + ", " + std::to_string(overBudget) +
           " over 16.7 ms";
}

}  // namespace plat

#pragma once
// Statistics of drawn frames: how many, and how long each took to build and draw.
#include <string>
#include <vector>

namespace plat {

struct FrameSummary {
    static constexpr double kBudgetMs = 1000.0 / 60;

    int frames = 0;
    double medianMs = 0, p90Ms = 0, p99Ms = 0, maxMs = 0;
    int overBudget = 0;  // frames over kBudgetMs

    // {"frames", "medianMs", "p90Ms", "p99Ms", "maxMs", "over16_7ms"}
    std::string json() const;
    // One line: "62 frames, median 1.2 ms, p90 ..., 0 over 16.7 ms"
    std::string line() const;
};

// Percentiles by nearest rank, so every value reported is a frame that happened.
FrameSummary summarizeFrames(std::vector<double> frameMs);

}  // namespace plat

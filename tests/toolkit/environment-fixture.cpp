/*
 * Wires a headless platform from the core's own parts plus a files layer and a native layer, then
 * plays taps and drags as touches on the virtual clock. The platform holds plain pointers into the
 * fixture, so nothing built on it may outlive the test.
 */
#include "tests/toolkit/environment-fixture.h"

#include <atomic>

#include <unistd.h>

#include "context/app-images.h"

namespace vq::test {

EnvironmentTest::EnvironmentTest() {
    static std::atomic<int> counter{0};
    // Process id and counter keep fixtures apart, so tests in parallel processes share no files.
    root = std::filesystem::temp_directory_path() /
           ("vq-env-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    files = std::make_unique<plat::Files>(
        plat::Files::Roots{root / "documents", root / "tmp", std::filesystem::path(VQ_SOURCE_DIR)});
    native = std::make_unique<plat::Native>(core.runtime, core.display, host);
    platform.runtime = &core.runtime;
    platform.display = &core.display;
    platform.transitions = &core.transitions;
    platform.touch = &core.touch;
    platform.scenes = &core.scenes;
    platform.files = files.get();
    platform.native = native.get();
    env.IMAGES = makeImageCatalogue(320, 568);
    env.artistSite = "http://127.0.0.1/site/";
    env.analytics.setSink([this](const std::string& text) { events.push_back(text); });
}

EnvironmentTest::~EnvironmentTest() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

void EnvironmentTest::tap(double x, double y) {
    down(x, y);
    advance(50);
    up(x, y);
}

void EnvironmentTest::drag(double x0, double y0, double x1, double y1, double durationMs) {
    down(x0, y0);
    // Whole frames: 40 ms gives 2 moves. Under one frame still gives one, ending at x1, y1.
    const int steps = std::max(1, static_cast<int>(durationMs / (1000.0 / 60)));
    for (int i = 1; i <= steps; ++i) {
        advance(1000.0 / 60);
        move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    }
    up(x1, y1);
}

}  // namespace vq::test

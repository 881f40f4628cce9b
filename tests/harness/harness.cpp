/*
 * Runs a whole platform for a test inside a throwaway folder and lets the test act as clock,
 * finger and eye. Construction starts Qt, makes the folder and then builds the backend on it;
 * every accessor reaches through that one backend. Two kinds of time are kept apart: advance moves
 * the virtual clock, while pumpUntil and processPending run real Qt events and then advance by
 * zero. Gestures are built from injected touch phases with virtual time between them, and texts
 * are found by searching the stage.
 */
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "platform/display/display.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"
#include "platform/qt/tree-dump.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "platform/script/visible-text.h"
#include "platform/system/device-profile.h"
#include "platform/touch/touch.h"
#include "platform/transition/transitions.h"

namespace plat::test {

namespace fs = std::filesystem;

namespace {

// create_directories returns true only when it made the folder, so a name that is already taken
// leads to another random number. Two harnesses, even in one process, therefore never share a
// folder.
fs::path freshFolder() {
    std::random_device rd;
    for (;;) {
        fs::path p = fs::temp_directory_path() /
                     ("vq-harness-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directories(p, ec)) return p;
    }
}

qt::BackendOptions backendOptions(const HarnessOptions& o, const fs::path& folder) {
    qt::BackendOptions b;
    // A device name without a profile falls back to the default profile instead of failing.
    const DeviceProfile* profile = findDeviceProfile(o.device);
    b.device = profile ? *profile : defaultDeviceProfile();
    b.simulator = o.simulator;
    b.virtualClock = true;
    b.window = o.window;
    b.roots.documents = folder / "documents";
    if (!o.documentsFrom.empty())
        fs::copy(o.documentsFrom, b.roots.documents, fs::copy_options::recursive);
    b.roots.temporary = folder / "temporary";
    b.roots.resource = o.resources.empty() ? folder / "resource" : o.resources;
    // With a given resource folder that exists this changes nothing; otherwise it makes the empty
    // one.
    fs::create_directories(b.roots.resource);
    return b;
}

bool hasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

// Removed after the backend that writes into it (members go in reverse order).
struct Folder {
    fs::path path;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

struct Harness::Impl {
    // The comma expression makes sure the Qt application exists before anything else here. Members
    // are initialised in declaration order, so folder must stay above backend, whose options need
    // the path.
    explicit Impl(const HarnessOptions& o)
        : folder{(qt::ensureApplication(!o.window || !hasDisplay()), freshFolder())},
          backend(backendOptions(o, folder.path)) {}

    Folder folder;
    qt::Backend backend;
};

Harness::Harness(HarnessOptions options) : impl_(std::make_unique<Impl>(options)) {}

Harness::Harness(const std::string& device, bool simulator)
    : Harness([&] {
          HarnessOptions o;
          o.device = device;
          o.simulator = simulator;
          return o;
      }()) {}

// Defined here because unique_ptr can only destroy Impl where its full type is known.
Harness::~Harness() = default;

Platform& Harness::platform() {
    return impl_->backend.platform();
}
Runtime& Harness::runtime() {
    return *platform().runtime;
}
Display& Harness::display() {
    return *platform().display;
}
Touch& Harness::touch() {
    return *platform().touch;
}
SceneManager& Harness::scenes() {
    return *platform().scenes;
}
Transitions& Harness::transitions() {
    return *platform().transitions;
}
qt::Backend& Harness::backend() {
    return impl_->backend;
}
const fs::path& Harness::folder() const {
    return impl_->folder.path;
}

void Harness::advance(double ms) {
    runtime().advance(ms);
}

// done() is asked before each step, so a condition that already holds costs no time, and a maxMs
// of 0 still asks once. Steps are whole frames: a limit of 2.5 frames lets three run before it
// gives up.
bool Harness::advanceUntil(const std::function<bool()>& done, double maxMs) {
    for (double waited = 0; !done(); waited += Runtime::kFrameMs) {
        if (waited >= maxMs) return false;
        advance(Runtime::kFrameMs);
    }
    return true;
}

bool Harness::pumpUntil(const std::function<bool()>& done, double realTimeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > realTimeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Zero milliseconds leaves the clock where it is but lets the runtime work off what the
        // events just queued, which done() may be waiting for.
        runtime().advance(0);
    }
    return true;
}

void Harness::processPending() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    runtime().advance(0);
}

void Harness::touchDown(double x, double y) {
    touch().inject(TouchPhase::Began, x, y);
}
void Harness::touchMove(double x, double y) {
    touch().inject(TouchPhase::Moved, x, y);
}
void Harness::touchUp(double x, double y) {
    touch().inject(TouchPhase::Ended, x, y);
}

void Harness::tap(double x, double y) {
    touchDown(x, y);
    advance(50);
    touchUp(x, y);
    // Lets work queued by the lift run before the caller looks at the result.
    advance(0);
}

// The step count is rounded down and the duration divided by it, so the total stays durationMs.
// From x 100 to 200 in 4 steps, the moves land on 125, 150, 175 and 200. At least one step is
// made, which keeps a duration shorter than a frame from dividing by zero.
void Harness::drag(Point from, Point to, double durationMs) {
    touchDown(from.x, from.y);
    const int steps = std::max(1, int(durationMs / Runtime::kFrameMs));
    for (int i = 1; i <= steps; ++i) {
        advance(durationMs / steps);
        const double k = double(i) / steps;
        touchMove(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
    }
    touchUp(to.x, to.y);
    advance(0);
}

bool Harness::tapText(std::string_view text) {
    Text* t = findByText(text);
    if (!t) return false;
    // Held touches (a scene transition runs) swallow the finger: not a tap that landed.
    const bool held = touch().isBlocked();
    const Bounds b = t->contentBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    // The value read before the tap counts, since the tap itself moves time by 50 ms and the hold
    // may change meanwhile.
    return !held;
}

void Harness::key(const std::string& name) {
    touch().injectKey(name, KeyPhase::Down);
    touch().injectKey(name, KeyPhase::Up);
    advance(0);
}

// shownTexts lists in drawing order, back to front, hence the reversal. The pointers are not owned
// by the caller.
std::vector<Text*> Harness::findAllByText(std::string_view text) const {
    std::vector<Text*> found = shownTexts(impl_->backend.platform().display->stage(),
                                          [text](const Text& t) { return t.text() == text; });
    std::reverse(found.begin(), found.end());
    return found;
}

Text* Harness::findByText(std::string_view text) const {
    // Front-most first; prefer one that is on screen.
    auto all = findAllByText(text);
    for (Text* t : all)
        if (isOnScreen(*t)) return t;
    // A shown text outside the screen is still returned, so a non-null result alone does not prove
    // that it can be seen.
    return all.empty() ? nullptr : all.front();
}

std::vector<std::string> Harness::textsOnScreen() const {
    const std::vector<Text*> found = shownTexts(impl_->backend.platform().display->stage(),
                                                [this](const Text& t) { return isOnScreen(t); });
    std::vector<std::string> texts;
    for (const Text* t : found) texts.push_back(t->text());
    return texts;
}

// Compares boxes only; visibility and transparency are not looked at here, so callers pass objects
// already known to be shown.
bool Harness::isOnScreen(const DisplayObject& obj) const {
    const Display& d = *impl_->backend.platform().display;
    return obj.contentBounds().intersects(Bounds::of(0, 0, d.contentWidth(), d.contentHeight()));
}

nlohmann::json Harness::dumpTree() {
    return qt::dumpTree(display(), &scenes());
}

bool Harness::screenshot(const fs::path& file) {
    // Draws the current state first, so the file does not hold an earlier frame.
    backend().renderFrame(true);
    return backend().saveScreenshot(file);
}

}  // namespace plat::test

namespace {

// Ends the Qt application after the last test, while main still runs: WebEngine's
// threads must stop before the exit handlers tear down what they use.
class QtShutdown : public ::testing::Environment {
public:
    // When no harness was made there is no instance, and deleting null does nothing.
    void TearDown() override { delete QCoreApplication::instance(); }
};

// GoogleTest owns the environment and deletes it. The variable exists only so that the
// registration runs during static initialisation, before the tests start.
[[maybe_unused]] const auto* const qtShutdown = ::testing::AddGlobalTestEnvironment(new QtShutdown);

}  // namespace

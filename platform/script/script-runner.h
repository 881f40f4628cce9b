#pragma once
// Carries out a script's steps in the running app, one after another, on the app's own
// clock: it looks at the display tree on every frame and acts when a step's condition
// holds, so nothing depends on sleeping for a guessed time.
//
// Steps that look for a text (or a control by its name) want it visible and at rest (in the same
// place for kSteadyMs), so a tap never lands on something still sliding in or on a list that still
// glides. A tap also waits until no scene transition runs and touches are not blocked. A finger's
// tap is down, 50 ms, up at the text's centre. Taps and drags at points, screenshots and tree dumps
// wait for the whole screen to come to rest (at most kSettleMs: a spinner never does).
//
// The first failing step ends the run: a screenshot beside the script
// (FILE.failed.png) and a message naming the step and what it waited for.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/platform.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/timer.h"
#include "platform/script/script.h"

namespace plat {

class DisplayObject;

// What only the backend can do. Each returns false when it could not.
struct ScriptHost {
    std::function<bool(const std::filesystem::path& png)> screenshot;
    std::function<bool(const std::filesystem::path& json)> dumpTree;
    std::function<bool(const std::string& payload)> notify;
    // Presses a key (down, then up) as the window does; true when the app took it. An
    // untaken back key ends the app there, as on a phone. Absent: straight to the app.
    std::function<bool(const std::string& key)> key;
    // Starts (a function) or stops (nullptr) reporting each drawn frame: the ms from the
    // start of its step to the end of drawing. Absent when the backend cannot measure.
    std::function<void(std::function<void(double frameMs)>)> observeFrames;
    // Results for the person running the script (frame statistics).
    std::function<void(const std::string& line)> print;
};

struct ScriptOutcome {
    bool passed = true;
    int step = 0;                    // the failing step's number
    std::string message;             // "step 3 (tap \"Agenda\"): ..."
    bool screenshotWritten = false;  // the failure's FILE.failed.png
};

class ScriptRunner {
public:
    static constexpr double kTapHoldMs = 50;
    // How long something must stay put to count as at rest.
    static constexpr double kSteadyMs = 100;
    // How long a step waits for the whole screen to come to rest before it goes on anyway.
    static constexpr double kSettleMs = 2000;

    // scriptFile names where the script came from: relative file names in steps and the
    // failure screenshot go beside it.
    ScriptRunner(Platform& platform, ScriptHost host, std::vector<ScriptStep> steps,
                 std::filesystem::path scriptFile);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs from the next frame on; onDone runs once, when every step passed or one failed.
    void start(std::function<void(const ScriptOutcome&)> onDone);
    bool isDone() const { return done_; }
    // The step being carried out (1 is the first); past the last when done.
    int currentStep() const;
    // The step under way waits on the wall clock (a wait with "wall").
    bool waitsOnWallClock() const;

    // Where a failing run puts its screenshot.
    static std::filesystem::path failureScreenshot(const std::filesystem::path& scriptFile);

private:
    enum class Phase { Begin, Seeking, Holding, Dragging };

    void onFrame();
    // Runs the current step as far as it goes this frame; true when it is finished.
    bool advanceStep(const ScriptStep& step);
    bool seekText(const ScriptStep& step, bool tapIt);
    bool seekNamed(const ScriptStep& step);
    // Waits for what a step looks for (found, or null with why not) to stay put, then taps
    // its centre when tapIt; true when the step is finished.
    bool seek(const ScriptStep& step, DisplayObject* found, bool tapIt, const std::string& what);
    bool tapPoint(Point p);
    bool drag(const ScriptStep& step);
    bool pressKey(const ScriptStep& step);
    // A desktop keyboard's key, as the window takes it.
    void pressDesktopKey(const std::string& key, bool last);
    bool pressKeys(const ScriptStep& step);
    bool turnWheel(const ScriptStep& step);
    bool stopFrames(const ScriptStep& step);
    bool capture(const ScriptStep& step);
    // Whether the screen has been at rest for kSteadyMs, or kSettleMs have passed.
    bool settled();
    // Whether a finger may go down at a point now: no scene transition, touches taken,
    // and the screen settled.
    bool readyForFinger(const ScriptStep& step);
    void finish(bool passed, const std::string& why = {});
    void fail(const std::string& why) { finish(false, why); }
    bool timedOut(const ScriptStep& step) const;
    // Where a step's output file goes; makes its folder.
    std::filesystem::path besideScript(const std::string& file) const;
    std::string lookingAt() const;  // the scene and a few visible texts, for failures

    Platform& platform_;
    ScriptHost host_;
    std::vector<ScriptStep> steps_;
    std::filesystem::path scriptFile_;
    std::function<void(const ScriptOutcome&)> onDone_;
    std::uint64_t frameListener_ = 0;
    // A wait's end: the runner asks for no frames meanwhile, so the app rests as it would.
    TimerHandle waitEnd_;
    bool done_ = false;

    std::size_t current_ = 0;
    Phase phase_ = Phase::Begin;
    double stepStart_ = 0;
    double fingerDown_ = 0;
    Point touchAt_;
    std::size_t keysPressed_ = 0;
    // The match (or the whole screen) seen on the frames before, to know it is at rest.
    std::optional<std::uint64_t> lastId_;
    Bounds lastBounds_;
    std::uint64_t lastScreen_ = 0;
    double steadySince_ = 0;
    std::string waitingFor_;  // what the step still waits for, for its failure

    std::vector<double> frames_;
    SteadyClock clock_;
    double wallStart_ = 0;
    double ownMs_ = 0;  // the runner's own work in the latest step
};

}  // namespace plat

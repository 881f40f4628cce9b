/*
 * Plays the steps as a state machine driven by the runtime's frames. On a frame, onFrame() hands
 * the current step to advanceStep(), which returns true once that step is finished; otherwise the
 * step keeps its state in the members and is asked again on the next frame. phase_ tells whether a
 * finger is down, stepStart_ is what time limits count from, and steadySince_ with the last seen
 * match or screen tells whether things are at rest. Passing and failing both end in finish(),
 * which sets done_; the code that called it still returns normally, so onFrame() checks done_
 * afterwards.
 */
#include "platform/script/script-runner.h"

#include <algorithm>

#include "platform/access/keyboard-navigation.h"
#include "platform/access/scrolling.h"
#include "platform/display/display.h"
#include "platform/files/files.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "platform/script/frame-stats.h"
#include "platform/script/visible-text.h"
#include "platform/touch/touch.h"

namespace plat {

namespace {

constexpr std::size_t kTextsInFailure = 8;
constexpr std::size_t kTextBytesInFailure = 30;

std::string number(double v) {
    return std::to_string(static_cast<long long>(v));
}

Point centre(const Bounds& b) {
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// A text as one short line: newlines become spaces, long texts end in "…".
std::string excerpt(const std::string& text) {
    std::string s = text;
    std::replace(s.begin(), s.end(), '\n', ' ');
    if (s.size() <= kTextBytesInFailure) return s;
    // A cut inside a UTF-8 character would leave broken text, so it backs up over continuation
    // bytes (10xxxxxx) to the character's first byte. With a three-byte character at bytes 28 to
    // 30 the cut goes from 30 to 28, and 28 bytes are kept.
    std::size_t cut = kTextBytesInFailure;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return s.substr(0, cut) + "…";
}

}  // namespace

ScriptRunner::ScriptRunner(Platform& platform, ScriptHost host, std::vector<ScriptStep> steps,
                           std::filesystem::path scriptFile)
    : platform_(platform),
      host_(std::move(host)),
      steps_(std::move(steps)),
      scriptFile_(std::move(scriptFile)) {}

// The frame listener, the wait's timer and the frame observer all capture this, so a runner that
// goes away mid-run must take each of them back first. After a finished run the observer is
// already off, as finish() sees to that.
ScriptRunner::~ScriptRunner() {
    if (frameListener_) platform_.runtime->removeFrameListener(frameListener_);
    platform_.runtime->cancel(waitEnd_);
    if (host_.observeFrames && !done_) host_.observeFrames(nullptr);
}

std::filesystem::path ScriptRunner::failureScreenshot(const std::filesystem::path& scriptFile) {
    return scriptFile.string() + ".failed.png";
}

void ScriptRunner::start(std::function<void(const ScriptOutcome&)> onDone) {
    onDone_ = std::move(onDone);
    // A screenshot left by an earlier failing run would tell of a failure that is gone.
    std::error_code ec;
    std::filesystem::remove(failureScreenshot(scriptFile_), ec);
    // On request: a step that looks for something asks for the next frame, a wait only
    // for the one at its end (the app's own frames still come to the runner).
    frameListener_ = platform_.runtime->addFrameListener([this](const FrameEvent&) { onFrame(); },
                                                         Runtime::FrameDemand::OnRequest);
    platform_.runtime->requestFrame();
}

int ScriptRunner::currentStep() const {
    return int(current_) + 1;
}

bool ScriptRunner::waitsOnWallClock() const {
    if (done_ || current_ >= steps_.size()) return false;
    const ScriptStep& step = steps_[current_];
    return step.kind == ScriptStepKind::Wait && step.wall;
}

// Steps that finish at once run on in the same frame, so an expect right after a waitFor judges
// the very screen the waitFor accepted. The loop stops at the first step that needs more frames.
void ScriptRunner::onFrame() {
    if (done_) return;
    const double began = clock_.now();
    while (!done_ && current_ < steps_.size()) {
        const ScriptStep& step = steps_[current_];
        if (phase_ == Phase::Begin) {
            phase_ = Phase::Seeking;
            stepStart_ = platform_.runtime->now();
            wallStart_ = clock_.now();
            // An empty lastId_ equals no object's id, so seek() starts steadySince_ afresh, and
            // time the match spent at rest during an earlier step does not count.
            lastId_.reset();
            lastScreen_ = 0;
            waitingFor_.clear();
            keysPressed_ = 0;
        }
        // A step that fails may still return true, so done_ is asked as well: a failed step must
        // not be logged as done or moved past.
        if (!advanceStep(step) || done_) break;
        log("script: step ", step.number, " (", describe(step), ") done at ",
            int(platform_.runtime->now()), " ms, after ",
            int(platform_.runtime->now() - stepStart_), " ms");
        ++current_;
        phase_ = Phase::Begin;
    }
    if (!done_ && current_ >= steps_.size()) finish(true);
    ownMs_ = clock_.now() - began;
    if (done_) return;
    const ScriptStep& step = steps_[current_];
    if (step.kind != ScriptStepKind::Wait) {
        platform_.runtime->requestFrame();
    } else if (!platform_.runtime->isPending(waitEnd_)) {
        // What is left of the wait on the app's clock: for a wait of 500 begun at 2000, a timer
        // set at 2100 runs 400 ms. A wall wait may have used up that time while the wall clock
        // still lags; left is then 0 or less, and timers of 0 ms keep asking for frames until the
        // wall clock has caught up.
        const double left = stepStart_ + step.ms - platform_.runtime->now();
        waitEnd_ = platform_.runtime->timerPerformWithDelay(
            std::max(0.0, left), [this](const TimerEvent&) { platform_.runtime->requestFrame(); });
    }
}

bool ScriptRunner::advanceStep(const ScriptStep& step) {
    Display& display = *platform_.display;
    const Touch& touch = *platform_.touch;
    const SceneManager& scenes = *platform_.scenes;
    const double now = platform_.runtime->now();
    const std::string quoted = "\"" + step.query.text + "\"";
    switch (step.kind) {
        case ScriptStepKind::Wait:
            return now - stepStart_ >= step.ms &&
                   (!step.wall || clock_.now() - wallStart_ >= step.ms);
        case ScriptStepKind::WaitFor:
            return seekText(step, false);
        case ScriptStepKind::Tap:
            return seekText(step, true);
        case ScriptStepKind::TapName:
            return seekNamed(step);
        case ScriptStepKind::TapAt:
            // Once the finger is down the screen is not asked about again: the press itself may
            // start a change, and the release must still follow.
            return phase_ == Phase::Holding || readyForFinger(step) ? tapPoint(step.at) : false;
        case ScriptStepKind::Drag:
            return phase_ == Phase::Dragging || readyForFinger(step) ? drag(step) : false;
        case ScriptStepKind::Key:
            return pressKey(step);
        case ScriptStepKind::Keys:
            return pressKeys(step);
        case ScriptStepKind::Wheel:
            return readyForFinger(step) ? turnWheel(step) : false;
        case ScriptStepKind::Expect:
            if (!findVisibleText(display, touch, step.query))
                fail("no visible text " + quoted + "; " + lookingAt());
            return true;
        case ScriptStepKind::ExpectNot:
            if (Text* t = findVisibleText(display, touch, {step.query.text, step.query.contains})) {
                const Point c = centre(t->contentBounds());
                fail(quoted + " is visible at [" + number(c.x) + ", " + number(c.y) + "]");
            }
            return true;
        // An open overlay stands for the scene shown, so the scene beneath it does not match until
        // the overlay is gone.
        case ScriptStepKind::ExpectScene: {
            const std::string shown =
                scenes.overlayName().empty() ? scenes.currentName() : scenes.overlayName();
            if (shown == step.value && !scenes.isTransitioning()) return true;
            if (timedOut(step))
                fail("the scene shown is \"" + shown + "\"" +
                     (scenes.isTransitioning() ? " (a transition still runs)" : "") + " after " +
                     number(step.timeout) + " ms");
            return false;
        }
        case ScriptStepKind::Screenshot:
        case ScriptStepKind::DumpTree:
            return capture(step);
        case ScriptStepKind::Notify:
            if (!host_.notify || !host_.notify(step.value)) fail("the notification was not taken");
            return true;
        case ScriptStepKind::FramesStart:
            if (!host_.observeFrames) {
                fail("this backend cannot measure frames");
                return true;
            }
            frames_.clear();
            host_.observeFrames([this](double frameMs) {
                // What the runner itself did in that step is not the app's frame.
                frames_.push_back(std::max(0.0, frameMs - ownMs_));
                // Spent once: a later frame on which onFrame() did no work must not have it taken
                // off again. A 9 ms frame with 2 ms of the runner's own is kept as 7.
                ownMs_ = 0;
            });
            ownMs_ = 0;
            return true;
        case ScriptStepKind::FramesStop:
            return stopFrames(step);
    }
    return true;
}

bool ScriptRunner::seekText(const ScriptStep& step, bool tapIt) {
    if (phase_ == Phase::Holding) return tapPoint(touchAt_);
    const Touch& touch = *platform_.touch;
    const std::string quoted = "\"" + step.query.text + "\"";
    Text* t = findVisibleText(*platform_.display, touch, step.query);
    if (!t) {
        const auto all = findVisibleTexts(*platform_.display, touch, step.query);
        // Tells too few matches from none: with index 3 and two matches, the failure says 2 are
        // visible, not 3.
        waitingFor_ = step.query.index > 1 && !all.empty()
                          ? std::to_string(all.size()) + " visible " + quoted + ", not " +
                                std::to_string(step.query.index)
                          : "no visible text " + quoted;
    }
    return seek(step, t, tapIt, quoted);
}

bool ScriptRunner::seekNamed(const ScriptStep& step) {
    if (phase_ == Phase::Holding) return tapPoint(touchAt_);
    const std::string& name = step.query.text;
    const std::string what = "the object named \"" + name + "\"";
    const auto all = findVisibleNamed(*platform_.display, *platform_.touch, name);
    // The script counts matches from 1 and the list from 0, so index 2 is all[1]. An index past
    // the end gives null instead of a read out of range.
    const auto i = static_cast<std::size_t>(step.query.index - 1);
    DisplayObject* found = i < all.size() ? all[i] : nullptr;
    if (!found) {
        const int onStage = countNamed(platform_.display->stage(), name);
        // Objects of that name on the stage that findVisibleNamed() did not return. With three on
        // the stage and none returned, the failure speaks of 3 hidden ones; with none on the stage
        // it says there is no such object.
        const int hidden = onStage - int(all.size());
        if (!all.empty())
            waitingFor_ = std::to_string(all.size()) + " visible objects named \"" + name +
                          "\", not " + std::to_string(step.query.index);
        else if (hidden > 0)
            waitingFor_ = what + " to show (" + std::to_string(hidden) +
                          " hidden, covered or off the screen)";
        else
            waitingFor_ = "no object named \"" + name + "\"";
    }
    return seek(step, found, true, what);
}

bool ScriptRunner::seek(const ScriptStep& step, DisplayObject* found, bool tapIt,
                        const std::string& what) {
    const Touch& touch = *platform_.touch;
    const SceneManager& scenes = *platform_.scenes;
    if (found) {
        const Bounds b = found->contentBounds();
        const double now = platform_.runtime->now();
        // Another object, or any change of its bounds, restarts the count. A text that last moved
        // at 400 ms is accepted from 500 on; a frame at 480 still waits.
        if (lastId_ != found->id() || lastBounds_ != b) steadySince_ = now;
        lastId_ = found->id();
        lastBounds_ = b;
        if (now - steadySince_ < kSteadyMs) {
            waitingFor_ = what + " to stop moving";
        } else if (tapIt && (scenes.isTransitioning() || touch.isBlocked())) {
            waitingFor_ = "the scene transition to end before tapping " + what;
        } else if (!tapIt) {
            return true;
        } else {
            touchAt_ = centre(b);
            return tapPoint(touchAt_);
        }
    } else {
        lastId_.reset();
    }
    // Every wait above ends up here, so a target that never rests times out like one that never
    // shows. The match is tried first: one that is ready on the very frame of the limit still gets
    // through. optional turns only this time-out into a pass.
    if (timedOut(step)) {
        if (step.optional) return true;
        fail("waited " + number(step.timeout) + " ms: " + waitingFor_ + "; " + lookingAt());
    }
    return false;
}

// Takes several frames: the first call presses and moves to Holding, later calls wait and then
// release. It returns true after a failure too, as the step is over.
bool ScriptRunner::tapPoint(Point p) {
    Touch& touch = *platform_.touch;
    const double now = platform_.runtime->now();
    if (phase_ != Phase::Holding) {
        const Display& d = *platform_.display;
        if (p.x < 0 || p.y < 0 || p.x > d.contentWidth() || p.y > d.contentHeight()) {
            fail("[" + number(p.x) + ", " + number(p.y) + "] is outside the device screen (" +
                 number(d.contentWidth()) + " x " + number(d.contentHeight()) + ")");
            return true;
        }
        touchAt_ = p;
        touch.inject(TouchPhase::Began, p.x, p.y);
        phase_ = Phase::Holding;
        fingerDown_ = now;
        return false;
    }
    // A finger down at 1000 stays down on frames at 1016 and 1033 and lifts on the first one from
    // 1050 on.
    if (now - fingerDown_ < kTapHoldMs) return false;
    touch.inject(TouchPhase::Ended, touchAt_.x, touchAt_.y);
    return true;
}

bool ScriptRunner::drag(const ScriptStep& step) {
    Touch& touch = *platform_.touch;
    const double now = platform_.runtime->now();
    if (phase_ != Phase::Dragging) {
        const Display& d = *platform_.display;
        // Both ends are checked before the finger goes down, so a bad end point cannot leave a
        // touch begun and not ended.
        for (Point p : {step.at, step.to}) {
            if (p.x < 0 || p.y < 0 || p.x > d.contentWidth() || p.y > d.contentHeight()) {
                fail("[" + number(p.x) + ", " + number(p.y) + "] is outside the device screen");
                return true;
            }
        }
        touch.inject(TouchPhase::Began, step.at.x, step.at.y);
        phase_ = Phase::Dragging;
        fingerDown_ = now;
        return false;
    }
    // The share of the way covered so far. Going from x 100 to 300 in 400 ms, the frame 100 ms in
    // has k 0.25 and moves to 150. With ms 0 the division is skipped, and the frame after the
    // press makes the whole move.
    const double k = step.ms > 0 ? std::min(1.0, (now - fingerDown_) / step.ms) : 1;
    touch.inject(TouchPhase::Moved, step.at.x + (step.to.x - step.at.x) * k,
                 step.at.y + (step.to.y - step.at.y) * k);
    if (k < 1) return false;
    touch.inject(TouchPhase::Ended, step.to.x, step.to.y);
    return true;
}

bool ScriptRunner::pressKey(const ScriptStep& step) {
    bool taken = false;
    if (host_.key) {
        taken = host_.key(step.value);
    } else {
        Touch& touch = *platform_.touch;
        taken = touch.injectKey(step.value, KeyPhase::Down);
        // The call stands before the || so that the key comes up even when the press was already
        // taken.
        taken = touch.injectKey(step.value, KeyPhase::Up) || taken;
    }
    // Nothing took the back key: on a phone that leaves the app.
    if (!taken && step.value == "back") {
        // Leaving the app is a proper end for the last step, but steps after it could not run.
        if (current_ + 1 < steps_.size())
            fail("nothing took the back key, so the app would close here");
        else
            finish(true);
    }
    return true;
}

void ScriptRunner::pressDesktopKey(const std::string& key, bool last) {
    Touch& touch = *platform_.touch;
    if (key == "Escape" || key == "Backspace") {
        const bool down = touch.injectKey("back", KeyPhase::Down);
        const bool up = touch.injectKey("back", KeyPhase::Up);
        // Escape is the phone's back key, which leaves the app when nothing takes it;
        // Backspace never does.
        if (!down && !up && key == "Escape") {
            if (!last)
                fail("nothing took Escape, so the app would close here");
            else
                finish(true);
        }
        return;
    }
    // Focus handling gets the key first; only an Enter it did not take goes on to the app as a
    // phone key.
    if (platform_.keyboard && platform_.keyboard->key(key)) return;
    // Enter without a focus is the phone's enter key.
    if (key == "Enter") {
        touch.injectKey("enter", KeyPhase::Down);
        touch.injectKey("enter", KeyPhase::Up);
    }
}

bool ScriptRunner::pressKeys(const ScriptStep& step) {
    // One key at a time, each once the screen is at rest, as a person looks before typing on.
    if (!readyForFinger(step)) return false;
    const bool last = current_ + 1 >= steps_.size() && keysPressed_ + 1 >= step.keys.size();
    pressDesktopKey(step.keys[keysPressed_++], last);
    // The next key waits for what this one did to come to rest.
    lastScreen_ = 0;
    // Restarting stepStart_ gives each key its own time limits, so a long list does not run out
    // halfway. The time logged for the step is therefore counted from its last key.
    steadySince_ = stepStart_ = platform_.runtime->now();
    return keysPressed_ >= step.keys.size();
}

bool ScriptRunner::turnWheel(const ScriptStep& step) {
    const Display& d = *platform_.display;
    const Point p = step.at;
    if (p.x < 0 || p.y < 0 || p.x > d.contentWidth() || p.y > d.contentHeight()) {
        fail("[" + number(p.x) + ", " + number(p.y) + "] is outside the device screen");
        return true;
    }
    // For a wheel step, to holds the distances across and down, not a second point.
    scrollAt(platform_, p.x, p.y, step.to.x, step.to.y);
    return true;
}

bool ScriptRunner::stopFrames(const ScriptStep& step) {
    // In steps from readScript() a stop comes only after a start, and a start without
    // observeFrames ends the run, so the function is present here.
    host_.observeFrames(nullptr);
    const FrameSummary summary = summarizeFrames(std::move(frames_));
    frames_.clear();
    if (host_.print) host_.print("frames: " + summary.line());
    if (!step.value.empty() && !Files::writeText(besideScript(step.value), summary.json()))
        fail("cannot write " + besideScript(step.value).string());
    return true;
}

// Has to be asked on each frame while a step waits, since the comparison with the last signature
// is what moves steadySince_ on. A screen that never rests, in a step begun at 1000, is let
// through at 3000.
bool ScriptRunner::settled() {
    const double now = platform_.runtime->now();
    const std::uint64_t screen = screenSignature(*platform_.display);
    if (screen != lastScreen_ || platform_.scenes->isTransitioning()) steadySince_ = now;
    lastScreen_ = screen;
    return now - steadySince_ >= kSteadyMs || now - stepStart_ >= kSettleMs;
}

bool ScriptRunner::readyForFinger(const ScriptStep& step) {
    // The step's timeout covers the transition and blocked touches only; the wait for rest after
    // them has its own limit in settled().
    if (platform_.scenes->isTransitioning() || platform_.touch->isBlocked()) {
        if (timedOut(step))
            fail("waited " + number(step.timeout) + " ms for the scene transition to end; " +
                 lookingAt());
        return false;
    }
    return settled();
}

bool ScriptRunner::capture(const ScriptStep& step) {
    if (!settled()) return false;
    const auto& write = step.kind == ScriptStepKind::Screenshot ? host_.screenshot : host_.dumpTree;
    if (!write || !write(besideScript(step.value)))
        fail("cannot write " + besideScript(step.value).string());
    return true;
}

bool ScriptRunner::timedOut(const ScriptStep& step) const {
    return platform_.runtime->now() - stepStart_ >= step.timeout;
}

std::filesystem::path ScriptRunner::besideScript(const std::string& file) const {
    const std::filesystem::path given(file);
    const std::filesystem::path p = given.is_absolute() ? given : scriptFile_.parent_path() / given;
    // "shots/home.png" makes shots/ when it is not there yet.
    std::error_code ec;
    // A folder that cannot be made is not reported here; the write that follows then fails, and
    // its message names the path.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    return p;
}

std::string ScriptRunner::lookingAt() const {
    const SceneManager& scenes = *platform_.scenes;
    std::string s =
        "the screen shows " + (scenes.overlayName().empty()
                                   ? scenes.currentName()
                                   : scenes.overlayName() + " over " + scenes.currentName());
    const auto texts = findVisibleTexts(*platform_.display, *platform_.touch, {"", true});
    for (std::size_t i = 0; i < texts.size() && i < kTextsInFailure; ++i)
        s += (i ? ", \"" : ": \"") + excerpt(texts[i]->text()) + "\"";
    if (texts.size() > kTextsInFailure) s += " …";
    return s;
}

void ScriptRunner::finish(bool passed, const std::string& why) {
    if (done_) return;
    // Set before the callbacks below, so a further finish() or fail() from the same step returns
    // at the top and the first result stands.
    done_ = true;
    if (host_.observeFrames) host_.observeFrames(nullptr);
    ScriptOutcome outcome;
    outcome.passed = passed;
    if (!passed) {
        const ScriptStep& step = steps_[std::min(current_, steps_.size() - 1)];
        outcome.step = step.number;
        outcome.message =
            "step " + std::to_string(step.number) + " (" + describe(step) + "): " + why;
        outcome.screenshotWritten =
            host_.screenshot && host_.screenshot(failureScreenshot(scriptFile_));
    }
    if (onDone_) onDone_(outcome);
}

}  // namespace plat

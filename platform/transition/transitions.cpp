/*
 * Moves object properties towards goals over time. to() stores a tween with its goals only;
 * onFrame() reads the start values once the delay has passed, writes the values in between and
 * retires the tween at its end. from() sets the object first and then relies on to(). Tweens are
 * visited in order of creation, so when two drive the same property the newer one writes last.
 * After each pass askForFrames() arranges the next one.
 */
#include "platform/transition/transitions.h"

#include <cmath>
#include <limits>

#include "platform/display/display.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

std::vector<std::pair<Property, double>> goalsOf(const TweenProps& p) {
    std::vector<std::pair<Property, double>> out;
    auto add = [&](Property prop, const std::optional<double>& v) {
        // Unset and non-finite goals are left out. A tween left with none still runs for its time
        // and calls onComplete.
        if (v && std::isfinite(*v)) out.emplace_back(prop, *v);
    };
    add(Property::X, p.x);
    add(Property::Y, p.y);
    add(Property::Width, p.width);
    add(Property::Height, p.height);
    add(Property::XScale, p.xScale);
    add(Property::YScale, p.yScale);
    add(Property::Alpha, p.alpha);
    add(Property::Rotation, p.rotation);
    return out;
}

}  // namespace

Transitions::Transitions(Runtime& runtime, Display& display)
    : runtime_(runtime), display_(display) {
    frameListener_ = runtime_.addFrameListener([this](const FrameEvent& e) { onFrame(e.time); },
                                               Runtime::FrameDemand::OnRequest);
    removalListener_ = display_.addRemovalListener([this](DisplayObject& obj) { drop(obj); });
}

Transitions::~Transitions() {
    // The timer and both listeners capture this, so they must be gone before the object is.
    if (wake_.valid()) runtime_.cancel(wake_);
    runtime_.removeFrameListener(frameListener_);
    display_.removeRemovalListener(removalListener_);
}

TransitionHandle Transitions::to(DisplayObject* obj, const TweenProps& props,
                                 TweenOptions options) {
    if (!obj || obj->isRemoved()) {
        log("transition: no object to animate; ignored");
        return {};
    }
    Tween t;
    t.target = WeakRef<DisplayObject>(obj);
    // Kept for comparing addresses in drop() and cancelAll(); access goes through the weak
    // reference.
    t.object = obj;
    t.goals = goalsOf(props);
    // A negative or non-finite duration counts as 0, which finishes the tween on the first frame
    // it is due.
    if (!std::isfinite(options.time) || options.time < 0) options.time = 0;
    if (!std::isfinite(options.delay) || options.delay < 0) options.delay = 0;
    t.startTime = runtime_.now() + options.delay;
    t.options = std::move(options);
    const std::uint64_t id = nextId_++;
    tweens_.emplace(id, std::move(t));
    runtime_.requestFrame();
    return TransitionHandle{id};
}

TransitionHandle Transitions::from(DisplayObject* obj, const TweenProps& props,
                                   TweenOptions options) {
    if (!obj || obj->isRemoved()) {
        log("transition: no object to animate; ignored");
        return {};
    }
    // Jump to the given values; the current ones become the goals.
    TweenProps back;
    for (const auto& [prop, value] : goalsOf(props)) {
        // Read before the set() below overwrites it. With alpha at 1 and 0 given, the object jumps
        // to 0 and the goal becomes 1. The jump is immediate even when there is a delay.
        const double current = obj->get(prop);
        switch (prop) {
            case Property::X:
                back.x = current;
                break;
            case Property::Y:
                back.y = current;
                break;
            case Property::Width:
                back.width = current;
                break;
            case Property::Height:
                back.height = current;
                break;
            case Property::XScale:
                back.xScale = current;
                break;
            case Property::YScale:
                back.yScale = current;
                break;
            case Property::Alpha:
                back.alpha = current;
                break;
            case Property::Rotation:
                back.rotation = current;
                break;
        }
        obj->set(prop, value);
    }
    return to(obj, back, std::move(options));
}

bool Transitions::cancel(TransitionHandle handle) {
    auto it = tweens_.find(handle.id);
    if (it == tweens_.end()) {
        // An empty handle returns false without a log entry.
        if (handle.valid())
            log("transition: cancel of transition ", handle.id, " that already ended");
        return false;
    }
    // Moved out and erased before onCancel runs, so the callback sees the tween as stopped and may
    // start or cancel others.
    Tween t = std::move(it->second);
    tweens_.erase(it);
    if (t.options.onCancel) t.options.onCancel(t.target.get());
    return true;
}

int Transitions::cancelAll(DisplayObject* obj) {
    // cancel() changes the map, so the ids are gathered first. A tween that an earlier onCancel
    // already stopped is not counted.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, t] : tweens_) {
        if (t.object == obj) ids.push_back(id);
    }
    int n = 0;
    for (auto id : ids) n += cancel(TransitionHandle{id}) ? 1 : 0;
    return n;
}

bool Transitions::isRunning(TransitionHandle handle) const {
    return tweens_.count(handle.id) != 0;
}

void Transitions::drop(DisplayObject& obj) {
    std::erase_if(tweens_, [&obj](const auto& kv) { return kv.second.object == &obj; });
}

void Transitions::onFrame(double time) {
    // Callbacks may start or cancel tweens; visit the ids present now.
    std::vector<std::uint64_t> ids;
    ids.reserve(tweens_.size());
    for (const auto& [id, t] : tweens_) ids.push_back(id);
    for (auto id : ids) {
        auto it = tweens_.find(id);
        // A callback earlier in this pass may have ended this tween.
        if (it == tweens_.end()) continue;
        Tween& t = it->second;
        DisplayObject* obj = t.target.get();
        if (!obj) {
            tweens_.erase(it);
            continue;
        }
        if (time < t.startTime) continue;
        if (!t.started) {
            t.started = true;
            // Read now rather than in to(), so changes made during the delay, by another tween for
            // example, are the starting point.
            for (const auto& [prop, goal] : t.goals)
                t.tracks.push_back({prop, obj->get(prop), goal});
        }
        const double elapsed = time - t.startTime;
        const bool done = elapsed >= t.options.time;
        // Testing done first avoids dividing by a time of 0. From 0 to 100 over 400 ms, a linear
        // tween at 100 ms has k = 0.25 and writes 25.
        const double k = done ? 1 : ease(t.options.easing, elapsed / t.options.time);
        for (const Track& tr : t.tracks)
            obj->set(tr.property, done ? tr.to : tr.from + (tr.to - tr.from) * k);
        if (done) {
            // t dies with the erase, so the callback is moved out first. By the time it runs the
            // tween no longer counts as running.
            auto onComplete = std::move(t.options.onComplete);
            tweens_.erase(it);
            if (onComplete) onComplete(obj);
        }
    }
    // Runs after the callbacks so that tweens they started are taken into account.
    askForFrames();
}

void Transitions::askForFrames() {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& [id, t] : tweens_) {
        const DisplayObject* obj = t.target.get();
        if (obj && obj->canBeSeen()) {
            runtime_.requestFrame();
            return;
        }
        // A hidden tween made at 1000 ms with delay 200 and time 500 asks for 1200 first and, once
        // started, for 1700. The earliest such moment among all tweens wins.
        next = std::min(next, t.started ? t.startTime + t.options.time : t.startTime);
    }
    // Nothing to wait for without tweens, and a pending timer for the same moment is kept instead
    // of being replaced.
    if (!std::isfinite(next) || (wake_.valid() && runtime_.isPending(wake_) && wakeAt_ == next))
        return;
    if (wake_.valid()) runtime_.cancel(wake_);
    wakeAt_ = next;
    wake_ = runtime_.timerPerformWithDelay(next - runtime_.now(),
                                           [this](const TimerEvent&) { wake_ = {}; });
}

}  // namespace plat

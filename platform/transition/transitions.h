#pragma once
// Tweens of display object properties, stepped on every frame of the Runtime.
//
//   transitions.to(obj, {.alpha = 0}, {.time = 400, .easing = Easing::OutExpo,
//                                      .onComplete = [](DisplayObject*) {...}});
//
// A tween starts after its delay from the values the object has then, and reaches the
// target exactly on the first frame at or after start + delay + time, when onComplete
// runs (once). from() jumps to the given values and tweens back to the current ones.
// cancel() runs onCancel; removing an object drops its tweens without calling either.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/display/display-object.h"
#include "platform/display/weak-ref.h"
#include "platform/runtime/timer.h"
#include "platform/transition/easing.h"

namespace plat {

class Runtime;
class Display;

struct TweenProps {
    std::optional<double> x = {}, y = {}, width = {}, height = {};
    std::optional<double> xScale = {}, yScale = {}, alpha = {}, rotation = {};
};

struct TweenOptions {
    double time = 500;  // ms
    double delay = 0;   // ms
    Easing easing = Easing::Linear;
    std::function<void(DisplayObject*)> onComplete = {};
    std::function<void(DisplayObject*)> onCancel = {};
};

struct TransitionHandle {
    std::uint64_t id = 0;
    bool valid() const { return id != 0; }
    friend bool operator==(TransitionHandle, TransitionHandle) = default;
};

class Transitions {
public:
    Transitions(Runtime& runtime, Display& display);
    ~Transitions();
    Transitions(const Transitions&) = delete;
    Transitions& operator=(const Transitions&) = delete;

    // A null or removed object gives an empty handle (logged).
    TransitionHandle to(DisplayObject* obj, const TweenProps& props, TweenOptions options = {});
    TransitionHandle from(DisplayObject* obj, const TweenProps& props, TweenOptions options = {});
    // True when it stopped a running tween; harmless on a finished or empty handle.
    bool cancel(TransitionHandle handle);
    // Cancels every tween of obj (running onCancel); returns how many.
    int cancelAll(DisplayObject* obj);
    bool isRunning(TransitionHandle handle) const;
    std::size_t count() const { return tweens_.size(); }

private:
    struct Track {
        Property property;
        double from = 0, to = 0;
    };
    struct Tween {
        WeakRef<DisplayObject> target;
        DisplayObject* object = nullptr;  // for matching removals
        std::vector<std::pair<Property, double>> goals;
        std::vector<Track> tracks;  // filled when the delay has passed
        bool started = false;
        double startTime = 0;  // when the delay ends
        TweenOptions options;
    };

    void onFrame(double time);
    // Frames while a tween can be seen; otherwise a timer for when the next one starts
    // or ends, so that tweens of hidden objects cost no frames.
    void askForFrames();
    void drop(DisplayObject& obj);

    Runtime& runtime_;
    Display& display_;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, Tween> tweens_;
    std::uint64_t frameListener_ = 0;
    std::uint64_t removalListener_ = 0;
    TimerHandle wake_;
    double wakeAt_ = 0;
};

}  // namespace plat

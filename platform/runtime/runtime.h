#pragma once
// The UI thread's clock, timers, frame loop and queue of work.
//
// Everything the app does runs inside step(): queued work first, then timers and
// frames in time order (a timer due at the same time as a frame runs before it).
// During a timer or frame callback now() is that event's exact time, so timers fire
// "at" their scheduled times even when the backend steps late. Frames fall on the
// 60 Hz grid (frame k at k * 1000 / 60 ms); a late real step runs only the last
// missed frame, while advance() on virtual time visits every frame.
//
// Frames run only when something wants them: a listener added for every frame, or a
// request (requestFrame, or any timer, posted work or input, which may change what is
// shown). With nothing due the loop sleeps: nextDueTime() is infinite. Whatever is
// scheduled from outside a step (a timer, a frame listener, a frame request) wakes it.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/runtime/timer.h"

namespace plat {

class Runtime {
public:
    static constexpr double kFrameRate = 60;
    static constexpr double kFrameMs = 1000.0 / kFrameRate;
    static constexpr int kForever = 0;  // iterations: 0 or any negative value repeats forever

    // Virtual time starting at 0 (tests, the harness).
    Runtime();
    // Real time read from `clock`, which must outlive the Runtime.
    explicit Runtime(const Clock& clock);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    bool isVirtual() const { return clock_ == nullptr; }

    // Milliseconds: the current event's time inside callbacks, else the clock.
    double now() const;

    // Runs fn after delayMs (negative counts as 0), `iterations` times, delayMs apart.
    // Repeating timers wait at least 1 ms between firings.
    TimerHandle timerPerformWithDelay(double delayMs, std::function<void(const TimerEvent&)> fn,
                                      int iterations = 1);
    // Returns true when it stopped a pending timer; false (and harmless) otherwise.
    bool cancel(TimerHandle handle);
    bool isPending(TimerHandle handle) const;

    using FrameListenerId = std::uint64_t;
    // EveryFrame keeps frames coming while the listener is there; OnRequest listeners
    // run on the frames that happen anyway (they ask with requestFrame when they need one).
    enum class FrameDemand { EveryFrame, OnRequest };
    FrameListenerId addFrameListener(std::function<void(const FrameEvent&)> fn,
                                     FrameDemand demand = FrameDemand::EveryFrame);
    void removeFrameListener(FrameListenerId id);
    // The next frame on the grid runs (once); call again from it for another. Asked
    // outside a step, it wakes the backend as post does.
    void requestFrame();
    bool wantsFrame() const { return frameRequested_ || everyFrameListeners_ > 0; }

    // Work that can wait for the time between frames (what is about to be needed): it
    // does one piece, if it has one, and answers whether it did. The backend runs pieces
    // while its idle time lasts. Held weakly: the work ends when its owner lets it go,
    // whichever of the two goes first.
    using IdleWork = std::function<bool()>;
    void addIdleWork(const std::shared_ptr<IdleWork>& work);
    // One piece of the first idle work that has one; false when none had.
    bool runIdlePiece();

    // Thread-safe: queue work for the UI thread; it runs at the next step.
    void post(std::function<void()> fn);
    // onWake runs on the posting thread after each post, so the backend can schedule a
    // step. Once setOnWake returns, the previous function is not running and never runs
    // again, so its owner may go away.
    void setOnWake(std::function<void()> onWake);

    // Run everything due up to time nowMs (queued work, timers, frames).
    void step(double nowMs);
    // Virtual time: move forward by ms, stepping frame by frame. Also drains queued work.
    void advance(double ms);
    // Time of the next timer or wanted frame, for a backend that sleeps until then;
    // infinity when nothing is due.
    double nextDueTime() const;
    // Frames run so far (a sleeping loop does not count).
    std::uint64_t framesRun() const { return framesRun_; }

private:
    struct Timer {
        std::function<void(const TimerEvent&)> fn;
        double delay = 0;
        double due = 0;
        int remaining = 0;  // <= 0: forever
        int count = 0;
        std::uint64_t order = 0;  // ties fire in scheduling order
    };

    void wakeOutsideStep();
    void drainPosted(double time);
    void fireTimer(std::uint64_t id);
    void runFrame(double time);
    std::uint64_t nextDueTimer(double limit) const;
    void skipFramesUpTo(double time);

    const Clock* clock_ = nullptr;
    double now_ = 0;        // time reached by the last step
    double eventTime_ = 0;  // time of the event being run
    bool inEvent_ = false;
    bool inStep_ = false;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
    std::map<std::uint64_t, Timer> timers_;
    std::uint64_t frameIndex_ = 1;  // next frame to run
    struct FrameListener {
        std::function<void(const FrameEvent&)> fn;
        FrameDemand demand;
    };
    std::map<FrameListenerId, FrameListener> frameListeners_;
    int everyFrameListeners_ = 0;
    bool frameRequested_ = false;
    std::uint64_t framesRun_ = 0;
    std::vector<std::weak_ptr<IdleWork>> idleWork_;

    std::mutex postMutex_;
    std::deque<std::function<void()>> posted_;
    std::mutex wakeMutex_;
    std::function<void()> onWake_;
};

}  // namespace plat

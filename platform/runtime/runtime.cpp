#include "platform/runtime/runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/runtime/log.h"

namespace plat {
namespace {
constexpr double kMinRepeatMs = 1;

double frameTime(std::uint64_t k) {
    return static_cast<double>(k) * 1000.0 / Runtime::kFrameRate;
}
}  // namespace

Runtime::Runtime() = default;

Runtime::Runtime(const Clock& clock) : clock_(&clock), now_(clock.now()) {
    // Frames keep to the 60 Hz grid from the clock's origin.
    frameIndex_ = static_cast<std::uint64_t>(std::floor(now_ / kFrameMs)) + 1;
}

double Runtime::now() const {
    if (inEvent_) return eventTime_;
    if (clock_) return std::max(now_, clock_->now());
    return now_;
}

TimerHandle Runtime::timerPerformWithDelay(double delayMs,
                                           std::function<void(const TimerEvent&)> fn,
                                           int iterations) {
    if (!fn) {
        log("timer: no function given; nothing scheduled");
        return {};
    }
    if (!std::isfinite(delayMs) || delayMs < 0) delayMs = 0;
    Timer t;
    t.fn = std::move(fn);
    t.delay = delayMs;
    t.due = now() + delayMs;
    t.remaining = iterations <= 0 ? 0 : iterations;
    t.order = nextOrder_++;
    const std::uint64_t id = nextId_++;
    timers_.emplace(id, std::move(t));
    wakeOutsideStep();
    return TimerHandle{id};
}

bool Runtime::cancel(TimerHandle handle) {
    if (timers_.erase(handle.id) != 0) return true;
    if (handle.valid()) log("timer: cancel of timer ", handle.id, " that already ended");
    return false;
}

bool Runtime::isPending(TimerHandle handle) const {
    return timers_.count(handle.id) != 0;
}

Runtime::FrameListenerId Runtime::addFrameListener(std::function<void(const FrameEvent&)> fn,
                                                   FrameDemand demand) {
    const FrameListenerId id = nextId_++;
    frameListeners_.emplace(id, FrameListener{std::move(fn), demand});
    if (demand == FrameDemand::EveryFrame) {
        ++everyFrameListeners_;
        wakeOutsideStep();
    }
    return id;
}

void Runtime::removeFrameListener(FrameListenerId id) {
    auto it = frameListeners_.find(id);
    if (it == frameListeners_.end()) return;
    if (it->second.demand == FrameDemand::EveryFrame) --everyFrameListeners_;
    frameListeners_.erase(it);
}

void Runtime::addIdleWork(const std::shared_ptr<IdleWork>& work) {
    idleWork_.push_back(work);
}

bool Runtime::runIdlePiece() {
    std::erase_if(idleWork_, [](const std::weak_ptr<IdleWork>& w) { return w.expired(); });
    // A piece may add idle work or let some go, its own included: each runs from a copy.
    std::vector<std::shared_ptr<IdleWork>> live;
    live.reserve(idleWork_.size());
    for (const auto& w : idleWork_)
        if (auto work = w.lock()) live.push_back(std::move(work));
    for (const auto& work : live)
        if ((*work)()) return true;
    return false;
}

void Runtime::requestFrame() {
    if (frameRequested_) return;
    frameRequested_ = true;
    wakeOutsideStep();
}

void Runtime::wakeOutsideStep() {
    // Asked from outside a step (input, a notification, a test or tool driving the app):
    // a sleeping backend has no step coming that would see it, so it must be woken.
    if (inStep_) return;
    std::lock_guard lock(wakeMutex_);
    if (onWake_) onWake_();
}

void Runtime::post(std::function<void()> fn) {
    {
        std::lock_guard lock(postMutex_);
        posted_.push_back(std::move(fn));
    }
    // Called under the lock: a backend clearing it must not race a call in flight.
    std::lock_guard lock(wakeMutex_);
    if (onWake_) onWake_();
}

void Runtime::setOnWake(std::function<void()> onWake) {
    std::function<void()> old;
    {
        std::lock_guard lock(wakeMutex_);
        old.swap(onWake_);
        onWake_ = std::move(onWake);
    }
    // The old function (and what it holds) goes outside the lock.
}

void Runtime::drainPosted(double time) {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(postMutex_);
        batch.swap(posted_);
    }
    // Work posted while this batch runs waits for the next drain, so a chain cannot starve frames.
    // Whatever the work changes is shown on the next frame.
    if (!batch.empty()) frameRequested_ = true;
    for (auto& fn : batch) {
        if (!fn) continue;
        eventTime_ = time;
        inEvent_ = true;
        fn();
        inEvent_ = false;
    }
}

std::uint64_t Runtime::nextDueTimer(double limit) const {
    std::uint64_t best = 0;
    const Timer* bestTimer = nullptr;
    for (const auto& [id, t] : timers_) {
        if (t.due > limit) continue;
        if (!bestTimer || t.due < bestTimer->due ||
            (t.due == bestTimer->due && t.order < bestTimer->order)) {
            best = id;
            bestTimer = &t;
        }
    }
    return best;
}

void Runtime::fireTimer(std::uint64_t id) {
    auto it = timers_.find(id);
    Timer& t = it->second;
    TimerEvent event{TimerHandle{id}, ++t.count, t.due};
    const bool last = t.remaining > 0 && t.count >= t.remaining;
    // The function may cancel this timer or add others, so run a copy and look it up again.
    auto fn = t.fn;
    if (last) {
        timers_.erase(it);
    } else {
        t.due += std::max(t.delay, kMinRepeatMs);
        t.order = nextOrder_++;
    }
    frameRequested_ = true;
    eventTime_ = event.time;
    inEvent_ = true;
    fn(event);
    inEvent_ = false;
}

void Runtime::runFrame(double time) {
    FrameEvent event{frameIndex_, time};
    ++frameIndex_;
    ++framesRun_;
    frameRequested_ = false;
    eventTime_ = time;
    inEvent_ = true;
    // Listeners may add or remove listeners; visit the ids present at the start.
    std::vector<FrameListenerId> ids;
    ids.reserve(frameListeners_.size());
    for (const auto& [id, fn] : frameListeners_) ids.push_back(id);
    for (FrameListenerId id : ids) {
        auto it = frameListeners_.find(id);
        if (it == frameListeners_.end()) continue;
        auto fn = it->second.fn;
        fn(event);
    }
    inEvent_ = false;
}

void Runtime::step(double nowMs) {
    if (nowMs < now_) nowMs = now_;
    inStep_ = true;
    // Queued work arrives at the step's time; after a timer or frame, at that event's.
    drainPosted(nowMs);
    for (;;) {
        const std::uint64_t timer = nextDueTimer(nowMs);
        const double frameDue = frameTime(frameIndex_);
        const bool frameReady = frameDue <= nowMs && wantsFrame();
        if (timer && (!frameReady || timers_.at(timer).due <= frameDue)) {
            fireTimer(timer);
        } else if (frameReady) {
            // A late step skips to the last frame it owes before the next timer (which
            // goes first on a tie).
            auto last = static_cast<std::uint64_t>(std::floor(nowMs * kFrameRate / 1000.0)) + 1;
            while (frameTime(last) > nowMs || (timer && frameTime(last) >= timers_.at(timer).due))
                --last;
            frameIndex_ = std::max(frameIndex_, last);
            runFrame(frameTime(frameIndex_));
        } else {
            break;
        }
        drainPosted(eventTime_);
    }
    skipFramesUpTo(nowMs);
    now_ = nowMs;
    inStep_ = false;
}

void Runtime::skipFramesUpTo(double time) {
    // Frames nobody wanted are not owed: the next one is the first on the grid after time.
    if (frameTime(frameIndex_) > time) return;
    frameIndex_ = std::max(frameIndex_, static_cast<std::uint64_t>(std::floor(time / kFrameMs)));
    while (frameTime(frameIndex_) <= time) ++frameIndex_;
}

void Runtime::advance(double ms) {
    if (!isVirtual()) {
        log("runtime: advance() needs virtual time; ignored");
        return;
    }
    const double target = now_ + std::max(0.0, ms);
    // Visit every frame boundary so each frame runs at its own time.
    while (frameTime(frameIndex_) <= target) step(frameTime(frameIndex_));
    step(target);
}

double Runtime::nextDueTime() const {
    double due = wantsFrame() ? frameTime(frameIndex_) : std::numeric_limits<double>::infinity();
    for (const auto& [id, t] : timers_) due = std::min(due, t.due);
    return due;
}

}  // namespace plat

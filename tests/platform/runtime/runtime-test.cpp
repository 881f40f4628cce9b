#include "platform/runtime/runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace plat {
namespace {

struct Fired {
    std::string name;
    double time;
    int count;
    friend bool operator==(const Fired&, const Fired&) = default;
};

TEST(Runtime, TimersFireInTimeOrderAtTheirExactTimes) {
    Runtime rt;
    std::vector<Fired> log;
    auto record = [&](std::string name) {
        return [&log, name](const TimerEvent& e) { log.push_back({name, e.time, e.count}); };
    };
    rt.timerPerformWithDelay(25, record("b"));
    rt.timerPerformWithDelay(10, record("a"));
    rt.timerPerformWithDelay(25, record("c"));  // same time as "b": scheduling order
    rt.timerPerformWithDelay(7, record("r"), 3);
    rt.advance(100);
    const std::vector<Fired> want = {{"r", 7, 1},  {"a", 10, 1}, {"r", 14, 2},
                                     {"r", 21, 3}, {"b", 25, 1}, {"c", 25, 1}};
    EXPECT_EQ(log, want);
}

TEST(Runtime, NowIsTheEventTimeInsideCallbacks) {
    Runtime rt;
    double seen = -1;
    rt.timerPerformWithDelay(10, [&](const TimerEvent&) { seen = rt.now(); });
    rt.advance(50);
    EXPECT_EQ(seen, 10);
    EXPECT_EQ(rt.now(), 50);
}

TEST(Runtime, IterationsTable) {
    struct Case {
        int iterations;
        double advanceMs;
        int expectedFirings;
    };
    const Case cases[] = {{1, 100, 1}, {3, 100, 3}, {0, 100, 10}, {-1, 95, 9}};
    for (const Case& c : cases) {
        Runtime rt;
        int firings = 0;
        rt.timerPerformWithDelay(
            10, [&](const TimerEvent&) { ++firings; }, c.iterations);
        rt.advance(c.advanceMs);
        EXPECT_EQ(firings, c.expectedFirings) << "iterations " << c.iterations;
    }
}

TEST(Runtime, CancelStopsAndIsHarmlessTwiceOrAfterFiring) {
    Runtime rt;
    int firings = 0;
    TimerHandle repeating;
    repeating = rt.timerPerformWithDelay(
        10,
        [&](const TimerEvent& e) {
            ++firings;
            if (e.count == 2) rt.cancel(e.source);  // cancelling itself from inside
        },
        0);
    TimerHandle once = rt.timerPerformWithDelay(5, [&](const TimerEvent&) {});
    rt.advance(100);
    EXPECT_EQ(firings, 2);
    EXPECT_FALSE(rt.cancel(repeating));
    EXPECT_FALSE(rt.cancel(once));
    EXPECT_FALSE(rt.cancel(TimerHandle{}));
    TimerHandle later = rt.timerPerformWithDelay(10, [&](const TimerEvent&) { ++firings; });
    EXPECT_TRUE(rt.cancel(later));
    EXPECT_FALSE(rt.cancel(later));
    rt.advance(100);
    EXPECT_EQ(firings, 2);
}

TEST(Runtime, TimerScheduledFromCallbackUsesEventTime) {
    Runtime rt;
    std::vector<double> times;
    rt.timerPerformWithDelay(10, [&](const TimerEvent&) {
        rt.timerPerformWithDelay(10, [&](const TimerEvent& e) { times.push_back(e.time); });
    });
    // One big late step still fires the chained timer at 20, not at the step's time.
    rt.step(500);
    EXPECT_EQ(times, std::vector<double>{20});
}

TEST(Runtime, FramesRunOnTheSixtyHertzGridOneByOne) {
    Runtime rt;
    std::vector<double> frames;
    auto id = rt.addFrameListener([&](const FrameEvent& e) { frames.push_back(e.time); });
    rt.advance(50);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_DOUBLE_EQ(frames[0], 1000.0 / 60);
    EXPECT_DOUBLE_EQ(frames[2], 50);
    rt.removeFrameListener(id);
    rt.advance(50);
    EXPECT_EQ(frames.size(), 3u);
}

TEST(Runtime, FramesOnRequestRunOnlyWhenSomethingAsks) {
    Runtime rt;
    std::vector<double> frames;
    bool again = false;
    rt.addFrameListener(
        [&](const FrameEvent& e) {
            frames.push_back(e.time);
            if (again) rt.requestFrame();
        },
        Runtime::FrameDemand::OnRequest);
    rt.advance(100);
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(std::isinf(rt.nextDueTime()));  // nothing due: the loop may sleep

    // A timer's work shows on the next frame on the grid, and only that one.
    rt.timerPerformWithDelay(40, [](const TimerEvent&) {});
    EXPECT_DOUBLE_EQ(rt.nextDueTime(), 140);
    rt.advance(100);
    EXPECT_EQ(frames, std::vector<double>{150});
    rt.post([] {});
    rt.advance(50);
    EXPECT_EQ(frames.size(), 2u);

    again = true;  // a listener that keeps asking gets every frame
    rt.requestFrame();
    rt.advance(50);
    EXPECT_EQ(frames.size(), 5u);
    again = false;
    rt.advance(50);
    EXPECT_EQ(frames.size(), 6u);
    EXPECT_FALSE(rt.wantsFrame());
}

// Idle work runs a piece at a time, the first work with one left first; a work its owner
// let go of ends, also when that happens inside a piece.
TEST(Runtime, IdleWorkRunsOnePieceAtATime) {
    Runtime rt;
    std::vector<std::string> ran;
    int aLeft = 2, bLeft = 1;
    auto a = std::make_shared<Runtime::IdleWork>([&] {
        if (aLeft == 0) return false;
        ran.push_back("a" + std::to_string(aLeft--));
        return true;
    });
    auto b = std::make_shared<Runtime::IdleWork>([&] {
        if (bLeft == 0) return false;
        ran.push_back("b" + std::to_string(bLeft--));
        a.reset();
        return true;
    });
    rt.addIdleWork(a);
    rt.addIdleWork(b);
    EXPECT_TRUE(rt.runIdlePiece());
    EXPECT_EQ(ran, std::vector<std::string>{"a2"});
    while (rt.runIdlePiece()) {
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"a2", "a1", "b1"}));
    aLeft = bLeft = 5;
    b.reset();  // both let go
    EXPECT_FALSE(rt.runIdlePiece());
    EXPECT_FALSE(rt.wantsFrame());  // idle work asks for no frame
}

TEST(Runtime, LateRealStepRunsOnlyTheLastFrame) {
    struct ManualClock : Clock {
        double t = 0;
        double now() const override { return t; }
    } clock;
    Runtime rt(clock);
    int frames = 0;
    rt.addFrameListener([&](const FrameEvent&) { ++frames; });
    std::vector<std::string> order;
    rt.addFrameListener(
        [&](const FrameEvent& e) { order.push_back("frame " + std::to_string(int(e.time))); });
    rt.timerPerformWithDelay(100, [&](const TimerEvent&) { order.push_back("timer"); });
    clock.t = 500;
    rt.step(clock.now());
    // One frame owed before the timer, one after it; a frame due with the timer follows it.
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(order, (std::vector<std::string>{"frame 83", "timer", "frame 500"}));
}

TEST(Runtime, PostedWorkFromAnotherThreadRunsOnStepAndWakes) {
    Runtime rt;
    std::atomic<int> wakes = 0;
    rt.setOnWake([&] { ++wakes; });
    int ran = 0;
    std::thread worker([&] { rt.post([&] { ++ran; }); });
    worker.join();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(wakes, 1);
    rt.advance(0);
    EXPECT_EQ(ran, 1);
}

TEST(Runtime, ClearingTheWakeWaitsForACallInFlightAndStopsLaterOnes) {
    // A backend clears its wake as it goes away while workers may still be posting.
    Runtime rt;
    std::atomic<bool> entered = false, cleared = false, ranAfterClear = false;
    std::atomic<int> calls = 0;
    rt.setOnWake([&] {
        ++calls;
        entered = true;
        // Holds the call open long enough for the clear below to overtake it if it can.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (cleared) ranAfterClear = true;
    });
    std::thread worker([&] { rt.post([] {}); });
    while (!entered) std::this_thread::yield();
    rt.setOnWake(nullptr);
    cleared = true;
    worker.join();
    rt.post([] {});
    EXPECT_FALSE(ranAfterClear);
    EXPECT_EQ(calls, 1);
}

TEST(Runtime, PostedWorkRunsAtTheStepsTime) {
    Runtime rt;
    rt.advance(30);
    std::vector<double> seen;
    rt.post([&] {
        seen.push_back(rt.now());
        rt.timerPerformWithDelay(10, [&](const TimerEvent& e) { seen.push_back(e.time); });
    });
    rt.step(100);
    EXPECT_EQ(seen, (std::vector<double>{100}));
    rt.advance(20);
    // The timer counts from the step that ran the work, not from the earlier one at 30.
    EXPECT_EQ(seen, (std::vector<double>{100, 110}));
}

TEST(Runtime, WorkPostedByWorkWaitsForTheNextDrain) {
    Runtime rt;
    std::vector<int> order;
    rt.post([&] {
        order.push_back(1);
        rt.post([&] { order.push_back(3); });
    });
    rt.post([&] { order.push_back(2); });
    rt.step(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    rt.advance(20);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace plat

#include "platform/qt/runtime-driver.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/qt/application.h"
#include "platform/runtime/clock.h"

namespace plat::qt {
namespace {

// The heap is given back once, a moment after a burst of drawn frames; a timer that keeps
// firing on a screen at rest (a hidden animation's, the clock's) neither stops that nor
// starts it again.
TEST(RuntimeDriver, RestsOnceAMomentAfterTheLastDrawnFrame) {
    ensureApplication(true);
    struct Case {
        const char* name;
        int frames;        // run one after another from the start
        int quietTimerMs;  // a repeating timer that draws nothing; 0: none
        int rests;
    } cases[] = {
        {"a burst of frames", 5, 0, 1},
        {"no frame, a quiet timer", 0, 100, 0},
        {"a burst of frames, then a quiet timer", 5, 100, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SteadyClock clock;
        Runtime runtime(clock);
        RuntimeDriver driver(runtime, clock);
        int rests = 0;
        driver.onRest = [&] { ++rests; };
        int frames = 0;
        runtime.addFrameListener(
            [&](const FrameEvent&) {
                if (frames == c.frames) return;  // a quiet timer's frame draws nothing
                driver.noteDrawn();
                if (++frames < c.frames) runtime.requestFrame();
            },
            Runtime::FrameDemand::OnRequest);
        if (c.frames) runtime.requestFrame();
        if (c.quietTimerMs)
            runtime.timerPerformWithDelay(
                c.quietTimerMs, [](const TimerEvent&) {}, 100);
        QEventLoop loop;
        QTimer::singleShot(1200, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(rests, c.rests);
    }
}

// Work that comes from outside the loop's own steps (a notification from the socket,
// a media event, a tool driving the app) finds the loop asleep, with no step coming:
// scheduling it must wake the loop, or it waits for the next touch.
TEST(RuntimeDriver, WhatIsScheduledFromOutsideAStepWakesTheSleepingLoop) {
    ensureApplication(true);
    struct Case {
        const char* name;
        std::function<void(Runtime&, int& ran)> schedule;
    } cases[] = {
        {"a timer",
         [](Runtime& rt, int& ran) {
             rt.timerPerformWithDelay(30, [&ran](const TimerEvent&) { ++ran; });
         }},
        {"a listener for every frame",
         [](Runtime& rt, int& ran) {
             // The listener outlives this function: its id lives with it, not on this stack.
             auto id = std::make_shared<Runtime::FrameListenerId>(0);
             *id = rt.addFrameListener([&rt, &ran, id](const FrameEvent&) {
                 ++ran;
                 rt.removeFrameListener(*id);
             });
         }},
        {"a frame request",
         [](Runtime& rt, int& ran) {
             rt.addFrameListener([&ran](const FrameEvent&) { ++ran; },
                                 Runtime::FrameDemand::OnRequest);
             rt.requestFrame();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SteadyClock clock;
        Runtime runtime(clock);
        RuntimeDriver driver(runtime, clock);
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
        ASSERT_FALSE(std::isfinite(runtime.nextDueTime())) << "the loop sleeps";
        const auto framesAsleep = runtime.framesRun();
        int ran = 0;
        // From Qt's own event, as the notification socket delivers, not from a step.
        QTimer::singleShot(10, [&] { c.schedule(runtime, ran); });
        QTimer::singleShot(400, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_GE(ran, 1);
        EXPECT_GT(runtime.framesRun(), framesAsleep);
    }
}

}  // namespace
}  // namespace plat::qt

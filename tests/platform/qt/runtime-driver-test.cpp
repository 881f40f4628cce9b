#include "platform/qt/runtime-driver.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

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

}  // namespace
}  // namespace plat::qt

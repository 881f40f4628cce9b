/*
 * Checks the debug log through a sink that collects its lines: nothing arrives while it is off,
 * and one call's parts arrive joined.
 */
#include "platform/runtime/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

namespace plat {
namespace {

// Captures the debug log for one test and restores the default afterwards.
struct LogCapture {
    std::vector<std::string> lines;
    explicit LogCapture(bool on) {
        setLogEnabled(on);
        setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    // The sink holds this object's address, so it must be detached before the lines go.
    ~LogCapture() {
        setLogSink(nullptr);
        setLogEnabled(false);
    }
};

TEST(DebugLog, SilentUntilSwitchedOnThenFormatsTheParts) {
    {
        // The inner scope ends this capture first; its destructor would otherwise switch off the
        // later one.
        LogCapture off(false);
        log("never ", 1);
        EXPECT_TRUE(off.lines.empty());
    }
    LogCapture on(true);
    log("timer ", 42, " late by ", 1.5, " ms");
    EXPECT_EQ(on.lines, (std::vector<std::string>{"timer 42 late by 1.5 ms"}));
}

TEST(DebugLog, HarmlessMisusesAreReported) {
    LogCapture cap(true);
    Runtime rt;
    TimerHandle t = rt.timerPerformWithDelay(1, [](const TimerEvent&) {});
    rt.advance(10);
    EXPECT_FALSE(rt.cancel(t));
    rt.advance(-5);  // virtual time never goes back
    EXPECT_EQ(rt.now(), 10);
    // The late cancel and the negative advance together leave exactly one line.
    EXPECT_EQ(cap.lines.size(), 1u);
}

}  // namespace
}  // namespace plat

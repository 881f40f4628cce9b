/*
 * Checks the easing curves as plain functions, then whole tweens on a display object. The tween
 * tests build a Core, put a rectangle on its stage, start a tween through core.transitions and
 * move time on by hand with core.runtime.advance. Values are read between those steps, so they can
 * be compared with numbers worked out on paper. Callbacks count into locals captured by reference,
 * which shows how often each outcome was reported.
 */
#include "platform/transition/transitions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/display/core-fixture.h"

namespace plat {
namespace {

using testing::Core;

TEST(Easing, CurvesAtKnownPoints) {
    struct Case {
        Easing e;
        double t, want;
    };
    const Case cases[] = {
        {Easing::Linear, 0.25, 0.25},     {Easing::InQuad, 0.5, 0.25},
        {Easing::OutQuad, 0.5, 0.75},     {Easing::InOutQuad, 0.25, 0.125},
        {Easing::InOutQuad, 0.75, 0.875}, {Easing::InCubic, 0.5, 0.125},
        {Easing::OutCubic, 0.5, 0.875},   {Easing::InExpo, 0.5, 0.03125},
        {Easing::OutExpo, 0.5, 0.96875},  {Easing::InOutExpo, 0.5, 0.5},
        {Easing::OutSine, 1.0 / 3, 0.5},
    };
    // The wanted values come from the formulas: InOutQuad at 0.25 is 2 * 0.25², or 0.125, and
    // OutExpo at 0.5 is 1 - 2^-5, or 0.96875.
    for (const Case& c : cases) EXPECT_NEAR(ease(c.e, c.t), c.want, 1e-12) << c.t;
    // Every curve starts at 0 and ends exactly at 1, also beyond the range.
    for (int e = 0; e <= static_cast<int>(Easing::InOutBack); ++e) {
        // Compared without tolerance on purpose: the bare InExpo formula gives 2^-10 at 0, not 0,
        // so the ends must be exact and not merely close.
        EXPECT_EQ(ease(static_cast<Easing>(e), 0), 0) << e;
        EXPECT_EQ(ease(static_cast<Easing>(e), 1), 1) << e;
        EXPECT_EQ(ease(static_cast<Easing>(e), 1.5), 1) << e;
    }
    EXPECT_EQ(easingFromName("outExpo"), Easing::OutExpo);
    EXPECT_FALSE(easingFromName("bounce").has_value());
}

// 300 ms = 18 frames exactly, so frame times land on 100, 200 and 300 ms.
TEST(Transitions, ValuesAtFrameTimesAndExactEnd) {
    struct Case {
        Easing e;
        double at100, at200;
    };
    // At 100 of 300 ms the progress is 1/3, so InQuad has covered 1/9 of the 100 units and OutExpo
    // 1 - 2^(-10/3) of them.
    const Case cases[] = {
        {Easing::Linear, 100.0 / 3, 200.0 / 3},
        {Easing::InQuad, 100.0 / 9, 400.0 / 9},
        {Easing::OutExpo, 100 * (1 - std::pow(2.0, -10.0 / 3)),
         100 * (1 - std::pow(2.0, -20.0 / 3))},
    };
    for (const Case& c : cases) {
        Core core;
        Rect* r = core.display.stage().newRect(0, 0, 10, 10);
        int completions = 0;
        core.transitions.to(
            r, {.x = 100},
            {.time = 300, .easing = c.e, .onComplete = [&](DisplayObject*) { ++completions; }});
        core.runtime.advance(100);
        EXPECT_NEAR(r->x(), c.at100, 1e-6);
        core.runtime.advance(100);
        EXPECT_NEAR(r->x(), c.at200, 1e-6);
        core.runtime.advance(100);
        EXPECT_EQ(r->x(), 100);
        EXPECT_EQ(completions, 1);
        // Running on well past the end shows that a finished tween does not complete again.
        core.runtime.advance(500);
        EXPECT_EQ(completions, 1);
    }
}

TEST(Transitions, DelayStartsFromTheValuesAtThatTime) {
    Core core;
    Rect* r = core.display.stage().newRect(0, 0, 10, 10);
    core.transitions.to(r, {.alpha = 0}, {.time = 100, .delay = 100});
    core.runtime.advance(50);
    r->setAlpha(0.5);  // changed during the delay
    // Now at 150 ms, which is 50 ms into the tween proper. Half way from 0.5 to 0 is 0.25; a start
    // value taken when to() was called would give another result.
    core.runtime.advance(100);
    EXPECT_NEAR(r->alpha(), 0.25, 1e-9);
    core.runtime.advance(100);
    EXPECT_EQ(r->alpha(), 0);
}

TEST(Transitions, FromJumpsThereAndReturns) {
    Core core;
    Rect* r = core.display.stage().newRect(10, 20, 10, 10);
    core.transitions.from(r, {.y = 120, .xScale = 3}, {.time = 100});
    // Checked before any time passes: from() applies the given values at once and takes the ones
    // it found, y 20 and scale 1, as the target.
    EXPECT_EQ(r->y(), 120);
    EXPECT_EQ(r->xScale(), 3);
    core.runtime.advance(100);
    EXPECT_EQ(r->y(), 20);
    EXPECT_EQ(r->xScale(), 1);
}

TEST(Transitions, CancelByHandleOrObjectRunsOnCancelOnly) {
    Core core;
    Rect* r = core.display.stage().newRect(0, 0, 10, 10);
    int cancels = 0, completions = 0;
    TweenOptions opts{.time = 100,
                      .onComplete = [&](DisplayObject*) { ++completions; },
                      .onCancel = [&](DisplayObject*) { ++cancels; }};
    auto a = core.transitions.to(r, {.x = 50}, opts);
    core.transitions.to(r, {.y = 50}, opts);
    core.transitions.to(r, {.rotation = 90}, opts);
    core.runtime.advance(50);
    // The first cancel stops the tween and makes the handle stale, so the second finds nothing.
    // That leaves the y and rotation tweens for cancelAll to count.
    EXPECT_TRUE(core.transitions.cancel(a));
    EXPECT_FALSE(core.transitions.cancel(a));
    EXPECT_EQ(core.transitions.cancelAll(r), 2);
    core.runtime.advance(100);
    EXPECT_EQ(cancels, 3);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(r->x(), 50);  // stopped where it was
    EXPECT_FALSE(core.transitions.cancel(TransitionHandle{}));
}

TEST(Transitions, RemovingTheObjectDropsItsTweensSilently) {
    Core core;
    Group* g = core.display.stage().newGroup();
    Rect* child = g->newRect(0, 0, 10, 10);
    int callbacks = 0;
    auto h = core.transitions.to(child, {.x = 50},
                                 {.time = 100,
                                  .onComplete = [&](DisplayObject*) { ++callbacks; },
                                  .onCancel = [&](DisplayObject*) { ++callbacks; }});
    g->removeSelf();  // the parent goes, taking the child
    EXPECT_FALSE(core.transitions.isRunning(h));
    // A removed object is refused with an invalid handle, so callers may still hold the pointer
    // here, but not after the next frame.
    EXPECT_FALSE(core.transitions.to(child, {.x = 1}).valid());  // still allocated until the frame
    core.runtime.advance(200);
    EXPECT_EQ(callbacks, 0);
}

TEST(Transitions, OnCompleteMayChainAnotherTween) {
    Core core;
    Rect* r = core.display.stage().newRect(0, 0, 10, 10);
    // The callback starts a tween while advance is still running the current ones, so the set of
    // tweens must cope with growing at that moment.
    core.transitions.to(r, {.x = 100}, {.time = 100, .onComplete = [&](DisplayObject* o) {
                                            core.transitions.to(o, {.x = 0}, {.time = 100});
                                        }});
    core.runtime.advance(150);
    // The first tween ends at 100 ms and the chained one has run for 50 of its 100 ms, half way
    // back from 100.
    EXPECT_NEAR(r->x(), 50, 1e-6);
    core.runtime.advance(50);
    EXPECT_EQ(r->x(), 0);
    EXPECT_EQ(core.transitions.count(), 0u);
}

}  // namespace
}  // namespace plat

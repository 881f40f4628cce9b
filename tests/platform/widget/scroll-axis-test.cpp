#include <gtest/gtest.h>

#include <cmath>

#include "platform/widget/scroll-axis.h"

namespace plat {
namespace {

using End = ScrollAxis::End;

// Content 1000 long in a 400 view: rests between -600 and 0.
ScrollAxis axis() {
    ScrollAxis a;
    a.setRange(-600, 0);
    return a;
}

// Runs frames until the motion ends; collects the ends momentum ran into.
std::vector<End> settle(ScrollAxis& a, double& now) {
    std::vector<End> reached;
    for (int i = 0; i < 600 && a.isMoving(); ++i) {
        now += 1000.0 / 60;
        auto r = a.step(now);
        if (r.reached != End::None) reached.push_back(r.reached);
    }
    EXPECT_FALSE(a.isMoving());
    return reached;
}

// A drag from pointer p0 to p1 over ms, in 16 ms moves.
void drag(ScrollAxis& a, double& now, double p0, double p1, double ms) {
    a.beginDrag(now, p0);
    const int n = std::max(1, static_cast<int>(ms / 16));
    for (int i = 1; i <= n; ++i) {
        now += ms / n;
        a.dragTo(now, p0 + (p1 - p0) * i / n);
    }
}

TEST(ScrollAxis, DragFollowsTheFingerAndResistsPastTheEnds) {
    struct Case {
        double from, to, expected;
    };
    const Case cases[] = {
        {300, 200, -100},  // inside: one to one
        {100, 200, 50},    // pulled down past the top: half
        {300, 0, -300},
    };
    for (const auto& c : cases) {
        ScrollAxis a = axis();
        double now = 0;
        drag(a, now, c.from, c.to, 400);
        EXPECT_DOUBLE_EQ(a.position(), c.expected) << c.from << "->" << c.to;
    }
    ScrollAxis a = axis();
    a.setPosition(-590);
    double now = 0;
    drag(a, now, 300, 280, 400);
    EXPECT_DOUBLE_EQ(a.position(), -605);  // 10 to the end, then 10 more at half
}

TEST(ScrollAxis, ReleasePastAnEndReportsItAndSpringsBack) {
    struct Case {
        double start, from, to;
        End end;
        double rest;
    };
    const Case cases[] = {
        {0, 100, 300, End::Top, 0},
        {-600, 300, 100, End::Bottom, -600},
    };
    for (const auto& c : cases) {
        ScrollAxis a = axis();
        a.setPosition(c.start);
        double now = 0;
        drag(a, now, c.from, c.to, 400);
        now += 200;  // the finger rests, so nothing is thrown
        EXPECT_EQ(a.release(now), c.end);
        EXPECT_TRUE(settle(a, now).empty());
        EXPECT_DOUBLE_EQ(a.position(), c.rest);
    }
}

TEST(ScrollAxis, AFlickGlidesFurtherAndSlowsToRest) {
    ScrollAxis a = axis();
    a.setPosition(-100);
    double now = 0;
    drag(a, now, 300, 250, 100);  // 0.5 units/ms upwards
    EXPECT_EQ(a.release(now), End::None);
    ASSERT_TRUE(a.isMoving());
    double last = a.position();
    double lastStep = 1e9;
    for (int i = 0; i < 30; ++i) {
        now += 1000.0 / 60;
        a.step(now);
        const double moved = last - a.position();
        EXPECT_GT(moved, 0);
        EXPECT_LE(moved, lastStep + 1e-9);  // never speeds up
        lastStep = moved;
        last = a.position();
    }
    EXPECT_TRUE(settle(a, now).empty());
    EXPECT_NEAR(a.position(), -150 - 0.5 / -std::log(ScrollAxis::kDecelerationPerMs), 1.5);
}

TEST(ScrollAxis, AFlickIntoAnEndReportsItOnceAndBouncesBack) {
    ScrollAxis a = axis();
    a.setPosition(-300);
    double now = 0;
    drag(a, now, 300, 200, 100);  // 1 unit/ms towards the end, which it would pass by 300
    EXPECT_EQ(a.release(now), End::None);
    bool overshot = false;
    std::vector<End> reached;
    while (a.isMoving()) {
        now += 1000.0 / 60;
        auto r = a.step(now);
        if (r.reached != End::None) reached.push_back(r.reached);
        overshot = overshot || a.position() < -600;
    }
    EXPECT_EQ(reached, std::vector<End>{End::Bottom});
    EXPECT_TRUE(overshot);
    EXPECT_DOUBLE_EQ(a.position(), -600);
}

TEST(ScrollAxis, ALiftAfterRestingThrowsNothing) {
    ScrollAxis a = axis();
    a.setPosition(-300);
    double now = 0;
    drag(a, now, 300, 200, 100);
    now += 100;
    a.dragTo(now, 200);
    EXPECT_EQ(a.release(now + 10), End::None);
    EXPECT_FALSE(a.isMoving());
    EXPECT_DOUBLE_EQ(a.position(), -400);
}

TEST(ScrollAxis, TimedScrollReachesItsTargetEvenPastTheEnds) {
    ScrollAxis a = axis();
    double now = 0;
    a.scrollTo(60, now, 800);
    now += 400;
    a.step(now);
    EXPECT_GT(a.position(), 30);  // eased out: more than half way at half time
    EXPECT_LT(a.position(), 60);
    now += 400;
    EXPECT_TRUE(a.step(now).finished);
    EXPECT_DOUBLE_EQ(a.position(), 60);
    now += 1000;
    a.step(now);
    EXPECT_DOUBLE_EQ(a.position(), 60);  // stays where it was sent
}

TEST(ScrollAxis, ShortContentRestsAtTheTop) {
    ScrollAxis a;
    a.setRange(100, 10);  // content shorter than the view, 10 of top padding
    EXPECT_DOUBLE_EQ(a.minPos(), 10);
    double now = 0;
    a.setPosition(10);
    drag(a, now, 300, 200, 400);
    now += 200;
    EXPECT_EQ(a.release(now), End::Bottom);  // pulled up: that is its end too
    settle(a, now);
    EXPECT_DOUBLE_EQ(a.position(), 10);
}

}  // namespace
}  // namespace plat

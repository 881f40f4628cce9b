/*
 * Exercises the test harness through its own calls: screen size per device profile, simulated taps
 * and drags, the clock, work posted from another thread and the tree dump. Each test builds its
 * own Harness, so touch blocks, timers and scenes do not carry over. Handlers and callbacks record
 * what reached them in locals captured by reference.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/display/display.h"
#include "platform/qt/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "platform/system/system-info.h"
#include "platform/touch/touch.h"
#include "tests/harness/harness.h"

namespace plat::test {
namespace {

TextOptions label(const std::string& text, double x, double y) {
    TextOptions o;
    o.text = text;
    o.x = x;
    o.y = y;
    return o;
}

TEST(Harness, EveryDeviceProfileSizesTheScreen) {
    for (const auto& profile : deviceProfiles()) {
        SCOPED_TRACE(profile.name);
        Harness h(profile.name);
        EXPECT_DOUBLE_EQ(h.display().contentWidth(), profile.contentWidth());
        EXPECT_DOUBLE_EQ(h.display().contentScale(), profile.contentScale);
        EXPECT_EQ(h.platform().system->pixelHeight(), profile.pixelHeight);
        EXPECT_EQ(h.platform().system->environment(), "device");
    }
    Harness sim("ipad", true);
    EXPECT_EQ(sim.platform().system->environment(), "simulator");
    EXPECT_EQ(sim.platform().system->model(), "iPad");
}

TEST(Harness, TapsAndDragsReachWhatTheUserSees) {
    Harness h;
    Group& stage = h.display().stage();
    int taps = 0;
    Rect* button = stage.newRect(160, 300, 200, 40);
    button->onTap = [&](const TapEvent&) { return ++taps, true; };
    // The text lies on the button's centre and has no handler, so a tap aimed at it must reach the
    // button behind.
    stage.newText(label("CARREGAR MAIS", 160, 300));
    Text* hidden = stage.newText(label("OCULTO", 160, 100));
    hidden->setVisible(false);

    EXPECT_TRUE(h.tapText("CARREGAR MAIS"));
    EXPECT_EQ(taps, 1);
    h.touch().block();  // as during a scene transition: the finger is dropped
    EXPECT_FALSE(h.tapText("CARREGAR MAIS")) << "a swallowed tap did not land";
    EXPECT_EQ(taps, 1);
    // While touches are blocked tapText is false for a visible text too, so the next checks would
    // otherwise pass for the wrong reason.
    h.touch().unblock();
    EXPECT_FALSE(h.tapText("OCULTO"));  // not shown, so not tappable
    EXPECT_FALSE(h.tapText("NADA"));
    EXPECT_EQ(h.findByText("OCULTO"), nullptr);
    stage.newText(label("LONGE", 160, 900));
    EXPECT_EQ(h.textsOnScreen(), std::vector<std::string>{"CARREGAR MAIS"});

    std::vector<TouchPhase> phases;
    double lastY = 0;
    Rect* pad = stage.newRect(160, 450, 320, 100);
    pad->onTouch = [&](const TouchEvent& e) {
        // The pad spans y 400 to 500 and the drag ends at 200, so the focus has to be taken on
        // Began, while the finger is still inside.
        if (e.phase == TouchPhase::Began) h.touch().setFocus(pad);
        phases.push_back(e.phase);
        lastY = e.y;
        return true;
    };
    h.drag({160, 450}, {160, 200}, 300);  // the focus keeps it past the pad's edge
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    EXPECT_GT(std::count(phases.begin(), phases.end(), TouchPhase::Moved), 10);
    EXPECT_DOUBLE_EQ(lastY, 200);
}

TEST(Harness, AdvanceUntilStopsOnTheFrameTheConditionHolds) {
    Harness h;
    bool fired = false;
    h.runtime().timerPerformWithDelay(250, [&](const TimerEvent&) { fired = true; });
    EXPECT_TRUE(h.advanceUntil([&] { return fired; }, 1000));
    // The timer is due at 250 but time moves in frames, so the clock may stand up to one frame
    // away.
    EXPECT_NEAR(h.runtime().now(), 250, Runtime::kFrameMs);
    EXPECT_FALSE(h.advanceUntil([] { return false; }, 100));
}

TEST(Harness, PumpRunsWorkPostedFromOtherThreadsWithoutMovingTime) {
    Harness h;
    const double before = h.runtime().now();
    bool done = false;
    std::thread worker([&] { h.runtime().post([&] { done = true; }); });
    // EXPECT rather than ASSERT: a failed ASSERT would return before the join, and destroying a
    // joinable std::thread ends the process.
    EXPECT_TRUE(h.pumpUntil([&] { return done; }));
    worker.join();
    EXPECT_DOUBLE_EQ(h.runtime().now(), before);
    EXPECT_FALSE(h.pumpUntil([] { return false; }, 20));
}

TEST(Harness, TreeDumpNamesScenesAndShowsBounds) {
    Harness h;
    struct Empty : Scene {};
    h.scenes().registerScene("scene-a", [] { return std::make_unique<Empty>(); });
    GotoOptions now;
    now.effect = "";
    h.scenes().gotoScene("scene-a", now);
    Text* t = h.display().stage().newText(label("Notícias", 100, 50));
    t->setAlpha(0);

    const auto dump = h.dumpTree();
    EXPECT_EQ(dump["scene"]["current"], "scene-a");
    EXPECT_EQ(dump["scene"]["overlay"], "");
    EXPECT_EQ(dump["content"]["width"], 320);
    // The text was added after the scene, so it is the root's last child; alpha 0 leaves it in the
    // dump with shown false.
    const auto& text = dump["root"]["children"].back();
    EXPECT_EQ(text["kind"], "text");
    EXPECT_EQ(text["text"], "Notícias");
    EXPECT_EQ(text["shown"], false);
    // Bounds give the left edge but the text was placed by its centre, so x plus half the width is
    // 100 whatever the font measures.
    EXPECT_NEAR(text["bounds"]["x"].get<double>() + text["bounds"]["width"].get<double>() / 2, 100,
                1e-6);
}

}  // namespace
}  // namespace plat::test

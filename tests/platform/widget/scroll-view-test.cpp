/*
 * Exercises a scroll view through fingers, direct calls and the wheel, and reads back where its
 * content rests. The fixture fills the view with cards and turns its scroll events into a list of
 * strings, so tests can check both the position and what was reported. Most tests move the
 * content, let the world settle until motion has died down, then compare y() with a position
 * worked out from the card sizes and paddings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/display/rect.h"
#include "platform/widget/button.h"
#include "platform/widget/scroll-view.h"
#include "tests/platform/widget/widget-world.h"

namespace plat {
namespace {

// A 400-unit view at y 50 over twenty 100-unit cards: rests between y 10 and -1620.
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        ScrollViewOptions o;
        o.top = 50;
        o.width = 320;
        o.height = 400;
        // The paddings set the two rests. At the top the content sits at 10; the last card ends at
        // 19 * 100 + 90 = 1990, so at the bottom it sits at 400 - 20 - 1990 = -1610.
        o.topPadding = 10;
        o.bottomPadding = 20;
        o.horizontalScrollDisabled = true;
        o.listener = [this](const ScrollEvent& e) {
            events.push_back(e.limitReached ? "limit " + e.direction : e.phase);
            // Taken inside the event, because the content springs back afterwards and the position
            // at that moment would be lost.
            if (e.limitReached) positionAtLimit = e.target->getContentPosition().y;
        };
        view = w.display.stage().add<ScrollView>(w.platform, o);
        for (int i = 0; i < 20; ++i) {
            Rect* card = view->content().newRect(0, i * 100.0, 300, 90);
            card->setAnchor(0, 0);
        }
    }
    double y() const { return view->getContentPosition().y; }
    std::vector<std::string> limits() const {
        std::vector<std::string> out;
        // rfind with position 0 can match at the start alone, which makes it a prefix test.
        for (const auto& e : events)
            if (e.rfind("limit", 0) == 0) out.push_back(e);
        return out;
    }

    testing::WidgetWorld w;
    // Not owned here: the stage inside w holds the view.
    ScrollView* view = nullptr;
    std::vector<std::string> events;
    double positionAtLimit = 0;
};

TEST_F(ScrollViewTest, ADragMovesTheContentWithTheFinger) {
    w.drag(160, 400, 200, 300, 200);
    EXPECT_DOUBLE_EQ(y(), 10 - 200);
    // An assertion that stops the test, since events[1] below needs the entries to exist.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "began");
    EXPECT_EQ(events[1], "moved");
    EXPECT_EQ(events.back(), "ended");
    w.settle();
    EXPECT_DOUBLE_EQ(y(), -190);  // the finger rested: no glide
    EXPECT_TRUE(limits().empty());
}

TEST_F(ScrollViewTest, PullingPastTheTopReportsDownWhileStillPulledThenRests) {
    w.drag(160, 100, 300, 400, 200);  // 200 down, at half speed past the top
    EXPECT_EQ(limits(), std::vector<std::string>{"limit down"});
    // 200 units at half speed are 100, added to the rest at 10. The limit is therefore reported
    // before the spring back has moved anything.
    EXPECT_DOUBLE_EQ(positionAtLimit, 110);
    w.settle();
    EXPECT_DOUBLE_EQ(y(), 10);
}

TEST_F(ScrollViewTest, AFlickGlidesToTheEndAndReportsUpOnce) {
    // No x is given, so just y is set, and a time of 0 puts it there at once. The drag then takes
    // it to -1450, which leaves 160 units for the glide to cross before the end at -1610.
    view->scrollToPosition(std::nullopt, -1300, 0);
    w.drag(160, 400, 250, 100);  // 1.5 units/ms
    w.settle();
    EXPECT_EQ(limits(), std::vector<std::string>{"limit up"});
    EXPECT_DOUBLE_EQ(y(), 400 - 20 - 2000 + 10);  // the last card's bottom 20 above the edge
}

TEST_F(ScrollViewTest, ALockedViewIgnoresFingersButScrollsWhenAsked) {
    // The lock concerns fingers; scrollToPosition below still works, and may go 50 units past the
    // top rest because it does not clamp its target.
    view->setIsLocked(true);
    w.drag(160, 400, 100, 300);
    w.settle();
    EXPECT_DOUBLE_EQ(y(), 10);
    int done = 0;
    view->scrollToPosition(std::nullopt, 60, 800, [&] { ++done; });
    w.settle(1000);
    EXPECT_DOUBLE_EQ(y(), 60);  // past the top, where it was sent
    EXPECT_EQ(done, 1);
    view->setIsLocked(false);
    w.drag(160, 300, 310, 100, 100);
    w.settle();
    EXPECT_DOUBLE_EQ(y(), 10);  // the next drag lets it spring back
}

TEST_F(ScrollViewTest, ScrollToEndsAndCompletionOnlyWhenNotInterrupted) {
    view->scrollTo("bottom", 0);
    // Read without advancing the clock: a scroll with time 0 has moved the content by the time the
    // call returns.
    EXPECT_DOUBLE_EQ(y(), -1610);
    int done = 0;
    view->scrollTo("top", 400, [&] { ++done; });
    w.runtime.advance(100);
    // The final false keeps the finger down, and the Ended further on lifts it. The catch comes
    // 100 ms into a 400 ms scroll, so its completion must never run.
    w.drag(160, 300, 300, 50, 0, false);  // caught by a finger
    w.settle();
    EXPECT_EQ(done, 0);
    w.touch.inject(TouchPhase::Ended, 160, 300);
    view->scrollTo("top", 0, [&] { ++done; });
    // Time moves on a little before the callback is counted, so the test does not demand that it
    // run inside scrollTo itself.
    w.runtime.advance(1);
    EXPECT_DOUBLE_EQ(y(), 10);
    EXPECT_EQ(done, 1);
}

TEST_F(ScrollViewTest, AButtonHandsADraggingTouchOverAndIsCancelled) {
    std::vector<std::string> buttonEvents;
    int releases = 0;
    ButtonOptions b;
    b.x = 160, b.y = 150, b.width = 200, b.height = 40;
    b.onRelease = [&](const ButtonEvent&) { ++releases; };
    b.onEvent = [&](const ButtonEvent& e) {
        // takeFocus moves the touch from the button to the view, and the button learns of it as
        // "cancelled", so no release follows.
        buttonEvents.push_back(e.phase);
        // The lists' rule: more than 12 units up or down makes it a scroll.
        if (e.phase == "moved" && std::abs(e.touch.y - e.touch.yStart) > 12)
            view->takeFocus(e.touch);
    };
    Button* button = view->content().add<Button>(w.platform, b);
    ASSERT_TRUE(button);
    // The button sits at content y 150, on screen at 50 + 10 + 150 = 210.
    w.drag(160, 210, 100, 300, 200);
    EXPECT_EQ(buttonEvents.front(), "began");
    EXPECT_EQ(buttonEvents.back(), "cancelled");
    EXPECT_EQ(releases, 0);
    EXPECT_FALSE(button->isPressed());
    // The scroll view follows from the hand-over point on, without a jump.
    EXPECT_LT(y(), 10);
    // The finger travels 110 units, but those spent before the hand-over do not count. Applying
    // the whole distance would land on -100 and look like a jump.
    EXPECT_GT(y(), 10 - 110);

    w.settle();
    // Back to the top so that the button is again at 210 on screen for the second drag.
    view->scrollTo("top", 0);
    buttonEvents.clear();
    // The difference is exactly 12, which is not more than 12, so the view never takes over. 222
    // is still inside the button, which spans 190 to 230.
    w.drag(160, 210, 222, 100);  // 12 units: stays a press, lifted over the button
    w.settle();
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(buttonEvents.back(), "ended");
    EXPECT_DOUBLE_EQ(y(), 10);
}

TEST(ScrollViewAcross, MovesSidewaysOnlyWhenTheContentIsWider) {
    for (double contentWidth : {200.0, 900.0}) {
        testing::WidgetWorld w;
        ScrollViewOptions o;
        o.width = 320, o.height = 400;
        ScrollView* view = w.display.stage().add<ScrollView>(w.platform, o);
        view->content().newRect(0, 0, contentWidth, 1000)->setAnchor(0, 0);
        w.touch.inject(TouchPhase::Began, 200, 200);
        w.runtime.advance(100);
        w.touch.inject(TouchPhase::Moved, 100, 150);
        // One diagonal move tests both axes. Content 200 wide fits in 320 and stays at x 0,
        // content 900 wide follows the finger by -100, and y follows by -50 in both cases.
        EXPECT_DOUBLE_EQ(view->getContentPosition().x, contentWidth > 320 ? -100 : 0)
            << contentWidth;
        EXPECT_DOUBLE_EQ(view->getContentPosition().y, -50) << contentWidth;
    }
}

TEST_F(ScrollViewTest, CatchingAGlidingListStopsItWithoutTappingTheContent) {
    int taps = 0;
    for (const auto& card : view->content().children())
        card->onTap = [&](const TapEvent&) { return ++taps > 0; };
    w.drag(160, 400, 250, 100);  // flick
    w.runtime.advance(100);
    // If the glide had already ended, the touch below would be an ordinary tap and the test would
    // prove nothing.
    ASSERT_TRUE(view->isMoving());
    w.touch.inject(TouchPhase::Began, 160, 300);
    w.touch.inject(TouchPhase::Ended, 160, 300);
    const double caught = y();
    w.settle();
    EXPECT_EQ(taps, 0);
    // The touch stops the glide where it is, and lifting it does not start the motion again.
    EXPECT_DOUBLE_EQ(y(), caught);
    w.touch.inject(TouchPhase::Began, 160, 300);  // at rest a tap is a tap
    w.touch.inject(TouchPhase::Ended, 160, 300);
    EXPECT_EQ(taps, 1);
}

TEST_F(ScrollViewTest, ContentOutsideTheViewTakesNoTouches) {
    // Card 5 lies at content y 400..490, on screen 460..550: below the view's bottom (450).
    const auto hits = w.touch.hitTest(160, 500);
    // Screen y 500 is content y 440, in the middle of that card, so a hit on it is ruled out by
    // the view's edge and not by a gap between cards.
    for (auto* o : hits) EXPECT_NE(o->parent(), &view->content());
    // The counterpart: y 100 is content y 40, on the first card and inside the view, so hit
    // testing does find something there.
    const auto inside = w.touch.hitTest(160, 100);
    EXPECT_FALSE(inside.empty());
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// The wheel and the scrolling keys: smooth, within the drag's bounds, bouncing at an end.
TEST_F(ScrollViewTest, TheWheelScrollsWithinTheBoundsAndBouncesAtAnEnd) {
    // An infinite distance stands for "as far as it goes": the target is clamped to the bounds, so
    // it ends on a rest.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double startY;                // where the content rests first
        std::vector<double> notches;  // one frame apart
        bool moves;                   // what the last scrollBy says
        double restsAt;
        double furthest;  // the furthest point past the rest it reaches on the way (0: none)
    };
    // Notches add to the target, not to the place reached so far: 10 - 300 = -290 even though they
    // come a frame apart. From -1500, 400 more would be -1900 and is clamped to -1610. At an end
    // scrollBy returns false, yet the content still swings out by 30 and returns.
    const Case cases[] = {
        {"one notch down", 10, {100}, true, -90, 0},
        {"notches add up while the first still runs", 10, {100, 100, 100}, true, -290, 0},
        {"up at the top bounces", 10, {-100}, false, 10, 30},
        {"down at the bottom bounces", -1610, {100}, false, -1610, -30},
        {"past an end stops there without a bounce", -1500, {400}, true, -1610, 0},
        {"End goes to the bottom", 10, {kInf}, true, -1610, 0},
        {"Home goes to the top", -800, {-kInf}, true, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one view, so each first puts the content at its own start and lets
        // earlier motion die down.
        view->scrollToPosition(std::nullopt, c.startY, 0);
        w.settle(100);
        bool moved = false;
        double furthest = 0;
        for (double n : c.notches) {
            moved = view->scrollBy(0, n);
            w.runtime.advance(w.kFrame);
        }
        for (int i = 0; i < 60; ++i) {
            w.runtime.advance(w.kFrame);
            // The distance past a rest, with its sign: y 40 gives 30 past the top, y -1640 gives
            // -30 past the bottom, and anything between the rests gives 0.
            const double past = y() > 10 ? y() - 10 : y() < -1610 ? y() + 1610 : 0;
            if (std::abs(past) > std::abs(furthest)) furthest = past;
        }
        w.settle();
        EXPECT_EQ(moved, c.moves);
        EXPECT_NEAR(y(), c.restsAt, 0.01);
        // A bounce gets a wider tolerance because the position is sampled once a frame and the
        // true peak can fall between two samples.
        if (c.furthest == 0)
            EXPECT_NEAR(furthest, 0, 0.01);
        else
            EXPECT_NEAR(furthest, c.furthest, 0.5);
    }
}

TEST_F(ScrollViewTest, TheWheelNeitherMovesALockedViewNorTapsWhatLiesUnder) {
    int taps = 0;
    Rect* card = static_cast<Rect*>(view->content().child(1));
    card->onTap = [&](const TapEvent&) { return ++taps > 0; };
    EXPECT_TRUE(view->accessible() && view->accessible()->scroll);
    // The scroll action takes the same sign as scrollBy: 100 moves the content from 10 to -90.
    EXPECT_TRUE(view->accessible()->scroll(0, 100));
    w.settle();
    EXPECT_NEAR(y(), -90, 0.01);
    EXPECT_EQ(taps, 0);
    view->setIsLocked(true);
    // Unlike scrollToPosition, scrollBy respects the lock and says so by returning false.
    EXPECT_FALSE(view->scrollBy(0, 100));
    w.settle();
    EXPECT_NEAR(y(), -90, 0.01);
}

}  // namespace
}  // namespace plat

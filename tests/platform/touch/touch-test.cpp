/*
 * Drives the touch system with injected touches and keys on a real Core and checks who receives
 * them. A point is first turned into a front-to-back list of hit objects, and the event goes down
 * that list until a listener returns true. Once an object holds the focus, the rest of the touch
 * goes to it wherever the point moves. The tests build on that: handing the focus over, counting
 * taps, blocking input, and dropping events that have no beginning.
 */
#include "platform/touch/touch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <string>
#include <vector>

#include "tests/platform/display/core-fixture.h"

namespace plat {
namespace {

using testing::Core;

// Records "<name>:<phase>" for every touch an object sees.
struct Recorder {
    std::vector<std::string> seen;
    // The handles value is what the listener returns: true stops the event there, false lets it
    // travel on. The listener keeps a pointer to this recorder, which must therefore outlive the
    // touches sent to the object.
    void watch(DisplayObject* o, const std::string& name, bool handles = true) {
        o->name = name;
        o->onTouch = [this, name, handles](const TouchEvent& e) {
            seen.push_back(name + ":" + toString(e.phase));
            return handles;
        };
    }
};

TEST(TouchHitTest, FrontMostAndWhatTakesHits) {
    struct Case {
        const char* what;
        void (*prepare)(Rect* front);
        const char* want;  // name of the first object hit
    };
    const Case cases[] = {
        {"front-most wins", [](Rect*) {}, "front"},
        {"invisible is skipped", [](Rect* f) { f->setVisible(false); }, "back"},
        {"transparent is skipped", [](Rect* f) { f->setAlpha(0); }, "back"},
        {"hit-testable invisible still takes it",
         [](Rect* f) {
             f->setVisible(false);
             f->setHitTestable(true);
         },
         "front"},
        {"anchor moves the box away from the point", [](Rect* f) { f->setAnchor(0, 0); }, "back"},
        {"scale shrinks the box off the point", [](Rect* f) { f->setScale(0.1, 0.1); }, "back"},
    };
    for (const Case& c : cases) {
        Core core;
        // Spans 50 to 150 both ways, so the test point always hits it when the front box is out of
        // play.
        Rect* back = core.display.stage().newRect(100, 100, 100, 100);
        back->name = "back";
        // Spans 80 to 120 when centred. Anchored at its top-left corner it spans 100 to 140, and
        // scaled by 0.1 only 98 to 102, so (85, 85) misses it in both cases.
        Rect* front = core.display.stage().newRect(100, 100, 40, 40);
        front->name = "front";
        c.prepare(front);
        // (85, 85) is inside the centred front box, outside it when anchored top-left or scaled.
        auto hits = core.touch.hitTest(85, 85);
        ASSERT_FALSE(hits.empty()) << c.what;
        EXPECT_EQ(hits.front()->name, c.want) << c.what;
    }
}

TEST(TouchHitTest, GroupsFollowTheirChildrenAndContainersClip) {
    Core core;
    Group* g = core.display.stage().newGroup();
    g->name = "group";
    g->setPosition(50, 0);
    // Positions are relative to the parent: the group's offset of 50 puts this box at x 50 to 70
    // on the stage.
    Rect* r = g->newRect(10, 10, 20, 20);
    r->name = "child";
    std::vector<std::string> names;
    for (auto* o : core.touch.hitTest(60, 10)) names.push_back(o->name);
    // An object's ancestors follow it in the list, out to the stage.
    EXPECT_EQ(names, (std::vector<std::string>{"child", "group", "stage"}));

    Container* box = core.display.stage().newContainer(40, 40);
    box->setPosition(200, 200);  // clips 180..220
    // Reaches from x 100 to 300 on the stage, far beyond the container, so a hit at 250 would mean
    // that clipping was ignored.
    Rect* wide = box->newRect(0, 0, 200, 10);
    wide->name = "wide";
    names.clear();
    for (auto* o : core.touch.hitTest(250, 200)) names.push_back(o->name);
    EXPECT_TRUE(names.empty() || names.front() != "wide");
    // Inside both the clip and the box, which is only 10 high and spans y 195 to 205; the point at
    // y 215 below misses it.
    EXPECT_EQ(core.touch.hitTest(210, 200).front(), wide);
    EXPECT_EQ(core.touch.hitTest(210, 215).front(), box);  // its whole box takes touches
}

TEST(Touch, PropagatesUntilAListenerReturnsTrue) {
    Core core;
    Recorder rec;
    Group* g = core.display.stage().newGroup();
    Rect* back = g->newRect(50, 50, 100, 100);
    Rect* front = g->newRect(50, 50, 20, 20);
    rec.watch(back, "back");
    rec.watch(front, "front", false);  // passes the event on
    rec.watch(g, "group");
    core.tap(50, 50);
    // The front box returns false, so the back one gets each event as well; that one returns true,
    // so the group never sees any.
    EXPECT_EQ(rec.seen,
              (std::vector<std::string>{"front:began", "back:began", "front:ended", "back:ended"}));
}

TEST(Touch, FocusRoutesTheRestOfTheTouchAndRemovalEndsIt) {
    Core core;
    Recorder rec;
    Rect* button = core.display.stage().newRect(50, 50, 20, 20);
    Rect* other = core.display.stage().newRect(200, 200, 50, 50);
    rec.watch(other, "other");
    button->onTouch = [&](const TouchEvent& e) {
        rec.seen.push_back(std::string("button:") + toString(e.phase));
        // Taking the focus ties this touch to the button, so the move over the other box still
        // arrives here.
        if (e.phase == TouchPhase::Began) core.touch.setFocus(button);
        return true;
    };
    core.touch.inject(TouchPhase::Began, 50, 50);
    core.touch.inject(TouchPhase::Moved, 200, 200);  // over the other object: still the button's
    EXPECT_EQ(core.touch.focus(), button);
    // Removing the holder clears the focus, but the touch does not fall back to whatever lies
    // under the point.
    button->removeSelf();
    EXPECT_EQ(core.touch.focus(), nullptr);
    core.touch.inject(TouchPhase::Ended, 200, 200);  // the holder is gone: nobody gets it
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"button:began", "button:moved"}));
}

TEST(Touch, HandOverSendsCancelledAndSuppressesTheTap) {
    Core core;
    Recorder rec;
    Rect* list = core.display.stage().newRect(100, 100, 200, 200);
    Rect* button = core.display.stage().newRect(100, 100, 40, 40);
    int taps = 0;
    // The comma expression counts the tap and then returns true.
    button->onTap = [&](const TapEvent&) { return ++taps, true; };
    list->onTouch = [&](const TouchEvent& e) {
        rec.seen.push_back(std::string("list:") + toString(e.phase));
        return true;
    };
    button->onTouch = [&](const TouchEvent& e) {
        rec.seen.push_back(std::string("button:") + toString(e.phase));
        if (e.phase == TouchPhase::Began) core.touch.setFocus(button);
        // The 12-unit rule the app's lists use.
        if (e.phase == TouchPhase::Moved && std::abs(e.y - e.yStart) > 12)
            core.touch.takeFocus(list);
        return true;
    };
    core.touch.inject(TouchPhase::Began, 100, 100);
    core.touch.inject(TouchPhase::Moved, 100, 105);
    core.touch.inject(TouchPhase::Moved, 100, 120);
    core.touch.inject(TouchPhase::Moved, 100, 104);
    core.touch.inject(TouchPhase::Ended, 100, 104);
    // The button is told of the cancellation during takeFocus, right after the move that caused
    // it. The list does not get that move again; its first event is the next one, and it never
    // sees a began.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"button:began", "button:moved", "button:moved",
                                                  "button:cancelled", "list:moved", "list:ended"}));
    // The touch ends only 4 units from its start and still over the button, so without the
    // hand-over it could pass for a tap.
    EXPECT_EQ(taps, 0);
}

// A second tap counts as 2 only when it is near the first in both time and place; otherwise the
// count starts again at 1.
TEST(Touch, TapsCountDoubleTapsByTimeAndDistance) {
    struct Case {
        const char* what;
        double waitMs, dx;
        int secondCount;
    };
    const Case cases[] = {
        {"quick and close", 200, 5, 2},
        {"too late", 400, 0, 1},
        {"too far", 100, 40, 1},
    };
    for (const Case& c : cases) {
        Core core;
        Rect* r = core.display.stage().newRect(100, 100, 200, 200);
        std::vector<int> counts;
        r->onTap = [&](const TapEvent& e) {
            counts.push_back(e.numTaps);
            return true;
        };
        core.tap(100, 100);
        // Moves the runtime's clock, so the gap between taps needs no real waiting.
        core.runtime.advance(c.waitMs);
        core.tap(100 + c.dx, 100);
        EXPECT_EQ(counts, (std::vector<int>{1, c.secondCount})) << c.what;
    }
    // A touch that wandered off is no tap.
    Core core;
    Rect* r = core.display.stage().newRect(100, 100, 200, 200);
    int taps = 0;
    r->onTap = [&](const TapEvent&) { return ++taps, true; };
    core.touch.inject(TouchPhase::Began, 100, 100);
    // 30 units from the start but still inside the box, which spans 0 to 200, so it is the
    // distance that rules out the tap.
    core.touch.inject(TouchPhase::Ended, 100, 130);
    EXPECT_EQ(taps, 0);
}

TEST(Touch, BlockingCancelsHeldTouchesAndDropsTheirRest) {
    Core core;
    Recorder rec;
    Rect* r = core.display.stage().newRect(50, 50, 40, 40);
    r->onTouch = [&](const TouchEvent& e) {
        rec.seen.push_back(toString(e.phase));
        if (e.phase == TouchPhase::Began) core.touch.setFocus(r);
        return true;
    };
    core.touch.inject(TouchPhase::Began, 50, 50);
    // Sends cancelled to the holder at once, so it can reset its state; the real end of the touch
    // is then dropped.
    core.touch.block();
    core.touch.inject(TouchPhase::Ended, 50, 50);
    core.touch.inject(TouchPhase::Began, 50, 50);  // a new touch while blocked
    core.touch.unblock();
    core.touch.inject(TouchPhase::Ended, 50, 50);  // ...stays ignored after the block
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"began", "cancelled"}));
    core.tap(50, 50);
    // The two events from before plus began and ended of this tap: input works again for touches
    // that start after the block.
    EXPECT_EQ(rec.seen.size(), 4u);
}

TEST(Touch, EventsWithoutABeginningOrWithBadPointsAreDropped) {
    Core core;
    Recorder rec;
    rec.watch(core.display.stage().newRect(50, 50, 40, 40), "r");
    // Without a began there is no touch to continue, so inject reports the event as not handled.
    EXPECT_FALSE(core.touch.inject(TouchPhase::Moved, 50, 50));
    EXPECT_FALSE(core.touch.inject(TouchPhase::Ended, 50, 50));
    // A point that is not a number is refused at the start, so no touch begins.
    EXPECT_FALSE(
        core.touch.inject(TouchPhase::Began, std::numeric_limits<double>::quiet_NaN(), 50));
    EXPECT_TRUE(rec.seen.empty());
    core.touch.setFocus(nullptr, 7);  // no such touch: harmless
}

TEST(TouchKeys, ListenersInOrderUntilHandled) {
    Core core;
    std::vector<std::string> seen;
    // Returns false, so each key also reaches the next listener; the value kept here is what
    // removes it later.
    auto first = core.touch.addKeyListener([&](const KeyEvent& e) {
        seen.push_back("1:" + e.keyName + ":" + toString(e.phase));
        return false;
    });
    core.touch.addKeyListener([&](const KeyEvent& e) {
        seen.push_back("2:" + e.keyName);
        return e.keyName == "back";
    });
    EXPECT_TRUE(core.touch.injectKey("back", KeyPhase::Up));
    // Both listeners see the key but neither handles it, and the result says so.
    EXPECT_FALSE(core.touch.injectKey("b", KeyPhase::Down));
    core.touch.removeKeyListener(first);
    EXPECT_TRUE(core.touch.injectKey("back", KeyPhase::Down));
    // The last key adds only one entry, because the first listener was gone by then.
    EXPECT_EQ(seen, (std::vector<std::string>{"1:back:up", "2:back", "1:b:down", "2:b", "2:back"}));
}

}  // namespace
}  // namespace plat

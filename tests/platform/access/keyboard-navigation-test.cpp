/*
 * Sends key names to KeyboardNavigation and checks which control holds the focus, what a press
 * does and how far a list scrolls. Focus is read back through the accessible name of the focused
 * object, and presses through a list that the tap handlers fill. Time moves only when a test
 * advances the runtime, so each test runs frames between a key or a change to the tree and the
 * check that depends on it.
 */
#include "platform/access/keyboard-navigation.h"

#include <gtest/gtest.h>

#include "platform/access/access-tree.h"
#include "platform/display/rect.h"
#include "platform/widget/scroll-view.h"
#include "tests/platform/widget/widget-world.h"

namespace plat {
namespace {

class KeyboardTest : public ::testing::Test {
protected:
    // A named button: a rectangle a tap presses, counted in `taps`.
    Rect* button(Group& into, const std::string& name, double x, double y, double w = 80,
                 double h = 30) {
        // Puts (x, y) at the top-left corner. A new rectangle is centred on its position, so a 200
        // wide one at x = 10 would otherwise span -90 to 110.
        Rect* r = into.newRect(x, y, w, h);
        r->setAnchor(0, 0);
        r->access().role = AccessRole::Button;
        r->access().name = name;
        r->onTap = [this, name](const TapEvent&) {
            taps.push_back(name);
            return true;
        };
        return r;
    }
    // Empty both when nothing has the focus and when the focused object carries no accessibility
    // data.
    std::string focusedName() const {
        const DisplayObject* f = keys.focused();
        return f && f->accessible() ? f->accessible()->name : "";
    }
    // Presses `key` n times and lists the focused name after each press, one frame later.
    std::vector<std::string> tabs(const std::string& key, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            keys.key(key);
            w.runtime.advance(w.kFrame);
            out.push_back(focusedName());
        }
        return out;
    }

    testing::WidgetWorld w;
    // Built from w.platform, so it has to stay declared after `w`; it is then also destroyed
    // before it.
    KeyboardNavigation keys{w.platform};
    std::vector<std::string> taps;
};

// "Depois" sits 2 units higher than "Primeiro" yet comes second: such a small difference still
// counts as one row, read from left to right. The fourth Tab wraps to "Primeiro", so going back
// from there wraps to "Abaixo" first.
TEST_F(KeyboardTest, TabGoesInReadingOrderAndWrapsShiftTabGoesBack) {
    // Made out of reading order: the order of the screen counts, not of the code.
    button(w.display.stage(), "Depois", 200, 20);
    button(w.display.stage(), "Primeiro", 10, 22);
    button(w.display.stage(), "Abaixo", 10, 200);
    EXPECT_EQ(tabs("Tab", 4),
              (std::vector<std::string>{"Primeiro", "Depois", "Abaixo", "Primeiro"}));
    EXPECT_EQ(tabs("Shift+Tab", 2), (std::vector<std::string>{"Abaixo", "Depois"}));
}

TEST_F(KeyboardTest, EnterAndSpacePressTheFocusedControlAsATapAndTheRingMarksIt) {
    Rect* ok = button(w.display.stage(), "OK", 100, 300);
    EXPECT_FALSE(keys.key("Enter"));  // no focus: the app hears its own enter key
    EXPECT_EQ(keys.ring(), nullptr);
    keys.key("Tab");
    w.runtime.advance(w.kFrame);
    ASSERT_NE(keys.ring(), nullptr);
    // The ring must stick out on all four sides, or the button would hide part of it.
    const Bounds ring = keys.ring()->contentBounds(), b = ok->contentBounds();
    EXPECT_LT(ring.xMin, b.xMin);
    EXPECT_GT(ring.xMax, b.xMax);
    EXPECT_LT(ring.yMin, b.yMin);
    EXPECT_GT(ring.yMax, b.yMax);
    EXPECT_TRUE(keys.key("Enter"));
    EXPECT_TRUE(keys.key("Space"));
    EXPECT_EQ(taps, (std::vector<std::string>{"OK", "OK"}));
    // Nobody can hit the ring.
    for (DisplayObject* o : w.touch.hitTest(b.xMin + 1, b.yMin + 1)) EXPECT_NE(o, keys.ring());
}

TEST_F(KeyboardTest, ADialogTakesTheFocusAndGivesItBackToItsOpenerWhenItCloses) {
    button(w.display.stage(), "Outro", 10, 20);
    button(w.display.stage(), "Abrir", 10, 80);
    ASSERT_EQ(tabs("Tab", 2).back(), "Abrir");
    Group* dialog = w.display.stage().newGroup();
    dialog->access().role = AccessRole::Dialog;
    dialog->access().modal = true;
    button(*dialog, "Sim", 50, 300);
    button(*dialog, "Não", 150, 300);
    // No key is pressed here: the dialog has to be noticed by the periodic recheck, so time passes
    // beyond its interval before a frame is asked for.
    w.runtime.advance(KeyboardNavigation::kRecheckMs + w.kFrame);
    w.runtime.requestFrame();
    w.runtime.advance(w.kFrame);
    EXPECT_EQ(focusedName(), "Sim");
    EXPECT_EQ(tabs("Tab", 2), (std::vector<std::string>{"Não", "Sim"}));  // only the dialog's
    // The focused "Sim" goes away with the dialog, and the focus must return to "Abrir", which had
    // it before, not to the first control on the screen.
    dialog->removeSelf();
    w.runtime.requestFrame();
    w.runtime.advance(w.kFrame);
    w.runtime.requestFrame();
    w.runtime.advance(w.kFrame);
    EXPECT_EQ(focusedName(), "Abrir");
}

TEST_F(KeyboardTest, TabScrollsAListToKeepTheFocusedOneInViewAndArrowsScrollIt) {
    ScrollViewOptions o;
    o.top = 0;
    o.width = 320;
    o.height = 300;
    o.horizontalScrollDisabled = true;
    auto* list = w.display.stage().add<ScrollView>(w.platform, o);
    for (int i = 0; i < 20; ++i)
        button(list->content(), "Item " + std::to_string(i + 1), 10, i * 60.0, 200, 50);
    for (int i = 0; i < 12; ++i) {
        keys.key("Tab");
        // Lets the scrolling come to rest, since the bounds below are in screen coordinates and
        // move with the content.
        w.settle(500);
        const Bounds b = keys.focused()->contentBounds();
        EXPECT_GE(b.yMin, 0) << focusedName();
        EXPECT_LE(b.yMax, 300) << focusedName();
    }
    // Item 12 spans 660 to 710 in the list, so it is inside the 300 high view only with the
    // content between -660 and -410.
    EXPECT_EQ(focusedName(), "Item 12");
    const double before = list->getContentPosition().y;
    EXPECT_TRUE(keys.key("Down"));
    w.settle(500);
    EXPECT_NEAR(list->getContentPosition().y, before - KeyboardNavigation::kLineStep, 0.01);
    EXPECT_TRUE(keys.key("Home"));
    w.settle(500);
    EXPECT_NEAR(list->getContentPosition().y, 0, 0.01);
    EXPECT_TRUE(keys.key("End"));
    w.settle(500);
    // The last item ends at 19 * 60 + 50 = 1190, so the end of the list puts the content at 300 -
    // 1190 = -890.
    EXPECT_NEAR(list->getContentPosition().y, 300 - (19 * 60.0 + 50), 0.01);
}

TEST_F(KeyboardTest, APressReachesItsControlEvenWhereSomethingDrawnCoversIt) {
    Rect* under = button(w.display.stage(), "Por baixo", 10, 10, 100, 40);
    Rect* cover = w.display.stage().newRect(0, 0, 320, 100);
    cover->setAnchor(0, 0);
    cover->onTap = [this](const TapEvent&) {
        taps.push_back("cover");
        return true;
    };
    EXPECT_TRUE(pressObject(w.platform, *under));
    EXPECT_EQ(taps, (std::vector<std::string>{"Por baixo"}));
    // With touch blocked, a press made by code is refused like a finger's, and the handler does
    // not run again.
    w.touch.block();
    EXPECT_FALSE(pressObject(w.platform, *under));
    EXPECT_EQ(taps.size(), 1u);
}

}  // namespace
}  // namespace plat

// The touch hand-off of a button in a scrolling list, measured on what the user gets: the
// list scrolls with the finger and the button does not fire.
#include "toolkit/scroll-handoff.h"

#include <gtest/gtest.h>

#include "platform/widget/scroll-view.h"
#include "tests/toolkit/environment-fixture.h"
#include "toolkit/button.h"

namespace vq::test {
namespace {

using ScrollHandOff = EnvironmentTest;

TEST_F(ScrollHandOff, AButtonInAListGivesItsTouchToTheListPastTwelveUnits) {
    struct Case {
        double moveBy;
        bool handedOver;
    } cases[] = {{12, false}, {12.5, true}, {-13, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moveBy);
        plat::ScrollViewOptions so;
        so.top = 0;
        so.width = 320;
        so.height = 400;
        so.scrollHeight = 1200;
        auto* list = core.display.stage().add<plat::ScrollView>(platform, so);
        list->scrollToPosition(0, -300, 0);
        advance(20);
        const double startY = list->getContentPosition().y;
        int releases = 0;
        ButtonOptions o;
        o.parent = &list->content();
        o.label = "VER";
        o.width = 100;
        o.height = 40;
        o.position.x = 160;
        o.position.y = 500;  // 200 on screen
        o.backgroundOverColor = plat::Color{0, 0, 0, 1};
        o.onRelease = [&](const plat::TouchEvent&) { ++releases; };
        o.scrollView = list;
        Button* button = newButton(env, o);

        down(160, 200);
        EXPECT_TRUE(button->isPressed());
        move(160, 200 + c.moveBy);
        EXPECT_EQ(core.touch.focus() == list, c.handedOver);
        EXPECT_EQ(button->isPressed(), !c.handedOver);
        if (c.handedOver) {
            // Taken over, the list follows the finger from there on.
            const double further = c.moveBy > 0 ? 40 : -40;
            move(160, 200 + c.moveBy + further);
            advance(20);
            up(160, 200 + c.moveBy + further);
            EXPECT_NEAR(list->getContentPosition().y - startY, further, 1);
        } else {
            up(160, 200 + c.moveBy);
            EXPECT_DOUBLE_EQ(list->getContentPosition().y, startY);
        }
        EXPECT_EQ(releases, c.handedOver ? 0 : 1);
        EXPECT_FALSE(button->isPressed());
        list->removeSelf();
    }
}

}  // namespace
}  // namespace vq::test

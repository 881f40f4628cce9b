/*
 * Sends Qt mouse, key and wheel events straight to the harness's canvas and checks what reaches
 * the app: touches in content units, key names, exit requests, keyboard focus and scroll calls.
 * QCoreApplication::sendEvent returns only once the event has been handled, so the tests compare
 * results at once, without running an event loop. The fixture builds a new harness for each test
 * and lays a touch pad over the stage, whose handler appends to the shared list that the mouse
 * test reads.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/access/keyboard-navigation.h"
#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "platform/native/native-record.h"
#include "platform/native/native.h"
#include "platform/qt/backend.h"
#include "platform/qt/screen-canvas.h"
#include "platform/touch/touch.h"
#include "tests/harness/harness.h"

namespace plat::qt {
namespace {

struct Seen {
    TouchPhase phase;
    double x, y;
};

class WindowInputTest : public ::testing::Test {
protected:
    WindowInputTest()
        : h([] {
              test::HarnessOptions o;
              o.window = true;  // the offscreen plugin still makes the widget
              return o;
          }()) {}

    // Every test sends its events to the canvas, so the fatal assertion comes first: when it
    // fails, GoogleTest skips the test body.
    void SetUp() override {
        ASSERT_NE(h.backend().canvas(), nullptr);
        // Placed by its centre: (160, 284) with a size of 320 x 568 covers the stage from (0, 0)
        // to (320, 568).
        Rect* pad = h.display().stage().newRect(160, 284, 320, 568);
        pad->onTouch = [this, pad](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began) h.touch().setFocus(pad);
            seen.push_back({e.phase, e.x, e.y});
            return true;
        };
    }

    // Qt's buttons argument is the state after the event, so a release carries none while a press
    // or a move carries the left one.
    void mouse(QEvent::Type type, QPointF at) {
        QMouseEvent e(type, at, at, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(h.backend().canvas(), &e);
    }

    test::Harness h;
    std::vector<Seen> seen;
};

TEST_F(WindowInputTest, TheMouseTouchesInContentUnitsWhateverTheWindowSize) {
    // Half size, then wider than the phone (the screen is centred between bars).
    struct Case {
        QSize window;
        QPointF down, up;
        double x0, y0, x1, y1;
    };
    // In a 160 x 284 window a unit is half a pixel, so (80, 142) becomes (160, 284). A 400 x 568
    // window has one pixel per unit and bars of (400 - 320) / 2 = 40 pixels, so x 60 becomes 20.
    const Case cases[] = {
        {{160, 284}, {80, 142}, {40, 71}, 160, 284, 80, 142},
        {{400, 568}, {200, 284}, {60, 0}, 160, 284, 20, 0},
    };
    for (const auto& c : cases) {
        seen.clear();
        h.backend().canvas()->resize(c.window);
        mouse(QEvent::MouseButtonPress, c.down);
        mouse(QEvent::MouseMove, (c.down + c.up) / 2);
        mouse(QEvent::MouseButtonRelease, c.up);
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[0].phase, TouchPhase::Began);
        EXPECT_NEAR(seen[0].x, c.x0, 1e-6);
        EXPECT_NEAR(seen[0].y, c.y0, 1e-6);
        EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
        EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
        EXPECT_NEAR(seen[2].x, c.x1, 1e-6);
        EXPECT_NEAR(seen[2].y, c.y1, 1e-6);
    }
    // A move without a press is no touch.
    seen.clear();
    // The helper marks the left button as held even here, so an empty list shows that the canvas
    // goes by an earlier press, not by the event's buttons.
    mouse(QEvent::MouseMove, {10, 10});
    EXPECT_TRUE(seen.empty());
}

TEST_F(WindowInputTest, EscapeAndBackspaceAreTheBackKey) {
    std::vector<std::string> keys;
    h.touch().addKeyListener([&](const KeyEvent& e) {
        keys.push_back(e.keyName + (e.phase == KeyPhase::Down ? " down" : " up"));
        return true;
    });
    for (int key : {Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_M}) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(h.backend().canvas(), &down);
        QCoreApplication::sendEvent(h.backend().canvas(), &up);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"back down", "back up", "back down", "back up",
                                              "m down", "m up"}));
}

// A phone leaves the app on a back key that nothing in it takes; any other key, a back key
// the app takes, or Backspace (a back key that never leaves) leaves it running.
TEST_F(WindowInputTest, OnlyABackKeyTheAppDoesNotTakeEndsIt) {
    struct Case {
        int key;
        bool appTakesIt;
        int exits;
    } cases[] = {{Qt::Key_Escape, false, 1},
                 {Qt::Key_Escape, true, 0},
                 {Qt::Key_Backspace, false, 0},
                 {Qt::Key_M, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The count runs on through the cases, which share one harness, so each case compares only
        // its own increase.
        const int before = h.platform().native->record().exitRequests;
        const auto id = h.touch().addKeyListener([&](const KeyEvent&) { return c.appTakesIt; });
        QKeyEvent down(QEvent::KeyPress, c.key, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, c.key, Qt::NoModifier);
        QCoreApplication::sendEvent(h.backend().canvas(), &down);
        QCoreApplication::sendEvent(h.backend().canvas(), &up);
        // Removed before the next case, or this case's answer would still decide whether a later
        // key is taken.
        h.touch().removeKeyListener(id);
        EXPECT_EQ(h.platform().native->record().exitRequests - before, c.exits);
    }
}

TEST_F(WindowInputTest, TabMovesTheFocusAndTheWheelScrollsWhatIsUnderThePointer) {
    Rect* list = h.display().stage().newRect(0, 0, 320, 300);
    list->setAnchor(0, 0);
    std::vector<Point> scrolled;
    list->access().scroll = [&](double dx, double dy) {
        scrolled.push_back({dx, dy});
        return true;
    };
    // Overlaps the list's top part, at 10-210 by 10-60; the wheel points below stay clear of it.
    Rect* item = h.display().stage().newRect(10, 10, 200, 50);
    item->setAnchor(0, 0);
    item->access().role = AccessRole::Button;
    item->access().name = "Item";
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(h.backend().canvas(), &tab);
    ASSERT_NE(h.platform().keyboard->focused(), nullptr);
    EXPECT_EQ(h.platform().keyboard->focused(), item);

    // One notch toward the user over the list goes on down it; beside the list, nothing.
    ScreenCanvas& canvas = *h.backend().canvas();
    // Takes content units and maps them through the canvas, so the points hold at any window size.
    // The angle is in Qt's eighths of a degree: 120 is one 15-degree notch.
    auto turn = [&](double x, double y, QPoint angle) {
        const QPointF at = canvas.toWidget(QRectF(x, y, 0, 0)).topLeft();
        QWheelEvent notch(at, canvas.mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&canvas, &notch);
    };
    turn(100, 100, QPoint(0, -120));
    turn(100, 400, QPoint(0, -120));
    turn(100, 200, QPoint(120, 0));
    // The turn at y 400 lies below the 300-unit list and adds nothing. The sign flips on both
    // axes: -120 vertically scrolls by +kWheelNotch, 120 horizontally by -kWheelNotch.
    ASSERT_EQ(scrolled.size(), 2u);
    EXPECT_EQ(scrolled[0], (Point{0, ScreenCanvas::kWheelNotch}));
    EXPECT_EQ(scrolled[1], (Point{-ScreenCanvas::kWheelNotch, 0}));
}

}  // namespace
}  // namespace plat::qt

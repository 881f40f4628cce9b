/*
 * Drives buttons with injected touches and a spinner with the clock, and checks what they show and
 * report. The button fixture writes presses, releases and event phases into one log, so a test can
 * compare the order across the three callbacks as well as their number. Colours, shape and
 * pictures come from the options a test passes in.
 */
#include <gtest/gtest.h>

#include "platform/display/image.h"
#include "platform/display/shape.h"
#include "platform/display/text.h"
#include "platform/widget/button.h"
#include "platform/widget/spinner.h"
#include "tests/platform/widget/widget-world.h"

namespace plat {
namespace {

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kClear{1, 1, 1, 0};

class ButtonTest : public ::testing::Test {
protected:
    // Takes the options by copy and overwrites place, size, label and callbacks, so a test sets
    // just the looks. Centred on 160,100 and 100 by 40, the button covers x 110 to 210 and y 80 to
    // 120.
    Button* make(ButtonOptions o) {
        o.x = 160, o.y = 100, o.width = 100, o.height = 40;
        o.label = "CARREGAR MAIS";
        o.onPress = [this](const ButtonEvent&) { log.push_back("press"); };
        o.onRelease = [this](const ButtonEvent&) { log.push_back("release"); };
        o.onEvent = [this](const ButtonEvent& e) { log.push_back(e.phase); };
        return w.display.stage().add<Button>(w.platform, o);
    }
    testing::WidgetWorld w;
    std::vector<std::string> log;
};

TEST_F(ButtonTest, FiresOnlyWhenLiftedOverItAndShowsOverColoursMeanwhile) {
    ButtonOptions o;
    o.fillDefault = kRed;
    o.fillOver = kBlue;
    o.labelDefault = kBlue;
    o.labelOver = kRed;
    Button* b = make(o);
    w.touch.inject(TouchPhase::Began, 160, 100);
    EXPECT_EQ(b->shape()->fillColor(), kBlue);
    EXPECT_EQ(b->labelText()->fillColor(), kRed);
    w.touch.inject(TouchPhase::Moved, 160, 200);  // off the button: looks released
    EXPECT_EQ(b->shape()->fillColor(), kRed);
    w.touch.inject(TouchPhase::Moved, 170, 105);
    EXPECT_EQ(b->shape()->fillColor(), kBlue);
    w.touch.inject(TouchPhase::Ended, 170, 105);
    // onPress comes before the "began" event and onRelease before "ended". The move off the button
    // is still reported as "moved", because the button keeps the touch it began with.
    EXPECT_EQ(log,
              (std::vector<std::string>{"press", "began", "moved", "moved", "release", "ended"}));
    EXPECT_EQ(b->shape()->fillColor(), kRed);

    log.clear();
    w.touch.inject(TouchPhase::Began, 160, 100);
    w.touch.inject(TouchPhase::Ended, 160, 300);
    // Lifted at y 300, far below the button: the touch still ends, but there is no release.
    EXPECT_EQ(log, (std::vector<std::string>{"press", "began", "ended"}));
}

TEST_F(ButtonTest, TransparentPartsTakeTouchesButOnlyInsideItsShape) {
    struct Case {
        const char* name;
        ButtonShape shape;
        double x, y;
        bool presses;
    };
    const Case cases[] = {
        {"clear rectangle", ButtonShape::Rect, 120, 85, true},
        {"clear triangle, inside", ButtonShape::Polygon, 160, 110, true},
        {"clear triangle, corner outside it", ButtonShape::Polygon, 115, 82, false},
    };
    for (const auto& c : cases) {
        ButtonOptions o;
        o.shape = c.shape;
        o.vertices = {{0, 0}, {-50, 40}, {50, 40}};  // apex up
        // Both fills have zero alpha, so a hit has to come from the outline and not from what is
        // visible.
        o.fillDefault = o.fillOver = kClear;
        Button* b = make(o);
        b->labelText()->setText("");
        log.clear();
        w.touch.inject(TouchPhase::Began, c.x, c.y);
        w.touch.inject(TouchPhase::Ended, c.x, c.y);
        // The empty check comes first because a missed touch logs nothing, and log[0] would then
        // be out of range.
        EXPECT_EQ(!log.empty() && log[0] == "press", c.presses) << c.name;
        // Without this the clear rectangle would stay under the triangle and could take the touch
        // at 115,82, which is inside the box but outside the triangle.
        b->removeSelf();
    }
}

TEST_F(ButtonTest, PicturesSwapWhilePressed) {
    ButtonOptions o;
    o.defaultFile = "images/back.png";
    o.overFile = "images/back_over.png";
    Button* b = make(o);
    // Joins the files of all visible images, so showing both pictures at once would give a longer
    // string and fail the comparison. The cast skips children that are not images, such as the
    // label.
    auto shown = [&] {
        std::string out;
        for (const auto& c : b->children())
            if (auto* img = dynamic_cast<Image*>(c.get()); img && img->isVisible())
                out += img->file();
        return out;
    };
    EXPECT_EQ(shown(), "images/back.png");
    w.touch.inject(TouchPhase::Began, 160, 100);
    EXPECT_EQ(shown(), "images/back_over.png");
    w.touch.inject(TouchPhase::Ended, 160, 100);
    EXPECT_EQ(shown(), "images/back.png");
    EXPECT_EQ(log.front(), "press");
}

TEST(Spinner, TurnsOnlyWhileStarted) {
    testing::WidgetWorld w;
    SpinnerOptions o;
    o.turnMs = 1200;  // a spoke every 100 ms
    Spinner* s = w.display.stage().add<Spinner>(w.platform, o);
    w.runtime.advance(500);
    EXPECT_DOUBLE_EQ(s->rotation(), 0);
    s->start();
    s->start();  // a second start does not turn it twice as fast
    w.runtime.advance(550);
    // 550 ms holds five whole steps of 100 ms, each 30 degrees, so 150. A smooth turn would be at
    // 165 and a doubled one at about 300.
    EXPECT_NEAR(s->rotation(), 150, 1e-9);
    s->stop();
    w.runtime.advance(500);
    // Stopping keeps the angle reached instead of turning back to 0.
    EXPECT_NEAR(s->rotation(), 150, 1e-9);
    EXPECT_FALSE(s->isRunning());
}

}  // namespace
}  // namespace plat

/*
 * Tests the toolkit's controls with injected touches and a clock that moves when advance is
 * called, which lets delays be checked from both sides: nothing just before, the effect just
 * after. The Widgets fixture gives the context a picture catalogue for a 320 x 568 screen and
 * holds the touch helpers. A test makes a control through its factory function, acts on it, then
 * reads its parts, such as background, label, image or knob, along with counters filled by the
 * callbacks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/remote-image.h"
#include "context/app-images.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/widget/button.h"
#include "tests/content/service-fixture.h"
#include "toolkit/arrow-button.h"
#include "toolkit/button-presets.h"
#include "toolkit/button.h"
#include "toolkit/display-helpers.h"
#include "toolkit/grid.h"
#include "toolkit/progress-bar.h"
#include "toolkit/standard-button.h"
#include "toolkit/switch.h"
#include "toolkit/table-view.h"
#include "toolkit/tap-button.h"

// After the platform's headers: this one brings Qt's, whose emit macro would clash.
#include "tests/screens/text-contrast.h"

namespace vq::test {
namespace {

class Widgets : public ServiceTest {
protected:
    // Set in the constructor so that the pictures are in the context before a test body makes a
    // control.
    Widgets() : catalogue(makeImageCatalogue(320, 568)) { ctx->IMAGES = catalogue; }

    // The clock moves by 1 after the touch, so a tapAt takes 2. The timings in the tests below
    // include these steps.
    void put(plat::TouchPhase phase, double x, double y) {
        touch->inject(phase, x, y);
        advance(1);
    }
    void tapAt(double x, double y) {
        put(plat::TouchPhase::Began, x, y);
        put(plat::TouchPhase::Ended, x, y);
    }
    // Measured in content coordinates, so objects from different groups can be compared.
    static double centreX(const plat::DisplayObject* obj) {
        auto b = obj->contentBounds();
        return (b.xMin + b.xMax) / 2;
    }

    // A 100 x 40 button centred at (160, 100) that counts its releases.
    static ButtonOptions countingButton(int& releases) {
        ButtonOptions o;
        o.label = "OK";
        o.width = 100;
        o.height = 40;
        o.position.x = 160;
        o.position.y = 100;
        // The counter is held by reference and has to outlive the button.
        o.onRelease = [&releases](const plat::TouchEvent&) { ++releases; };
        return o;
    }

    ImageCatalogue catalogue;
};

TEST_F(Widgets, ButtonFollowsTheFingerAndReleasesOnlyInside) {
    std::vector<std::string> phases;
    int releases = 0;
    ButtonOptions o = countingButton(releases);
    // The ground and the icon have separate pressed colours, so both are checked below.
    o.backgroundOverColor = plat::Color{0, 0, 0, 1};
    o.onEvent = [&](const plat::TouchEvent& e) { phases.push_back(plat::toString(e.phase)); };
    o.imageFile = "images/icons/icon_share@3x.png";
    o.imageWidth = 15;
    o.imageHeight = 12;
    o.imageColor = plat::Color{0, 0, 0, 1};
    o.imageOverColor = plat::Color{1, 0, 0, 1};
    Button* button = newButton(*ctx, o);
    EXPECT_EQ(button->image->fillColor(), (plat::Color{0, 0, 0, 1}));

    put(plat::TouchPhase::Began, 160, 100);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->background->fillColor(), (plat::Color{0, 0, 0, 1}));
    EXPECT_EQ(button->image->fillColor(), (plat::Color{1, 0, 0, 1}));  // the pressed tint
    // The button reaches 50 to either side of x = 160, so 260 is outside and the press is dropped
    // while the touch goes on.
    put(plat::TouchPhase::Moved, 260, 100);
    EXPECT_FALSE(button->isPressed());
    // Coming back inside with the same touch presses it again, and the lift then counts as a
    // release.
    put(plat::TouchPhase::Moved, 170, 110);
    EXPECT_TRUE(button->isPressed());
    put(plat::TouchPhase::Ended, 170, 110);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->image->fillColor(), (plat::Color{0, 0, 0, 1}));
    EXPECT_EQ(releases, 1);

    // This touch ends outside, so the count stays at 1.
    put(plat::TouchPhase::Began, 160, 100);
    put(plat::TouchPhase::Moved, 160, 300);
    put(plat::TouchPhase::Ended, 160, 300);
    EXPECT_EQ(releases, 1);
    // onEvent hears of moves and lifts outside the button too, unlike onRelease: seven phases but
    // one release.
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "moved", "ended", "began",
                                                "moved", "ended"}));

    // Without an icon tint of its own the icon returns untinted after a press.
    ButtonOptions plain = countingButton(releases);
    // Moved down so that it does not lie on the first button. Both share the counter, which is why
    // it ends at 2.
    plain.position.y = 300;
    plain.imageFile = o.imageFile;
    plain.imageWidth = 15;
    plain.imageHeight = 12;
    plain.imageOverColor = plat::Color{1, 1, 1, 0.5};
    Button* dimmed = newButton(*ctx, plain);
    put(plat::TouchPhase::Began, 160, 300);
    EXPECT_EQ(dimmed->image->fillColor(), (plat::Color{1, 1, 1, 0.5}));
    put(plat::TouchPhase::Ended, 160, 300);
    EXPECT_EQ(dimmed->image->fillColor(), (plat::Color{1, 1, 1, 1}));
    EXPECT_EQ(releases, 2);
}

// What a button shows at a moment: its ground, its label's ink and its picture's tint.
struct ButtonLook {
    plat::Color ground, ink, tint;
    // Compares the three colours in turn; the inequality used in the preset test follows from it.
    friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
};

ButtonLook lookOf(const Button& b) {
    // The label can also be a TextBlock, for which the cast gives null. The ink is then a default
    // colour in any state, so a change of ink would go unnoticed; the same holds for the tint of a
    // button with no picture.
    const auto* text = dynamic_cast<const plat::Text*>(b.label);
    return {b.background->fillColor(), text ? text->fillColor() : plat::Color{},
            b.image ? b.image->fillColor() : plat::Color{}};
}

// Alpha is left out, so a translucent colour is measured as if it were opaque.
double luminance(plat::Color c) {
    return relativeLuminance({c.r, c.g, c.b});
}

// Every preset answers a finger with a look of its own, as its name promises, and takes its
// resting look back on release.
TEST_F(Widgets, EachButtonPresetLooksPressedWhileHeld) {
    const Theme& theme = ctx->theme;
    const Palette& p = theme.palette;
    const std::string icon = "images/icons/icon_share@3x.png";
    struct Case {
        const char* preset;
        ButtonOptions options;
        // Receives the look before the touch and the look during it, so a case can test for a
        // change or for an exact colour.
        std::function<void(const ButtonLook& rest, const ButtonLook& held)> pressed;
    } cases[] = {
        {"amber", amberButton(theme, "COMPRAR", 12),
         [](const ButtonLook& rest, const ButtonLook& held) {
             EXPECT_LT(luminance(held.ground), luminance(rest.ground)) << "a darker amber";
             EXPECT_LT(held.ink.a, rest.ink.a) << "its ink softened";
         }},
        {"amber outline", amberOutlineButton(theme, "COMPRAR FAIXA", 12),
         [&](const ButtonLook& rest, const ButtonLook& held) {
             EXPECT_EQ(rest.ground.a, 0) << "an outline at rest";
             EXPECT_EQ(held.ground, p.amber) << "filled while held";
             // The fill appears only while held, so the label's ink has to contrast with the amber
             // and not with what lies behind the outline.
             EXPECT_GE(contrastRatio({held.ink.r, held.ink.g, held.ink.b},
                                     {held.ground.r, held.ground.g, held.ground.b}),
                       kMinimumContrast)
                 << "its label readable on the fill";
         }},
        {"link",
         [&] {
             // Built by a lambda called on the spot, because the picture fields have to be added
             // before the options go into the table.
             ButtonOptions o = linkButton(theme, "COMPARTILHAR", 12, p.ink);
             o.imageFile = icon;
             o.imageWidth = 15;
             o.imageHeight = 12;
             return o;
         }(),
         [&](const ButtonLook&, const ButtonLook& held) {
             EXPECT_EQ(held.ink, p.pressedGrey);
             EXPECT_EQ(held.tint, p.pressedGrey) << "its picture with it";
         }},
        {"link with its own pressed ink", linkButton(theme, "CARREGAR MAIS", 12, p.white, p.amber),
         [&](const ButtonLook&, const ButtonLook& held) { EXPECT_EQ(held.ink, p.amber); }},
        {"icon", iconButton(theme, icon, 15, 12),
         [](const ButtonLook& rest, const ButtonLook& held) {
             EXPECT_LT(held.tint.a, rest.tint.a) << "dimmed";
         }},
    };
    // The buttons stay on the stage, so they are set 60 apart, from 60 down to 300, and a touch
    // meets just the one under test.
    double y = 60;
    for (Case& c : cases) {
        SCOPED_TRACE(c.preset);
        c.options.position.x = 160;
        c.options.position.y = y;
        Button* button = newButton(*ctx, c.options);
        const ButtonLook rest = lookOf(*button);
        put(plat::TouchPhase::Began, 160, y);
        ASSERT_TRUE(button->isPressed());
        const ButtonLook held = lookOf(*button);
        // Holds for any preset, before the case's own check: at least one of the three colours
        // must differ.
        EXPECT_NE(held, rest) << "a press must show";
        c.pressed(rest, held);
        put(plat::TouchPhase::Ended, 160, y);
        // The whole look is compared, so a colour left over from the press fails here.
        EXPECT_EQ(lookOf(*button), rest);
        y += 60;
    }
}

TEST_F(Widgets, ControlsAreMadeInsideTheirParent) {
    // A control left on the stage would float over every later screen.
    plat::Group* screen = display->stage().newGroup();
    int releases = 0;
    ButtonOptions button = countingButton(releases);
    button.parent = screen;
    TapButtonOptions tap;
    tap.parent = screen;
    tap.width = tap.height = 20;
    ArrowButtonOptions arrow;
    arrow.parent = screen;
    SwitchOptions toggle;
    toggle.parent = screen;
    ProgressBarOptions progress;
    progress.parent = screen;
    GridOptions grid;
    grid.parent = screen;
    // Held as plain display objects so that one loop can check controls of different types.
    const plat::DisplayObject* made[] = {newButton(*ctx, button),        newTapButton(*ctx, tap),
                                         newArrowButton(*ctx, arrow),    newSwitch(*ctx, toggle),
                                         newProgressBar(*ctx, progress), newGrid(*ctx, grid)};
    for (const plat::DisplayObject* control : made) EXPECT_EQ(control->parent(), screen);
    // With no parent given the control goes on the stage.
    EXPECT_EQ(newTapButton(*ctx, {})->parent(), &display->stage());
}

TEST_F(Widgets, ButtonGrowsToItsLabelAndCentresWhatItDraws) {
    // Headless fonts: a character is half the size wide, so "ABCD" at 12 is 24 wide.
    struct Case {
        // ABCD needs 6 + 24 + 4 = 34 and fits, so the width stays 200. The longer label has 36
        // characters, 216 wide, and with its padding pushes the button out to 226.
        const char* label;
        double width, expectedWidth, labelOffset;
    } cases[] = {
        {"ABCD", 200, 200, 6},  // centred, moved right by the left padding
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ", 200, 6 + 216 + 4, 6},  // grows to fit
    };
    for (const auto& c : cases) {
        ButtonOptions o;
        o.label = c.label;
        o.width = c.width;
        o.labelPadding = {6, 4, 0, 0};
        o.position.x = 160;
        Button* button = newButton(*ctx, o);
        EXPECT_DOUBLE_EQ(button->background->width(), c.expectedWidth) << c.label;
        // The label and its background need not share a group, so their centres are compared in
        // content coordinates.
        EXPECT_DOUBLE_EQ(centreX(button->label) - centreX(button->background), c.labelOffset)
            << c.label;
    }
}

TEST_F(Widgets, ButtonLabelForms) {
    ButtonOptions o;
    o.label = "UMA ETIQUETA BEM COMPRIDA DEMAIS";
    o.width = 100;
    // With both set, truncation wins: one line ending in dots instead of several lines.
    o.labelWrap = true;
    o.labelTruncate = true;
    auto* shortened = dynamic_cast<plat::Text*>(newButton(*ctx, o)->label);
    ASSERT_NE(shortened, nullptr);
    EXPECT_EQ(shortened->layout().lines.size(), 1u);
    EXPECT_TRUE(shortened->text().ends_with("...")) << shortened->text();
    // The button is 100 wide; one unit is allowed on top.
    EXPECT_LE(shortened->width(), 101);

    ButtonOptions block;
    block.label = "DUAS LINHAS";
    // Giving a line spacing turns the label into a TextBlock, and a spacing of 0 counts as given.
    // For this label 4 and 0 lead to the same size.
    block.labelLineSpacing = 4;
    auto* four = dynamic_cast<TextBlock*>(newButton(*ctx, block)->label);
    block.labelLineSpacing = 0;
    auto* zero = dynamic_cast<TextBlock*>(newButton(*ctx, block)->label);
    ASSERT_TRUE(four && zero);
    EXPECT_EQ(four->getText(), zero->getText());
    EXPECT_EQ(four->width(), zero->width());
    EXPECT_EQ(four->height(), zero->height());
}

TEST_F(Widgets, TapButtonFlashesThenCallsOnTapForSingleTapsOnly) {
    int taps = 0;
    TapButtonOptions o;
    o.width = 100;
    o.height = 40;
    o.position.x = 160;
    o.position.y = 100;
    o.label = "MENU";
    o.icon = ImageRecord{"images/top_bar/icon_menu.png", 23, 13};
    o.imageOverFillColor = plat::Color{1, 0, 0, 1};
    o.onTap = [&](const plat::TapEvent&) { ++taps; };
    TapButton* button = newTapButton(*ctx, o);
    tapAt(160, 100);
    // The flash starts with the tap: label and icon already have their pressed colours, while
    // onTap is still to come.
    EXPECT_EQ(button->label->fillColor(), (plat::Color{0.3, 0.3, 0.3, 1}));
    EXPECT_EQ(button->image->fillColor(), (plat::Color{1, 0, 0, 1}));
    // After 40 the flash is still on; after 20 more it has ended, onTap has run once and the
    // resting colours are back.
    advance(40);
    EXPECT_EQ(taps, 0);
    advance(20);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button->label->fillColor(), (plat::Color{0, 0, 0, 1}));
    EXPECT_EQ(button->image->fillColor(), (plat::Color{1, 1, 1, 1}));

    // Long enough for the next tap not to be taken as the second half of a double tap.
    advance(500);
    tapAt(160, 100);
    tapAt(160, 100);  // the second tap of a double tap
    advance(100);
    EXPECT_EQ(taps, 2);

    tapAt(160, 100);
    button->removeSelf();  // gone before its flash ends: nothing runs
    advance(100);
    EXPECT_EQ(taps, 2);
}

TEST_F(Widgets, GridMakesItsCellsOneAfterAnotherAndWraps) {
    GridOptions o;
    o.objectWidth = 50;
    o.objectHeight = 40;
    o.spacing = 2;
    // Three cells and two gaps take 3 * 50 + 2 * 2 = 154. A fourth would need 206, so the row
    // wraps after three.
    o.gridWidth = 160;
    for (int i = 0; i < 7; ++i) o.imagesURLs.push_back(RemoteImage{"", 50, 40});
    int finished = 0;
    o.onFinish = [&](const GridEvent&) { ++finished; };
    Grid* grid = newGrid(*ctx, o);
    // The first cell comes at 400 and the others follow 100 apart: six are there at 999, and the
    // seventh arrives at 1000 together with onFinish.
    advance(399);
    EXPECT_TRUE(grid->cells().empty());
    advance(1);
    EXPECT_EQ(grid->cells().size(), 1u);
    advance(599);
    EXPECT_EQ(grid->cells().size(), 6u);
    EXPECT_EQ(finished, 0);
    advance(1);
    ASSERT_EQ(grid->cells().size(), 7u);
    EXPECT_EQ(finished, 1);

    // Positions are cell centres. Across they step by 50 + 2 from 25, giving 25, 77 and 129; down
    // they step by 40 + 2 from 20, giving 20, 62 and 104.
    std::vector<std::pair<double, double>> at;
    for (const auto& cell : grid->cells()) at.emplace_back(cell.cell->x(), cell.cell->y());
    EXPECT_EQ(at, (std::vector<std::pair<double, double>>{
                      {25, 20}, {77, 20}, {129, 20}, {25, 62}, {77, 62}, {129, 62}, {25, 104}}));
}

TEST_F(Widgets, GridCoversEachCellWithItsPicture) {
    struct Case {
        // The scale is the larger of the two ratios of cell to picture. For 100 x 20 they are 0.5
        // and 2, so the picture becomes 200 x 40: it fills the height and overhangs at the sides.
        RemoteImage record;
        double scale;
    } cases[] = {
        {{"", 100, 20}, 2},  // the taller side decides: 40 / 20
        {{"", 25, 80}, 2},   // the wider side decides: 50 / 25
    };
    GridOptions o;
    o.objectWidth = 50;
    o.objectHeight = 40;
    for (const auto& c : cases) o.imagesURLs.push_back(c.record);
    Grid* grid = newGrid(*ctx, o);
    advance(1000);
    // The count is asserted first, since the loop indexes the cells by case.
    ASSERT_EQ(grid->cells().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // One scale for both directions keeps the picture's proportions.
        EXPECT_DOUBLE_EQ(grid->cells()[i].img->xScale(), cases[i].scale) << i;
        EXPECT_DOUBLE_EQ(grid->cells()[i].img->yScale(), cases[i].scale) << i;
    }
}

TEST_F(Widgets, GridRemovedEarlyMakesNoMoreCells) {
    GridOptions o;
    o.objectWidth = o.objectHeight = 10;
    o.imagesURLs.assign(3, RemoteImage{"", 10, 10});
    int rendered = 0;
    o.onRender = [&](const GridEvent&) { ++rendered; };
    Grid* grid = newGrid(*ctx, o);
    // 450 falls between the first cell at 400 and the second at 500. The long wait after the
    // removal would have been enough for the other two.
    advance(450);
    grid->removeSelf();
    advance(1000);
    EXPECT_EQ(rendered, 1);
}

TEST_F(Widgets, SwitchIgnoresRequestsWhileItMoves) {
    std::vector<bool> changes;
    SwitchOptions o;
    o.position.x = 160;
    o.position.y = 100;
    o.onChange = [&](const SwitchEvent& e) { changes.push_back(e.newStatus); };
    Switch* sw = newSwitch(*ctx, o);
    EXPECT_FALSE(sw->currentStatus);
    // The knob's centre rests 15 in from the end of a track that reaches 25 to either side: at -10
    // when off and at 10 when on.
    EXPECT_EQ(sw->knob->x(), -25 + 15);

    tapAt(160, 100);
    advance(100);
    tapAt(160, 100);  // within the 312.5 ms busy phase
    advance(400);
    // One change means that the second tap was dropped, not kept until the switch was free.
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(sw->currentStatus);
    EXPECT_EQ(sw->knob->x(), 25 - 15);
    EXPECT_FALSE(sw->cover->isVisible());

    sw->setStatus(true);  // already on: runs again, tells nobody
    EXPECT_TRUE(sw->isBusy());
    advance(400);
    EXPECT_FALSE(sw->isBusy());
    EXPECT_EQ(changes.size(), 1u);

    // With true as the second argument the change is made at once: no busy phase, and the cover is
    // back at its full width of 50.
    sw->setStatus(false, true);
    EXPECT_FALSE(sw->currentStatus);
    EXPECT_FALSE(sw->isBusy());
    EXPECT_EQ(sw->cover->width(), 50);
}

TEST_F(Widgets, StandardButtonIsPlacedByItsEdges) {
    struct Case {
        // Positional again: x, left, right, y, top, bottom. With a 120 x 40 button, left 5 gives 5
        // + 60 = 65 and wins over right, top 7 gives 7 + 20 = 27, and right 300 gives 300 - 60 =
        // 240. With nothing set for the vertical, y is 0.
        Placement position;
        double x, y;
    } cases[] = {
        {{10.0, 99.0, std::nullopt, 20.0, 99.0, std::nullopt}, 10, 20},  // centre wins
        {{std::nullopt, 5.0, 99.0, std::nullopt, 7.0, std::nullopt}, 65, 27},
        {{std::nullopt, std::nullopt, 300.0, std::nullopt, std::nullopt, std::nullopt}, 240, 0},
    };
    for (const auto& c : cases) {
        ButtonOLDOptions o;
        o.position = c.position;
        o.button.width = 120;
        o.button.height = 40;
        plat::Button* button = newButtonOLD(*ctx, o);
        EXPECT_EQ(button->x(), c.x);
        EXPECT_EQ(button->y(), c.y);
    }
}

TEST_F(Widgets, ProgressBarFillsUpToTheWholeBar) {
    // Drawn with two pictures, or as two plain bars of one size.
    struct Case {
        const char* name;
        bool pictures;
        // The width of a full bar. With pictures it is that of the fill picture, 180, and not the
        // 200 of the background.
        double fillWidth;
    } cases[] = {{"pictures", true, 180}, {"plain", false, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressBarOptions o;
        o.position.x = 160;
        o.position.y = 100;
        if (c.pictures) {
            o.imageBackground = {"images/bar.png", 200, 10};
            o.imageFill = {"images/fill.png", 180, 8};
        } else {
            o.width = 300;
            o.height = 2;
        }
        ProgressBar* bar = newProgressBar(*ctx, o);
        // Values above 1 are cut to 1. Without a duration the bar still moves gradually, so after
        // 100 it stands somewhere between empty and full.
        bar->setProgress(1.5);
        advance(100);
        EXPECT_GT(bar->getProgress(), 0);
        EXPECT_LT(bar->getProgress(), 1);
        advance(1000);
        EXPECT_DOUBLE_EQ(bar->getProgress(), 1);
        EXPECT_DOUBLE_EQ(bar->fill->width(), c.fillWidth);
        // At once, and held where it stands.
        bar->setProgress(0.25, 0);
        // The fill's width follows the progress straight away: a quarter is 45 with pictures and
        // 75 for the plain bar.
        EXPECT_DOUBLE_EQ(bar->fill->width(), c.fillWidth / 4);
        bar->setProgress(1, 1000);
        advance(300);
        // Stopped 300 into a run of 1000, the bar must keep its value and not go on to the end.
        bar->stop();
        const double held = bar->getProgress();
        advance(1000);
        EXPECT_DOUBLE_EQ(bar->getProgress(), held);
        EXPECT_LT(held, 1);
        bar->removeSelf();
    }
}

}  // namespace
}  // namespace vq::test

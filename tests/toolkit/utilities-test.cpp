// The helpers of the utilities that work on display objects.
#include <gtest/gtest.h>

#include "content/date-record.h"
#include "context/app-config.h"
#include "context/context.h"
#include "platform/data/json.h"
#include "platform/widget/spinner.h"
#include "tests/platform/display/core-fixture.h"
#include "toolkit/utilities.h"

namespace vq {
namespace {

// Members are built in the order they stand, so ctx gets a platform whose pointers the constructor
// body fills in only afterwards. Destruction runs the other way: ctx goes before the platform and
// the core it depends on.
struct AuxFixture : ::testing::Test {
    AuxFixture() {
        platform.runtime = &core.runtime;
        platform.display = &core.display;
        platform.transitions = &core.transitions;
        ctx.APP_CONFIG = loadAppConfig({}).config;
        ctx.IMAGES = ctx.APP_CONFIG->images;
    }
    plat::testing::Core core;
    plat::Platform platform;
    Context ctx{platform};
};

TEST_F(AuxFixture, AdjustTextSizeMeasuresWithTheTextsFont) {
    struct {
        const char* text;
        double max;
        const char* out;
    } cases[] = {
        // 5 units a character at size 10
        {"curto", 50, "curto"},
        {"dez letras", 49, "dez letras"},  // 50 wide: within max + 1
        {"onze letras", 52.5, "onze le..."},
        {"canção de ninar", 47.5, "canção..."},
    };
    for (const auto& c : cases) {
        plat::TextOptions o;
        o.text = c.text;
        o.fontSize = 10;
        plat::Text* t = core.display.stage().newText(o);
        adjustTextSize(*t, c.max);
        EXPECT_EQ(t->text(), c.out) << c.text;
        // The one unit of slack matches the helper's: 11 characters take 55, more than 52.5 + 1,
        // so the text is cut to 10 characters with its dots, 50 wide. An accented letter counts as
        // one character.
        EXPECT_LE(t->width(), c.max + 1) << c.text;
    }
}

TEST_F(AuxFixture, LoadingImageTurnsOncePer1300ms) {
    plat::Image* image = showLoadingAnimation(ctx, 100, 200, 48);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->file(), "images/icons/icon_loading@3x.png");
    EXPECT_DOUBLE_EQ(image->x(), 100);
    EXPECT_DOUBLE_EQ(image->xScale(), 2);
    core.runtime.advance(1300);
    // fmod gives 359.9 for a turn that falls just short, so this holds only when the rotation
    // lands on a whole turn or barely past it.
    EXPECT_NEAR(std::fmod(image->rotation(), 360.0), 0, 1.0);
    core.runtime.advance(650);
    EXPECT_NEAR(std::fmod(image->rotation(), 360.0), 180, 1.0);
}

TEST_F(AuxFixture, SpinnerStandsInForItsObject) {
    plat::Group* parent = core.display.stage().newGroup();
    plat::Rect* button = parent->newRect(80, 40, 120, 30);
    plat::Spinner* spinner = showSpinner(ctx, *button);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->parent(), parent);
    EXPECT_TRUE(spinner->isRunning());
    EXPECT_DOUBLE_EQ(spinner->x(), 80);
    EXPECT_DOUBLE_EQ(spinner->y(), 40);
}

TEST_F(AuxFixture, WithinBoundsIncludesTheEdges) {
    plat::Rect* r = core.display.stage().newRect(50, 50, 20, 10);  // x 40..60, y 45..55
    struct {
        plat::Point p;
        bool inside;
    } cases[] = {{{50, 50}, true},    {{40, 45}, true},    {{60, 55}, true},
                 {{39.9, 50}, false}, {{50, 55.1}, false}, {{NAN, 50}, false}};
    // Ordered comparisons with NaN are false, so a NaN point has to come out as outside.
    for (const auto& c : cases)
        EXPECT_EQ(isWithinBounds(*r, c.p), c.inside) << c.p.x << "," << c.p.y;
    plat::Group* empty = core.display.stage().newGroup();
    // The edges count as inside, yet a group without content has no area to hit, so even its own
    // origin is outside.
    EXPECT_FALSE(isWithinBounds(*empty, {0, 0}));
}

TEST(KtAuxDates, ContentDatesKeepTheirTexts) {
    const auto date = DateRecord::fromJson(
        plat::Json::parse(R"({"day":"27","month":8,"year":2015,"hour":"13","min":"08"})"));
    EXPECT_EQ(formatDatetime(date), "27 de agosto às 13:08");
    EXPECT_EQ(formatDateToMonthYear(date), "Agosto 2015");
    const auto five =
        DateRecord::fromJson(plat::Json::parse(R"({"day":1,"month":"3","hour":9,"min":5})"));
    // A numeric 5 becomes 05 as minutes, while the hour 9 stays as it is. The month may be a
    // number or digits in a string, and this text does without the year.
    EXPECT_EQ(formatDatetime(five), "1 de março às 9:05");
}

}  // namespace
}  // namespace vq

/*
 * Checks the news card and the "Carregando..." band, from parsing to layout and touch. Items are
 * written as JSON and go through NewsItem::fromJson, so a test covers the reading of a field
 * together with what the card makes of it. Layout checks compare the card's parts with each other
 * and with the inner width, that is the screen less margins and padding on both sides. The touch
 * test puts the card in a scroll view, since there a finger movement may belong to the list and
 * not to the button.
 */
#include "cards/news-entry.h"

#include <gtest/gtest.h>

#include "cards/refreshing-group.h"
#include "content/news.h"
#include "platform/data/json.h"
#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/text.h"
#include "platform/widget/scroll-view.h"
#include "tests/toolkit/environment-fixture.h"
#include "toolkit/button.h"
#include "toolkit/display-helpers.h"
#include "toolkit/scroll-handoff.h"

namespace vq::test {
namespace {

class NewsEntryTest : public EnvironmentTest {
protected:
    // Malformed JSON would throw in parse, so the odd inputs in these tests are all well-formed
    // JSON with absent or mistyped fields.
    std::shared_ptr<NewsItem> item(const char* json) {
        return NewsItem::fromJson(nlohmann::json::parse(json));
    }
    // Builds directly on the stage, with default options unless a test passes its own.
    NewsEntry* card(const char* json, NewsEntryOptions o = {}) {
        return newsEntry(env, core.display.stage(), item(json), std::move(o));
    }
    static plat::Bounds boundsIn(const plat::DisplayObject& obj) { return obj.contentBounds(); }
};

// A plain TEST, as trimSummaryStart works on a string and needs no environment.
TEST(NewsSummary, OnlyTheFirstSixBytesLoseLineBreaksAndNoBreakSpaces) {
    // The limit counts bytes, not characters. A line break and a UTF-8 no-break space take two
    // bytes each, so at most three of them go. In "Texto\r\nmais" the CR is byte 6 and the LF byte
    // 7; the pair is not wholly inside and stays.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"\r\nA nova turnê", "A nova turnê"},
        {"\xC2\xA0\xC2\xA0Texto", "Texto"},
        {"\r\n\xC2\xA0\r\nTexto", "Texto"},
        {"\r\n\r\n\r\n\r\nTexto", "\r\nTexto"},  // the fourth pair starts at byte 7
        {"Texto\r\nmais", "Texto\r\nmais"},      // the pair straddles bytes 6 and 7
        {"Tex\r\nto", "Texto"},                  // inside the head: removed
        {"Um texto\r\ncom\xC2\xA0quebra", "Um texto\r\ncom\xC2\xA0quebra"},
        {"\n\rTexto", "\n\rTexto"},  // LF CR is no line break of the editor's
        {"", ""},
        {"\r", "\r"},
    };
    for (const auto& c : cases) EXPECT_EQ(trimSummaryStart(c.in), c.out) << c.in;
}

TEST_F(NewsEntryTest, DateLineAsTheServiceWroteEachPart) {
    // A number 5 prints as "5" and a string "05" keeps its zero. If one part is missing the whole
    // line is empty, with no half date such as "5/3".
    struct Case {
        const char* json;
        const char* line;
    } cases[] = {
        {R"({"date": {"day": 5, "month": 3, "year": 2026}})", "5/3/2026"},
        {R"({"date": {"day": "05", "month": "3", "year": "2026"}})", "05/3/2026"},
        {R"({"date": {"day": 5, "month": 3}})", ""},
        {R"({"date": "ontem"})", ""},
        {R"({})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The function and the card's own label are both checked, so the card cannot drift to a
        // format of its own.
        EXPECT_EQ(newsDateLine(*item(c.json)), c.line);
        EXPECT_EQ(card(c.json)->date->text(), c.line);
    }
}

TEST_F(NewsEntryTest, PictureShrinksToTheInnerWidthNeverGrowsAndStartsTheCard) {
    const double inner =
        core.display.contentWidth() - 2 * NewsEntry::kSideMargin - 2 * NewsEntry::kPadding;
    struct Case {
        const char* json;
        double drawnWidth, drawnHeight;
    } cases[] = {
        {R"({"image": {"url": "http://127.0.0.1:1/a.jpg", "width": 640, "height": 360}})", inner,
         360 * inner / 640},
        {R"({"image": {"url": "http://127.0.0.1:1/b.jpg", "width": 100, "height": 50}})", 100, 50},
        // Undeclared or broken sizes fall back to the loader's square.
        {R"({"image": {"url": "http://127.0.0.1:1/c.jpg", "width": -3, "height": "x"}})", 40, 40},
    };
    // A 640x360 picture in an inner width of 320 would be drawn 320x180, while the 100x50 one
    // keeps its size although there is room.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        NewsEntryOptions measuring;
        measuring.isSizeEstimateCalculation = true;
        NewsEntry* e = card(c.json, std::move(measuring));
        ASSERT_TRUE(e->hasImage);
        ASSERT_NE(e->image.get(), nullptr);
        // The bounds are read straight after the card is built, with no time advanced, so the
        // picture's place must already be laid out by then.
        const plat::Bounds pic = e->image->contentBounds();
        EXPECT_NEAR(pic.width(), c.drawnWidth, 0.01);
        EXPECT_NEAR(pic.height(), c.drawnHeight, 0.01);
        const plat::Bounds whole = e->contentBounds();
        // The picture begins one padding below the card's top and is centred across it, which
        // shows for the 100-wide one that it is not pushed to the left.
        EXPECT_NEAR(pic.yMin - whole.yMin, NewsEntry::kPadding, 0.01);
        EXPECT_NEAR((pic.xMin + pic.xMax) / 2, (whole.xMin + whole.xMax) / 2, 0.01);
        EXPECT_GT(e->date->contentBounds().yMin, pic.yMax);
        e->removeSelf();
    }
}

TEST_F(NewsEntryTest, WithoutPictureTheCardStartsWithTheDate) {
    NewsEntry* e = card(R"({"date": {"day": 1, "month": 2, "year": 2026}, "title": "T"})");
    EXPECT_FALSE(e->hasImage);
    EXPECT_EQ(e->image.get(), nullptr);
    // The date takes the picture's place one padding below the top, so no gap is left for a
    // missing picture.
    EXPECT_NEAR(e->date->contentBounds().yMin - e->contentBounds().yMin, NewsEntry::kPadding, 0.01);
}

TEST_F(NewsEntryTest, MissingOrMistypedFieldsStillMakeACard) {
    // Covers an empty object, wrong types at the top level and inside the date, an image with a
    // width but no url, and a summary that is empty once its line break is stripped.
    const char* items[] = {
        "{}",
        R"({"title": 7, "summary": null, "date": [], "image": "nenhuma"})",
        R"({"title": {"a": 1}, "summary": ["x"], "date": {"day": "x", "month": {}, "year": true}})",
        R"({"image": {"width": 10}})",
        R"({"title": "", "summary": "\r\n"})",
    };
    for (const char* json : items) {
        SCOPED_TRACE(json);
        NewsEntry* e = card(json);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->date->text(), "");
        // The title and summary objects must exist even when they have no text, so code that uses
        // them needs no null check.
        ASSERT_NE(e->title, nullptr);
        ASSERT_NE(e->summary, nullptr);
        ASSERT_NE(e->button, nullptr);
        EXPECT_GT(e->background->height(), 0);
    }
}

TEST_F(NewsEntryTest, TitleAndSummaryWrapToTheInnerWidth) {
    // In the raw string \r\n is a JSON escape: the parser turns it into the line break, not the
    // compiler.
    NewsEntry* e = card(
        R"({"title": "Um título bem longo que não cabe numa linha só do cartão de notícias",
            "summary": "\r\nUm resumo longo com muitas palavras para quebrar em várias linhas dentro do cartão."})");
    const double inner =
        core.display.contentWidth() - 2 * NewsEntry::kSideMargin - 2 * NewsEntry::kPadding;
    EXPECT_GT(e->title->rows().size(), 1u);
    EXPECT_GT(e->summary->rows().size(), 1u);
    EXPECT_LE(e->title->contentBounds().width(), inner + 0.01);
    EXPECT_LE(e->summary->contentBounds().width(), inner + 0.01);
    // Starting with "Um" proves that the leading line break was removed before the text was laid
    // out.
    EXPECT_EQ(e->summary->getText().substr(0, 2), "Um");
    // Under each other, the button last, the background down to below the button.
    EXPECT_GT(e->summary->contentBounds().yMin, e->title->contentBounds().yMax);
    EXPECT_GT(e->button->contentBounds().yMin, e->summary->contentBounds().yMax);
    EXPECT_GT(e->background->contentBounds().yMax, e->button->contentBounds().yMax);
    // The card reaches kSpacer below its background, the gap that separates it from the next card
    // in a list.
    EXPECT_NEAR(e->contentBounds().yMax - e->background->contentBounds().yMax, NewsEntry::kSpacer,
                1);
}

// The button's tap and the list's hand-off, in a scroll view as in the news list.
TEST_F(NewsEntryTest, ButtonOpensTheItemUnlessTheFingerMovesPastTheHandOff) {
    // The hand-off distance itself still counts as a tap; only a longer movement gives the touch
    // to the list.
    struct Case {
        const char* name;
        double dy;
        bool opens;
    } cases[] = {
        {"tap", 0, true},
        {"moved exactly the hand-off distance", kHandOffDistance, true},
        {"moved past it", kHandOffDistance + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plat::ScrollViewOptions so;
        so.top = 0;
        so.width = core.display.contentWidth();
        so.height = core.display.contentHeight();
        auto* scroll = core.display.stage().add<plat::ScrollView>(platform, so);
        int opened = 0;
        std::shared_ptr<NewsItem> seen;
        NewsEntryOptions o;
        o.scrollView = scroll;
        // The callback holds references to opened and seen, so it must not run after this pass of
        // the loop has ended.
        o.onTap = [&](const std::shared_ptr<NewsItem>& it) {
            ++opened;
            seen = it;
        };
        auto news = item(R"({"title": "Aberta"})");
        NewsEntry* e = newsEntry(env, scroll->content(), news, std::move(o));
        e->setPosition(10, 20);
        advance(20);
        // Read after the card is moved to (10, 20), as the touch needs the button's final place.
        const plat::Bounds b = e->button->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        down(x, y);
        advance(20);
        // The finger goes half the distance and then all of it, so the movement arrives as a drag
        // in steps and not as one jump.
        if (c.dy > 0) {
            move(x, y + c.dy / 2);
            advance(20);
            move(x, y + c.dy);
            advance(20);
        }
        // Within the button still: only the hand-off keeps it from firing.
        up(x, y + std::min(c.dy, 5.0));
        advance(100);
        EXPECT_EQ(opened, c.opens ? 1 : 0);
        if (c.opens) {
            // Compares pointers: the callback must receive the very item the card was built from,
            // not an equal copy.
            EXPECT_EQ(seen, news);
        }
        // Removing the scroll view takes the card with it before the variables its callback refers
        // to go out of scope.
        scroll->removeSelf();
        advance(20);
    }
}

TEST_F(NewsEntryTest, RefreshingBandLayout) {
    RefreshingGroup* band = newRefreshingGroup(env, core.display.stage());
    const plat::Bounds bg = band->background->contentBounds();
    EXPECT_NEAR(bg.width(), core.display.contentWidth(), 0.01);
    const plat::Bounds spin = band->spinner->contentBounds();
    EXPECT_NEAR((spin.yMin + spin.yMax) / 2 - bg.yMin, RefreshingGroup::kSpinnerCentre, 0.5);
    EXPECT_NEAR((spin.xMin + spin.xMax) / 2, core.display.contentWidth() / 2, 0.5);
    const plat::Bounds text = band->label->contentBounds();
    EXPECT_EQ(band->label->text(), "Carregando...");
    // The spinner's lower edge is its centre plus half its size, and the text starts kTextGap
    // below that. bg.yMin is not subtracted here, so the check counts on the band lying at the top
    // of the stage.
    EXPECT_NEAR(text.yMin - (RefreshingGroup::kSpinnerCentre + RefreshingGroup::kSpinnerSize / 2),
                RefreshingGroup::kTextGap, 0.5);
    EXPECT_NEAR(bg.yMax - text.yMax, RefreshingGroup::kBottomGap, 0.5);
    // The group's height equals its background's, so no child sticks out and a list can place what
    // follows by height().
    EXPECT_NEAR(band->height(), bg.height(), 0.01);
}

}  // namespace
}  // namespace vq::test

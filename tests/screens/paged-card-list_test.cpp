/*
 * Drives a PagedCardList of plain rows by hand. The list's fetch just queues a request in the
 * fixture and answer() completes the oldest one, so a test chooses how long a load stays open and
 * what it brings. Pulls are fed straight to the scroll view's listener, while the load-more button
 * is tapped at its place on the stage. Some of the work that follows is timed, so the clock is
 * advanced before its outcome is read. Tests that loop over cases build a new list for each and
 * clear the queue first.
 */
#include "screens/paged-card-list.h"

#include <gtest/gtest.h>

#include "cards/refreshing-group.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/widget/scroll_view.h"
#include "tests/toolkit/environment-fixture.h"
#include "toolkit/button.h"

namespace vq::test {
namespace {

struct Row {
    int n = 0;
};

// The list on the narrow environment, with a service that answers when the test says.
class PagedCardListTest : public EnvironmentTest {
protected:
    using List = PagedCardList<Row>;
    // One request the list has made. Holding `done` without calling it is what keeps that load
    // open.
    struct Asked {
        int num, page;
        List::Done done;
    };

    // Parent, place, fetch and card builder are set here over whatever the caller passed; the
    // other options, such as the gap or the footer rule, go through unchanged. The list comes back
    // unstarted, so the first request waits for start().
    std::unique_ptr<List> make(List::Options o = {}) {
        o.parent = &core.display.stage();
        o.top = 60;
        o.height = 400;
        o.fetch = [this](int num, int page, List::Done done) {
            asked.push_back({num, page, std::move(done)});
        };
        o.buildCard = [](plat::Group& into, const std::shared_ptr<Row>&, plat::ScrollView&) {
            auto* card = into.newGroup();
            auto* r = card->newRect(0, 0, 200, kCardHeight);
            // Puts the rect's top left on the card's origin, so the card's y() is its visible top
            // edge, as the stacking checks assume.
            r->setAnchor(0, 0);
            return card;
        };
        return std::make_unique<List>(env, std::move(o));
    }
    // Answers the oldest open request.
    void answer(int records, bool result = true) {
        // A failing ASSERT returns from this helper alone; the calling test runs on.
        ASSERT_FALSE(asked.empty());
        // Taken off the queue before it is called: a callback that fetches again would push into
        // this same vector.
        Asked a = std::move(asked.front());
        asked.erase(asked.begin());
        Result<List::Records> r;
        r.result = result;
        // A failed result carries no data, so `records` then has no effect. Otherwise the numbers
        // tell the page: page 1 gives 100, 101 and on, page 2 gives 200 and on.
        if (result) {
            r.data.emplace();
            for (int i = 0; i < records; ++i)
                r.data->push_back(std::make_shared<Row>(Row{a.page * 100 + i}));
        }
        a.done(r);
        advance(20);
    }
    // Content pulled `by` units below its rest position, as the scroll view reports it.
    void pull(List& list, double by) {
        plat::ScrollView& s = list.scrollView();
        // The rest position is the top padding, so a padding of 20 and a pull of 60 put the
        // content at y 80.
        s.scrollToPosition({}, s.topPadding() + by, 0);
        plat::ScrollEvent e;
        e.limitReached = true;
        e.direction = "down";
        e.target = &s;
        s.listener(e);
    }
    static std::string footerText(List& list) {
        // The order matters: a footer with a button is reported by the button's visibility,
        // without reading its label, and the text children are looked at only when there is no
        // button.
        if (!list.footer()) return "(none)";
        if (Button* b = list.loadMoreButton()) return b->isVisible() ? "CARREGAR MAIS" : "(hidden)";
        for (const auto& child : list.footer()->children())
            if (auto* t = dynamic_cast<plat::Text*>(child.get())) return t->text();
        return "(empty)";
    }

    static constexpr double kCardHeight = 50;
    std::vector<Asked> asked;
};

// The end text depends on an empty page, not on a short one: 7 records of the 10 asked for still
// leave the button, and the empty page after them replaces it.
TEST_F(PagedCardListTest, PagesAndFooters) {
    struct Case {
        const char* name;
        std::vector<int> pages;  // records in each answered page, in order
        std::size_t cards;
        const char* footer;
    } cases[] = {
        {"empty first page", {0}, 0, "NÃO HÁ MAIS POSTS"},
        {"a short page still offers more", {7}, 7, "CARREGAR MAIS"},
        {"a full page", {10}, 10, "CARREGAR MAIS"},
        {"short page, then an empty one", {7, 0}, 7, "NÃO HÁ MAIS POSTS"},
        {"two pages", {10, 3}, 13, "CARREGAR MAIS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        auto list = make();
        list->start();
        EXPECT_TRUE(list->isFirstLoading());
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            if (i > 0) {
                ASSERT_NE(list->loadMoreButton(), nullptr);
                list->scrollView().scrollTo("bottom", 0);  // the footer into view
                advance(20);
                // Read after the scroll, since the tap needs the button's place on the screen as
                // it is now.
                auto b = list->loadMoreButton()->contentBounds();
                tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
                advance(100);
                EXPECT_EQ(footerText(*list), "(hidden)");
            }
            // Exactly one open request: a tap that asked twice, or a load nobody asked for, would
            // fail here.
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked.front().num, 10);
            EXPECT_EQ(asked.front().page, static_cast<int>(i) + 1);
            answer(c.pages[i]);
        }
        EXPECT_FALSE(list->isFirstLoading());
        EXPECT_EQ(list->cardCount(), c.cards);
        EXPECT_EQ(list->records().size(), c.cards);
        EXPECT_EQ(footerText(*list), c.footer);
        // Cards stacked 14 units apart from the top; the footer right under the last.
        double bottom = 0;
        // With cards 50 high the tops fall at 0, 64, 128 and on. Without cards `bottom` stays 0,
        // so the footer is expected at the very top.
        for (std::size_t i = 0; i < list->cards().size(); ++i) {
            const plat::DisplayObject* card = list->cards()[i];
            EXPECT_NEAR(card->y(), i == 0 ? 0 : bottom + 14, 0.01) << i;
            EXPECT_NEAR(card->x(), (core.display.contentWidth() - 200) / 2, 0.01);
            bottom = card->y() + kCardHeight;
        }
        EXPECT_NEAR(list->footer()->y(), bottom, 0.01);
        // The cases share one stage, so this list's view is taken off it before the next case adds
        // its own.
        list->scrollView().removeSelf();
    }
}

TEST_F(PagedCardListTest, GapZeroStacksCardsDirectlyUnderEachOther) {
    List::Options o;
    o.gap = 0;
    o.endText = "FIM";
    auto list = make(std::move(o));
    list->start();
    answer(3);
    ASSERT_EQ(list->cardCount(), 3u);
    EXPECT_NEAR(list->cards()[1]->y(), kCardHeight, 0.01);
    EXPECT_NEAR(list->cards()[2]->y(), 2 * kCardHeight, 0.01);
}

TEST_F(PagedCardListTest, AFooterRuleOfItsOwnSeesResetsAndMayLeaveTheListOpen) {
    // A rule that ends a first load of a short page with nothing, and a later short page
    // with its own words; the ink and the padding above the content are the list's too.
    List::Options o;
    // A full page of 10 gets the button; any other count gets no footer on a reset and "ACABOU"
    // otherwise. The answers below go through all three: 4 records on a first load that counts as
    // a reset, 10 on a refresh, then 3 on a plain load.
    o.footer = [](bool reset, std::size_t count, int pageSize) {
        if (count == static_cast<std::size_t>(pageSize)) return Footer{true, {}};
        return reset ? Footer{} : Footer{false, "ACABOU"};
    };
    o.topPadding = 20;
    o.footerInk = {0, 0, 0, 1};
    o.firstLoadResets = true;
    auto list = make(std::move(o));
    list->start();
    answer(4);
    EXPECT_EQ(footerText(*list), "(none)");
    EXPECT_DOUBLE_EQ(list->scrollView().topPadding(), 20);

    // There is no footer and so no button now; a pull is how this list gets asked again.
    pull(*list, 60);
    advance(20);
    answer(10);
    ASSERT_EQ(footerText(*list), "CARREGAR MAIS");
    const auto* label = dynamic_cast<plat::Text*>(list->loadMoreButton()->label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fillColor(), (plat::Color{0, 0, 0, 1}));
    list->getContent(false);
    answer(3);
    EXPECT_EQ(footerText(*list), "ACABOU");
}

// The limit is strict: 50 units do nothing and 51 refresh. The last two cases pull 80, well past
// it, so that only the running load can be what stops them.
TEST_F(PagedCardListTest, PullRefreshesOnlyPastFiftyUnitsAndWhenNothingLoads) {
    struct Case {
        const char* name;
        bool firstLoadDone;
        bool refreshRunning;
        double by;
        bool refreshes;
    } cases[] = {
        {"exactly 50", true, false, 50, false},
        {"51", true, false, 51, true},
        {"during the first load", false, false, 80, false},
        {"during a refresh", true, true, 80, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        auto list = make();
        list->start();
        // Left unanswered, the first load is still running when the pull comes.
        if (c.firstLoadDone) answer(10);
        if (c.refreshRunning) {
            pull(*list, 60);
            advance(20);
            ASSERT_TRUE(list->isRefreshing());
            // Forgets the refresh's request without answering it, so the refresh keeps running
            // through the second pull.
            asked.clear();
        }
        const std::size_t before = asked.size();
        pull(*list, c.by);
        advance(20);  // past the 10 ms between the pull and the request
        // Counts the new requests alone: during the first load one is already open, so `before` is
        // 1 there.
        EXPECT_EQ(asked.size() - before, c.refreshes ? 1u : 0u);
        if (c.refreshes) {
            EXPECT_TRUE(list->isRefreshing());
            EXPECT_EQ(asked.back().page, 1);
        }
        list->scrollView().removeSelf();
    }
}

TEST_F(PagedCardListTest, RefreshShowsTheBandLocksTheListAndRebuildsFromPageOne) {
    auto list = make();
    list->start();
    answer(10);
    // Loads a second page so that the refresh has a page count and 20 cards to throw away.
    list->getContent();
    answer(10);
    ASSERT_EQ(list->page(), 2);
    pull(*list, 70);
    RefreshingGroup* band = list->refreshingGroup();
    ASSERT_NE(band, nullptr);
    // In the screen at the list's top-left corner, not in the moving content.
    EXPECT_EQ(band->parent(), &core.display.stage());
    EXPECT_NEAR(band->y(), 60, 0.01);
    advance(900);  // the 800 ms scroll that shows the band, then the lock
    EXPECT_NEAR(list->scrollView().getContentPosition().y, band->height() + 10, 0.5);
    EXPECT_TRUE(list->scrollView().isLocked());
    // Kept for its address alone, to tell the two views apart; it is not followed after the
    // answer.
    plat::ScrollView* old = &list->scrollView();
    answer(4);
    EXPECT_NE(&list->scrollView(), old);  // a new scroll view
    EXPECT_FALSE(list->scrollView().isLocked());
    EXPECT_FALSE(list->isRefreshing());
    EXPECT_EQ(list->page(), 1);
    EXPECT_EQ(list->cardCount(), 4u);
    EXPECT_EQ(list->records().size(), 4u);
    // Number 100 is the first record of page 1, so the refresh's records replaced the old ones.
    EXPECT_EQ(list->records().front()->n, 100);
    advance(900);
    EXPECT_NEAR(list->scrollView().getContentPosition().y, list->scrollView().topPadding(), 0.5);
    // Counting starts over from the refresh: the next request is for page 2, not 3.
    list->getContent();
    EXPECT_EQ(asked.back().page, 2);
}

TEST_F(PagedCardListTest, AnswersWithoutRecords) {
    struct Case {
        const char* name;
        RebuildOnReset rebuild;
        bool reset;
        std::size_t cardsAfter;
        const char* footerAfter;
        // Stays 1 throughout: a page that failed to arrive is not counted.
        int pageAfter;
    } cases[] = {
        // A failed load more gives its button back for the same page.
        {"load more fails", RebuildOnReset::Always, false, 10, "CARREGAR MAIS", 1},
        // The list was rebuilt before the result was read; the band goes so a pull can retry.
        {"refresh fails, rebuilt", RebuildOnReset::Always, true, 0, "(none)", 1},
        {"refresh fails, kept", RebuildOnReset::OnSuccess, true, 10, "CARREGAR MAIS", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        List::Options o;
        o.rebuild = c.rebuild;
        auto list = make(std::move(o));
        list->start();
        answer(10);
        if (c.reset) {
            pull(*list, 70);
            advance(20);
        } else {
            list->scrollView().scrollTo("bottom", 0);
            advance(20);
            auto b = list->loadMoreButton()->contentBounds();
            tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            advance(100);
        }
        // The count is ignored for a failure; what is tested is how the list gets out of its
        // loading state.
        answer(0, false);
        EXPECT_FALSE(list->isRefreshing());
        EXPECT_FALSE(list->scrollView().isLocked());
        EXPECT_EQ(list->cardCount(), c.cardsAfter);
        EXPECT_EQ(footerText(*list), c.footerAfter);
        EXPECT_EQ(list->page(), c.pageAfter);
        // A pull works again.
        pull(*list, 70);
        advance(20);
        EXPECT_TRUE(list->isRefreshing());
        list->scrollView().removeSelf();
    }
}

TEST_F(PagedCardListTest, AnswerAfterTheListIsGoneIsDropped) {
    auto list = make();
    list->start();
    // Takes the callback out so that it outlives the list.
    Asked pending = std::move(asked.front());
    list.reset();
    Result<List::Records> r;
    r.result = true;
    // Three entries sharing one row; a list that still listened would have cards to build from
    // them.
    r.data.emplace(3, std::make_shared<Row>());
    pending.done(r);  // must not touch the freed list
    // Gives work that the late answer might have put off a chance to run. The test has no
    // expectations: it passes by getting through this.
    advance(20);
}

}  // namespace
}  // namespace vq::test

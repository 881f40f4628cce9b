#include "lists/paged-card-list.h"

#include <gtest/gtest.h>

#include "cards/refreshing-group.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/widget/scroll-view.h"
#include "tests/lists/pull-down.h"
#include "tests/toolkit/environment-fixture.h"
#include "toolkit/button.h"
#include "toolkit/load-failure.h"

namespace vq::test {
namespace {

struct Row {
    int n = 0;
};

// The list on the narrow environment, with a service that answers when the test says.
class PagedCardListTest : public EnvironmentTest {
protected:
    using List = PagedCardList<Row>;
    struct Asked {
        int num, page;
        List::Done done;
    };

    std::unique_ptr<List> make(List::Options o = {}) {
        o.parent = &core.display.stage();
        o.top = 60;
        o.height = 400;
        o.fetch = [this](int num, int page, List::Done done) {
            asked.push_back({num, page, std::move(done)});
        };
        o.buildCard = [this](plat::Group& into, const std::shared_ptr<Row>& row,
                             plat::ScrollView&) -> plat::DisplayObject* {
            ++builds;
            if (noCard && noCard(row->n)) return nullptr;
            auto* card = into.newGroup();
            auto* r = card->newRect(0, 0, 200, kCardHeight);
            r->setAnchor(0, 0);
            r->onTap = [this, n = row->n](const plat::TapEvent&) {
                tapped.push_back(n);
                return true;
            };
            plat::Text* label = card->newText({.text = "card " + std::to_string(row->n)});
            label->setPosition(100, kCardHeight / 2);
            return card;
        };
        return std::make_unique<List>(env, std::move(o));
    }
    // Answers the oldest open request.
    void answer(int records, bool result = true) {
        ASSERT_FALSE(asked.empty());
        Asked a = std::move(asked.front());
        asked.erase(asked.begin());
        Result<List::Records> r;
        r.result = result;
        if (result) {
            r.data.emplace();
            for (int i = 0; i < records; ++i)
                r.data->push_back(std::make_shared<Row>(Row{a.page * 100 + i}));
        }
        a.done(r);
        advance(20);
    }
    void pull(List& list, double by) { pullDown(list.scrollView(), by); }
    static std::string footerText(List& list) {
        if (!list.footer()) return "(none)";
        if (Button* b = list.loadMoreButton()) return b->isVisible() ? "CARREGAR MAIS" : "(hidden)";
        for (const auto& child : list.footer()->children())
            if (auto* t = dynamic_cast<plat::Text*>(child.get())) return t->text();
        return "(empty)";
    }

    // Loads `pages` full pages into a new list.
    std::unique_ptr<List> loaded(int pages) {
        auto list = make();
        list->start();
        answer(10);
        for (int p = 1; p < pages; ++p) {
            list->getContent();
            answer(10);
        }
        return list;
    }
    static std::string labelOf(const plat::DisplayObject* card) {
        const auto* g = dynamic_cast<const plat::Group*>(card);
        for (const auto& child : g->children())
            if (auto* t = dynamic_cast<plat::Text*>(child.get())) return t->text();
        return {};
    }
    // The content's top and bottom edges that show in the view.
    static std::pair<double, double> shown(List& list) {
        const double top = -list.scrollView().getContentPosition().y;
        return {top, top + list.scrollView().viewHeight()};
    }

    static constexpr double kCardHeight = 50;
    std::vector<Asked> asked;
    std::function<bool(int n)> noCard;  // the records the builder makes no card for
    int builds = 0;
    std::vector<int> tapped;
};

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
                auto b = list->loadMoreButton()->contentBounds();
                tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
                advance(100);
                EXPECT_EQ(footerText(*list), "(hidden)");
            }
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
        for (std::size_t i = 0; i < list->cards().size(); ++i) {
            const plat::DisplayObject* card = list->cards()[i];
            EXPECT_NEAR(card->y(), i == 0 ? 0 : bottom + 14, 0.01) << i;
            EXPECT_NEAR(card->x(), (core.display.contentWidth() - 200) / 2, 0.01);
            bottom = card->y() + kCardHeight;
        }
        EXPECT_NEAR(list->footer()->y(), bottom, 0.01);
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
        if (c.firstLoadDone) answer(10);
        if (c.refreshRunning) {
            pull(*list, 60);
            advance(20);
            ASSERT_TRUE(list->isRefreshing());
            asked.clear();
        }
        const std::size_t before = asked.size();
        pull(*list, c.by);
        advance(20);  // past the 10 ms between the pull and the request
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
    plat::ScrollView* old = &list->scrollView();
    answer(4);
    EXPECT_NE(&list->scrollView(), old);  // a new scroll view
    EXPECT_FALSE(list->scrollView().isLocked());
    EXPECT_FALSE(list->isRefreshing());
    EXPECT_EQ(list->page(), 1);
    EXPECT_EQ(list->cardCount(), 4u);
    EXPECT_EQ(list->records().size(), 4u);
    EXPECT_EQ(list->records().front()->n, 100);
    advance(900);
    EXPECT_NEAR(list->scrollView().getContentPosition().y, list->scrollView().topPadding(), 0.5);
    list->getContent();
    EXPECT_EQ(asked.back().page, 2);
}

// A failed answer of any kind leaves the list as it was and usable: the band goes, the
// pages shown stay, and a pull or "CARREGAR MAIS" asks again for what did not come.
TEST_F(PagedCardListTest, AFailedAnswerKeepsTheListAndLetsItTryAgain) {
    enum class Ask { FirstLoad, LoadMore, Refresh };
    struct Case {
        const char* name;
        Ask ask;
        std::size_t cardsAfter;
        const char* footerAfter;
        int nextLoadMorePage;
        bool notice;  // the failure notice: only where the list has nothing to show
    } cases[] = {
        {"first load fails", Ask::FirstLoad, 0, "(none)", 0, true},
        {"load more fails", Ask::LoadMore, 20, "CARREGAR MAIS", 3, false},
        {"refresh fails", Ask::Refresh, 20, "CARREGAR MAIS", 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        auto list = make();
        list->start();
        if (c.ask != Ask::FirstLoad) {
            answer(10);
            list->getContent();
            answer(10);
        }
        if (c.ask == Ask::Refresh) {
            pull(*list, 70);
            advance(900);
            ASSERT_TRUE(list->scrollView().isLocked());
        } else if (c.ask == Ask::LoadMore) {
            list->scrollView().scrollTo("bottom", 0);
            advance(20);
            auto b = list->loadMoreButton()->contentBounds();
            tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            advance(100);
            ASSERT_EQ(asked.back().page, 3);
        }
        answer(0, false);
        EXPECT_FALSE(list->isFirstLoading());
        EXPECT_FALSE(list->isRefreshing());
        EXPECT_FALSE(list->scrollView().isLocked());
        EXPECT_EQ(list->cardCount(), c.cardsAfter);
        EXPECT_EQ(footerText(*list), c.footerAfter);
        EXPECT_EQ(list->loadFailure().isShown(), c.notice);
        if (c.nextLoadMorePage) {
            list->scrollView().scrollTo("bottom", 0);
            advance(900);
            auto b = list->loadMoreButton()->contentBounds();
            tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            advance(100);
            ASSERT_FALSE(asked.empty());
            EXPECT_EQ(asked.back().page, c.nextLoadMorePage);
            answer(0, false);
        }
        // A pull works again, from page 1.
        list->scrollView().scrollTo("top", 0);
        advance(20);
        pull(*list, 70);
        advance(20);
        EXPECT_TRUE(list->isRefreshing());
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().page, 1);
        list->scrollView().removeSelf();
    }
}

// The notice of a failed first load lies in the list, so a screen that hides the list hides
// it too; its button starts the first load again, and the cards that come replace it.
TEST_F(PagedCardListTest, TheFailureNoticeGoesWithTheListAndItsButtonLoadsAgain) {
    auto shown = [](const plat::DisplayObject* obj) {
        for (; obj; obj = obj->parent())
            if (!obj->isVisible()) return false;
        return true;
    };
    auto list = make();
    list->start();
    answer(0, false);
    const LoadFailure& failure = list->loadFailure();
    ASSERT_TRUE(failure.isShown());
    EXPECT_TRUE(shown(failure.notice()));
    list->scrollView().setVisible(false);
    EXPECT_FALSE(shown(failure.notice()));
    list->scrollView().setVisible(true);

    const plat::Bounds b = failure.retryButton()->contentBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    advance(20);
    EXPECT_FALSE(failure.isShown());
    EXPECT_TRUE(list->isFirstLoading());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.back().page, 1);
    answer(3);
    EXPECT_EQ(list->cardCount(), 3u);
    EXPECT_FALSE(list->loadFailure().isShown());
    EXPECT_FALSE(list->isFirstLoading());
}

TEST_F(PagedCardListTest, CardsFarOutOfViewAreRecycledAndComeBackAsTheyWere) {
    auto list = loaded(10);  // 100 cards, 64 units apart: 16 views of 400
    ASSERT_EQ(list->cardCount(), 100u);
    plat::ScrollView& scroll = list->scrollView();
    const double height = scroll.contentHeight();
    const double footerY = list->footer()->y();
    // Every card was built once to be measured, and the far ones went at once.
    EXPECT_EQ(builds, 100);
    EXPECT_EQ(labelOf(list->card(0)), "card 100");
    EXPECT_EQ(list->card(99), nullptr);
    const double x = (core.display.contentWidth() - 200) / 2;

    // Down to the end and back up, as a finger would, 100 units a frame.
    const double view = scroll.viewHeight();
    const double range = height + scroll.topPadding() + scroll.bottomPadding() - view;
    std::vector<double> offsets;
    for (double at = 0; at < range; at += 100) offsets.push_back(at);
    for (double at = range; at > 0; at -= 100) offsets.push_back(at);
    offsets.push_back(0);
    for (double at : offsets) {
        SCOPED_TRACE(at);
        scroll.scrollToPosition({}, scroll.topPadding() - at, 0);
        advance(20);
        // Recycling moves nothing: the scroll position, the length and the footer stay.
        ASSERT_NEAR(scroll.getContentPosition().y, scroll.topPadding() - at, 0.01);
        ASSERT_DOUBLE_EQ(scroll.contentHeight(), height);
        ASSERT_DOUBLE_EQ(list->footer()->y(), footerY);
        const auto [top, bottom] = shown(*list);
        const plat::DisplayObject* lastBuilt = nullptr;
        for (std::size_t i = 0; i < list->cardCount(); ++i) {
            const plat::Bounds b = list->cardBounds(i);
            const plat::DisplayObject* c = list->card(i);
            const bool near = b.yMax > top - view && b.yMin < bottom + view;
            const bool far = b.yMax < top - 1.5 * view || b.yMin > bottom + 1.5 * view;
            if (near) {
                ASSERT_NE(c, nullptr) << "card " << i << " near the view is not built";
                ASSERT_EQ(labelOf(c), "card " + std::to_string(list->records()[i]->n)) << i;
                ASSERT_NEAR(c->x(), x, 0.01) << i;
                ASSERT_NEAR(c->y(), double(i) * (kCardHeight + 14), 0.01) << i;
            }
            if (far) {
                ASSERT_EQ(c, nullptr) << "card " << i << " far from the view is still built";
            }
            if (!c) continue;
            // Built cards keep their drawing order, all under the footer.
            auto indexOf = [&](const plat::DisplayObject* o) {
                const auto& kids = scroll.content().children();
                for (std::size_t k = 0; k < kids.size(); ++k)
                    if (kids[k].get() == o) return k;
                return kids.size();
            };
            if (lastBuilt) {
                ASSERT_LT(indexOf(lastBuilt), indexOf(c)) << i;
            }
            ASSERT_LT(indexOf(c), indexOf(list->footer())) << i;
            lastBuilt = c;
        }
        if (at == range) {
            EXPECT_EQ(list->card(0), nullptr);
        }
    }
    // The first card came back: it takes its taps, as its own record's card.
    const plat::DisplayObject* back = list->card(0);
    ASSERT_NE(back, nullptr);
    const plat::Bounds b = back->contentBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    advance(100);
    EXPECT_EQ(tapped, std::vector<int>{100});
    // "CARREGAR MAIS" at the end still loads the next page under the last card.
    scroll.scrollTo("bottom", 0);
    advance(20);
    const plat::Bounds more = list->loadMoreButton()->contentBounds();
    tap((more.xMin + more.xMax) / 2, (more.yMin + more.yMax) / 2);
    advance(100);
    answer(10);
    ASSERT_EQ(list->cardCount(), 110u);
    EXPECT_NEAR(list->cardBounds(100).yMin, list->cardBounds(99).yMax + 14, 0.01);
    EXPECT_EQ(labelOf(list->card(100)), "card 1100");
}

// Cards about to come near the view are built in idle time, one a piece, nearest first,
// so that the frame bringing them near builds nothing; the idle work ends once nothing in
// reach is left, also when the builder makes no card.
TEST_F(PagedCardListTest, CardsAboutToComeNearAreBuiltInIdleTime) {
    auto list = loaded(10);  // 100 cards, 64 units apart, views of 400
    plat::ScrollView& scroll = list->scrollView();
    const double view = scroll.viewHeight();
    auto unbuiltWithin = [&](double views) {
        const auto [top, bottom] = shown(*list);
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < list->cardCount(); ++i) {
            const plat::Bounds b = list->cardBounds(i);
            if (!list->card(i) && b.yMax > top - views * view && b.yMin < bottom + views * view)
                out.push_back(i);
        }
        return out;
    };
    auto scrollTo = [&](double at) {
        scroll.scrollToPosition({}, scroll.topPadding() - at, 0);
        advance(20);
    };
    for (const double at : {0.0, 1000.0, 2500.0}) {
        SCOPED_TRACE(at);
        scrollTo(5000);  // from afar, where nothing around `at` is left built
        scrollTo(at);
        ASSERT_TRUE(unbuiltWithin(1).empty());
        const std::vector<std::size_t> ahead = unbuiltWithin(1.4);
        ASSERT_GE(ahead.size(), 2u);
        ASSERT_TRUE(core.runtime.runIdlePiece());
        EXPECT_EQ(unbuiltWithin(1.4).size(), ahead.size() - 1);
        // At the top every card ahead lies below: the first one under the built ones.
        if (at == 0) {
            EXPECT_NE(list->card(ahead.front()), nullptr);
        }
        std::size_t pieces = 1;
        while (pieces <= ahead.size() && core.runtime.runIdlePiece()) ++pieces;
        EXPECT_EQ(pieces, ahead.size());
        EXPECT_TRUE(unbuiltWithin(1.4).empty());
        EXPECT_FALSE(unbuiltWithin(1.6).empty());  // reach ends short of recycling
        const int built = builds;
        scrollTo(at + 0.35 * view);
        EXPECT_EQ(builds, built) << "the frame built what idle time had not";
    }
    noCard = [](int) { return true; };
    scrollTo(4000);
    int pieces = 0;
    while (pieces < 500 && core.runtime.runIdlePiece()) ++pieces;
    EXPECT_LT(pieces, 500);

    // A screen that took the list's view away: idle time builds nothing into it, whether
    // the view is still on its way out or gone.
    noCard = nullptr;
    scrollTo(5000);
    scrollTo(0);
    scroll.removeSelf();
    EXPECT_FALSE(core.runtime.runIdlePiece());
    advance(20);
    EXPECT_FALSE(core.runtime.runIdlePiece());
}

TEST_F(PagedCardListTest, WithoutAFooterTheContentKeepsItsLengthWhileItsEndIsRecycled) {
    List::Options o;
    o.footer = [](bool, std::size_t, int) { return Footer{}; };
    auto list = make(std::move(o));
    list->start();
    for (int p = 0; p < 10; ++p) {
        if (p) list->getContent();
        answer(10);
    }
    ASSERT_EQ(list->footer(), nullptr);
    ASSERT_EQ(list->card(99), nullptr);
    EXPECT_DOUBLE_EQ(list->scrollView().contentHeight(), list->cardBounds(99).yMax);
    // A page that comes meanwhile goes under the last card, built or not.
    list->getContent();
    answer(1);
    EXPECT_NEAR(list->cardBounds(100).yMin, list->cardBounds(99).yMax + 14, 0.01);
}

TEST_F(PagedCardListTest, RecordsWithoutACardKeepTheirPlaceAmongTheRecords) {
    noCard = [](int n) { return n % 2 == 1; };  // every other record has no card
    auto list = loaded(10);
    ASSERT_EQ(list->records().size(), 100u);
    ASSERT_EQ(list->cardCount(), 50u);
    EXPECT_EQ(list->cardOfRecord(0), 0u);
    EXPECT_EQ(list->cardOfRecord(1), std::nullopt);
    EXPECT_EQ(list->cardOfRecord(98), 49u);
    // Card 49 (record 98) was built for the far end and comes back for its own record.
    ASSERT_EQ(list->card(49), nullptr);
    list->scrollView().scrollTo("bottom", 0);
    advance(20);
    ASSERT_NE(list->card(49), nullptr);
    EXPECT_EQ(labelOf(list->card(49)), "card 1008");
}

TEST_F(PagedCardListTest, AnswerAfterTheListIsGoneIsDropped) {
    auto list = make();
    list->start();
    Asked pending = std::move(asked.front());
    list.reset();
    Result<List::Records> r;
    r.result = true;
    r.data.emplace(3, std::make_shared<Row>());
    pending.done(r);  // must not touch the freed list
    advance(20);
}

}  // namespace
}  // namespace vq::test

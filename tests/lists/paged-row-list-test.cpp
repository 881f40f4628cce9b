#include "lists/paged-row-list.h"

#include <gtest/gtest.h>

#include "platform/display/rect.h"
#include "tests/lists/pull-down.h"
#include "tests/toolkit/environment-fixture.h"
#include "toolkit/button.h"
#include "toolkit/load-failure.h"

namespace vq::test {
namespace {

struct Item {
    int n = 0;
    bool hasShown = false;
};

// The list on the bare environment, with pages answered when the test says so: long
// enough for rows to be released far out of view.
class PagedRowListTest : public EnvironmentTest {
protected:
    using Options = PagedRowListOptions<Item>;
    PagedRowList<Item>& make(double width = 320) {
        Options o;
        o.view.width = width;
        o.view.height = 400;
        o.view.topPadding = 20;
        o.view.bottomPadding = 40;
        o.endText = "NÃO HÁ MAIS";
        o.fetch = [this](int num, int page, Options::Arrived arrived) {
            asked.push_back(page);
            pending = [this, num, page, arrived](int count) {
                Result<Options::Page> r;
                r.result = answerResult != Answer::Failed;
                if (answerResult == Answer::NoList) return arrived(r);
                r.data.emplace();
                for (int i = 0; i < count; ++i)
                    r.data->push_back(std::make_shared<Item>(Item{(page - 1) * num + i + 1}));
                arrived(r);
            };
        };
        o.rowHeight = [this](const Item& item) { return rowHeight(item); };
        o.buildCard = [](plat::Group& row, const Item&) -> plat::DisplayObject* {
            return row.newRect(0, 0, 300, 90);
        };
        o.onOpen = [this](Item& item) { opened.push_back(item.n); };
        list = std::make_unique<PagedRowList<Item>>(env, std::move(o));
        return *list;
    }
    // How the next answer comes: with its records, failed, or "succeeded" without a list
    // (the photo albums' answer that lacked its envelope).
    enum class Answer { Records, Failed, NoList };
    void answer(int count, Answer how = Answer::Records) {
        answerResult = how;
        auto done = std::move(pending);
        done(count);
        answerResult = Answer::Records;
        advance(50);
    }
    void pull(double by) { pullDown(list->table(), by); }
    void tapLoadMore() {
        list->table().scrollTo("bottom", 0);
        advance(50);
        ASSERT_TRUE(list->footerButton() && list->footerButton()->isVisible());
        auto b = list->footerButton()->contentBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        advance(100);
    }
    Answer answerResult = Answer::Records;
    std::vector<int> asked;
    std::vector<int> opened;
    std::function<double(const Item&)> rowHeight = [](const Item&) { return 100.0; };
    std::function<void(int)> pending;
    std::unique_ptr<PagedRowList<Item>> list;
};

TEST_F(PagedRowListTest, TheFooterOfALastRowDrawnLaterFollowsTheLastPage) {
    auto& l = make();
    l.getContent(true);
    answer(10);
    l.getContent();
    answer(10);
    l.getContent();
    answer(10);
    ASSERT_EQ(l.table().getNumRows(), 30);
    // The list is at its top: row 30 is far away, undrawn, and has no footer.
    EXPECT_FALSE(l.table().getRowAtIndex(30)->isRendered());
    EXPECT_EQ(l.footer(), nullptr);
    l.getContent();
    answer(0);
    EXPECT_FALSE(l.hasMore());
    l.table().scrollTo("bottom", 0);
    advance(50);
    ASSERT_TRUE(l.table().getRowAtIndex(30)->isRendered());
    ASSERT_TRUE(l.footerText());
    EXPECT_TRUE(l.footerText()->isVisible());
    EXPECT_FALSE(l.footerButton()->isVisible());
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(PagedRowListTest, PagesArrivingCloseTogetherEachKeepTheirRows) {
    auto& l = make();
    l.getContent(true);
    auto first = std::move(pending);
    l.getContent();
    first(10);
    answer(10);  // both inside the 10 ms before rows are made
    ASSERT_EQ(l.records().size(), 20u);
    EXPECT_EQ(l.records()[0]->n, 1);
    EXPECT_EQ(l.records()[19]->n, 20);
    EXPECT_EQ(l.table().getNumRows(), 20);
}

TEST_F(PagedRowListTest, AnEmptyPageWithTheLastRowInViewTurnsItsFooterAtOnce) {
    auto& l = make();
    l.getContent(true);
    answer(3);
    ASSERT_TRUE(l.footerButton());
    EXPECT_TRUE(l.footerButton()->isVisible());
    l.getContent();
    answer(0);
    EXPECT_TRUE(l.footerText()->isVisible());
    EXPECT_FALSE(l.footerButton()->isVisible());
    EXPECT_EQ(l.table().getNumRows(), 3);
}

TEST_F(PagedRowListTest, AFailedAnswerKeepsTheRowsAndAnEmptyFirstPageHasNoFooter) {
    auto& l = make();
    l.getContent(true);
    answer(0);
    EXPECT_EQ(l.table().getNumRows(), 0);
    EXPECT_EQ(l.footer(), nullptr);
    EXPECT_FALSE(l.isFirstLoading());
    EXPECT_FALSE(l.loadFailure().isShown()) << "an empty answer is no failure";
}

// A first load that brings nothing, failed or without its list, leaves the notice; its
// button turns the loading image again and asks for page 1, whose rows replace it.
TEST_F(PagedRowListTest, AFailedFirstLoadShowsTheNoticeWhoseButtonAsksForPageOne) {
    for (const Answer how : {Answer::Failed, Answer::NoList}) {
        SCOPED_TRACE(how == Answer::Failed ? "failed" : "without a list");
        asked.clear();
        auto& l = make();
        l.getContent(true);
        answer(0, how);
        const LoadFailure& failure = l.loadFailure();
        ASSERT_TRUE(failure.isShown());
        EXPECT_FALSE(l.isFirstLoading());
        const plat::Bounds b = failure.retryButton()->contentBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        advance(20);
        EXPECT_FALSE(failure.isShown());
        EXPECT_TRUE(l.isFirstLoading());
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked.back(), 1);
        answer(3);
        EXPECT_EQ(l.table().getNumRows(), 3);
        EXPECT_FALSE(failure.isShown());
        EXPECT_FALSE(l.isFirstLoading());
    }
}

// A failed page or refresh leaves the rows as they were and the list usable: the band
// goes, the table scrolls, and "CARREGAR MAIS" and a pull ask again.
TEST_F(PagedRowListTest, AFailedPageOrRefreshLeavesTheListUsable) {
    struct Case {
        const char* name;
        bool refresh;
        Answer how;
    } cases[] = {
        {"load more fails", false, Answer::Failed},
        {"load more without a list", false, Answer::NoList},
        {"refresh fails", true, Answer::Failed},
        {"refresh without a list", true, Answer::NoList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        auto& l = make();
        l.getContent(true);
        answer(3);
        l.getContent();
        answer(3);
        ASSERT_EQ(l.table().getNumRows(), 6);
        if (c.refresh) {
            l.table().scrollTo("top", 0);
            advance(50);
            pull(80);
            advance(900);
            ASSERT_TRUE(l.isRefreshing());
            ASSERT_TRUE(l.table().isLocked());
        } else {
            tapLoadMore();
            ASSERT_EQ(asked.back(), 3);
        }
        answer(0, c.how);
        advance(900);
        EXPECT_FALSE(l.isRefreshing());
        EXPECT_FALSE(l.table().isLocked());
        EXPECT_EQ(l.table().getNumRows(), 6);
        EXPECT_FALSE(l.loadFailure().isShown()) << "the rows stand, without the notice";
        EXPECT_TRUE(l.hasMore());
        tapLoadMore();
        EXPECT_EQ(asked.back(), 3);
        answer(0, c.how);
        l.table().scrollTo("top", 0);
        advance(50);
        pull(80);
        advance(20);
        EXPECT_TRUE(l.isRefreshing());
        EXPECT_EQ(asked.back(), 1);
        answer(2);
        EXPECT_EQ(l.table().getNumRows(), 2);
    }
}

TEST_F(PagedRowListTest, CardsFadeInOnlyTheFirstTimeTheyAreDrawn) {
    auto& l = make();
    l.getContent(true);
    answer(2);
    ASSERT_TRUE(l.records()[0]->hasShown);
    plat::Group* row = l.table().getRowAtIndex(1)->view();
    EXPECT_LT(row->child(1)->alpha(), 1);
    advance(500);
    l.table().scrollTo("bottom", 0);
    l.table().deleteAllRows();  // rows drawn anew for the same records show at once
    plat::RowOptions r;
    r.rowHeight = 100;
    l.table().insertRow(r);
    advance(20);
    EXPECT_DOUBLE_EQ(l.table().getRowAtIndex(1)->view()->child(1)->alpha(), 1);
}

}  // namespace
}  // namespace vq::test

namespace vq::test {
namespace {

// On a tablet-wide table a row holds a card per column, as high as its highest card; an
// answer starts a row of its own, and a touch opens the card of the column it lands in.
TEST_F(PagedRowListTest, AWideTableHoldsACardPerColumnAndATouchOpensItsColumn) {
    // The higher card of a row stands first in one, second in another.
    rowHeight = [](const Item& item) { return 100.0 + 10 * (item.n % 3); };
    auto& l = make(768);
    l.getContent(true);
    answer(3);
    l.getContent();
    answer(3);
    ASSERT_EQ(l.table().getNumRows(), 4);
    struct Row {
        int index;
        double height;
        std::size_t cards;
    };
    // Pages hold records 1-3 and 11-13.
    const Row rows[] = {{1, 120, 2}, {2, 100, 1}, {3, 120, 2}, {4, 110, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        const plat::TableRow* row = l.table().getRowAtIndex(r.index);
        EXPECT_DOUBLE_EQ(row->height, r.height);
        ASSERT_TRUE(row->isRendered());
        plat::Group& view = *row->view();
        // The cards come first; the last row also holds the footer.
        EXPECT_DOUBLE_EQ(view.child(1)->x(), l.table().getRowAtIndex(1)->view()->child(1)->x());
        if (r.cards == 2) {
            EXPECT_DOUBLE_EQ(view.child(2)->x() - view.child(1)->x(), 384);
        }
    }

    struct Touch {
        int row;
        double x;
        std::vector<int> opens;
    };
    const Touch touches[] = {{1, 100, {1}}, {1, 600, {2}}, {2, 100, {3}}, {2, 600, {}}};
    for (const Touch& t : touches) {
        SCOPED_TRACE(testing::Message() << "row " << t.row << " at " << t.x);
        opened.clear();
        const plat::TableRow& row = *l.table().getRowAtIndex(t.row);
        tap(t.x, row.view()->contentTransform().apply(plat::Point{0, row.height / 2}).y);
        advance(50);
        EXPECT_EQ(opened, t.opens);
    }
}

}  // namespace
}  // namespace vq::test

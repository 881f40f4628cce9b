/*
 * Drives the table wrapper that adds a refreshing row on top and a loading row at the end of a
 * platform table. Callers see their own rows numbered from 1, while the platform table counts the
 * special rows too, so many checks compare both counts. Scroll events are handed straight to the
 * platform table's listener; the wrapper turns the top and end limits into refresh and load-more
 * calls, which the fixture counts.
 */
#include "toolkit/table-view.h"

#include <gtest/gtest.h>

#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "tests/toolkit/environment-fixture.h"

namespace vq::test {
namespace {

// Height of both special rows. The top inset is 5 with the refreshing row shown and 5 - 40 = -35
// with it hidden.
constexpr double kSpecialRowHeight = 40;

// The wrapper's mapping, driven by the scroll events the platform table would send.
class AppTableViewTest : public EnvironmentTest {
protected:
    // The refresh and load functions are set in both modes, so without special rows a count of 0
    // shows that the wrapper held the calls back, not that there was nothing to call.
    AppTableView* make(bool specialRows) {
        TableViewOptions o;
        o.view.width = 320;
        o.view.height = 400;
        o.view.topPadding = 5;
        o.onRowRender = [this](const plat::RowRenderEvent& e) { rendered.push_back(e.row->index); };
        o.listener = [this] { ++listened; };
        if (specialRows) {
            auto maker = [](plat::Group& parent) {
                plat::Group* g = parent.newGroup();
                g->newRect(0, 0, 200, kSpecialRowHeight)->setAnchor(0, 0);
                return SpecialRowGroup{g, nullptr};
            };
            o.functionThatCreatesRefreshingGroup = maker;
            o.functionThatCreatesLoadingMoreGroup = maker;
        }
        o.refreshFunction = [this] { ++refreshes; };
        o.loadMoreFunction = [this] { ++loadMores; };
        return newTableView(env, o);
    }
    // The 20 ms give the table time to render, since tests read the render events, and the
    // refreshing row is hidden by its first render.
    void addRows(AppTableView& t, int n) {
        plat::RowOptions row;
        row.rowHeight = 60;
        for (int i = 0; i < n; ++i) t.insertRow(row);
        advance(20);
    }
    // The content pulled `by` units past its top, a move reported, then the top limit.
    void pull(AppTableView& t, double by) {
        // The numbers in the events are all 0, so the length of the pull shows in the content's
        // position, which must be set before they are sent. It counts from the current inset: with
        // the refreshing row hidden, a pull of 71 scrolls to -35 + 71 = 36.
        plat::TableView& p = t.platformTable();
        p.scrollToY(p.topPadding() + by, 0);
        p.listener({"moved", false, {}, 0, 0, 0, 0, &p});
        p.listener({"", true, "down", 0, 0, 0, 0, &p});
    }
    void reachEnd(AppTableView& t) {
        plat::TableView& p = t.platformTable();
        p.listener({"", true, "up", 0, 0, 0, 0, &p});
    }
    std::vector<int> rendered;
    int listened = 0, refreshes = 0, loadMores = 0;
};

TEST_F(AppTableViewTest, WithoutSpecialRowsEverythingPassesThrough) {
    AppTableView* t = make(false);
    addRows(*t, 3);
    EXPECT_EQ(t->getNumRows(), 3);
    EXPECT_EQ(t->platformTable().getNumRows(), 3);
    EXPECT_EQ(t->getRowAtIndex(1), t->platformTable().getRowAtIndex(1));
    EXPECT_EQ(rendered, (std::vector<int>{1, 2, 3}));
    pull(*t, 120);
    reachEnd(*t);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(loadMores, 0);
    // Two events from pull and one from reachEnd: the caller's listener hears them even when the
    // wrapper does nothing with them.
    EXPECT_EQ(listened, 3);
    t->deleteAllRows();
    EXPECT_EQ(t->platformTable().getNumRows(), 0);
}

TEST_F(AppTableViewTest, PullsPastSeventyUnitsRefreshOnceAtTheTop) {
    // The threshold is strict: 70 does not refresh, 71 does.
    struct Case {
        double pull;
        int refreshes;
    } cases[] = {{70, 0}, {71, 1}, {150, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pull);
        refreshes = 0;
        AppTableView* t = make(true);
        addRows(*t, 2);
        EXPECT_FALSE(t->isRefreshingShown());  // its first render hid it
        pull(*t, c.pull);
        EXPECT_EQ(refreshes, c.refreshes);
        EXPECT_EQ(t->isRefreshingShown(), c.refreshes == 1);
        // The next top limit without a new pull asks for nothing more.
        t->platformTable().listener({"", true, "down", 0, 0, 0, 0, &t->platformTable()});
        EXPECT_EQ(refreshes, c.refreshes);
        t->hideRefreshing();
        // After the pull of 70 the row is already hidden, so hiding it again must not take off
        // another 40: the inset stays at -35.
        EXPECT_DOUBLE_EQ(t->platformTable().topPadding(), 5 - kSpecialRowHeight);
        t->removeSelf();
    }
}

// Shown from the code (a reload the screen starts), the refreshing row fades in and the
// top inset grows by its height, so that at rest it lies in view above the first row.
TEST_F(AppTableViewTest, ShowRefreshingBringsTheRefreshingRowIntoView) {
    AppTableView* t = make(true);
    addRows(*t, 3);
    plat::TableView& p = t->platformTable();
    // Platform row 1 is the refreshing row; the wrapper's own getRowAtIndex(1) below is the
    // caller's first row, platform row 2.
    plat::TableRow* refreshing = p.getRowAtIndex(1);
    ASSERT_TRUE(refreshing && refreshing->view());
    EXPECT_DOUBLE_EQ(refreshing->view()->alpha(), 0) << "hidden before";
    t->showRefreshing();
    EXPECT_TRUE(t->isRefreshingShown());
    EXPECT_DOUBLE_EQ(p.topPadding(), 5);
    p.scrollToY(p.topPadding(), 0);
    // Long enough for the fade to end, as alpha must be exactly 1.
    advance(450);
    EXPECT_DOUBLE_EQ(refreshing->view()->alpha(), 1);
    const plat::Bounds row = refreshing->view()->contentBounds();
    const plat::Bounds table = p.contentBounds();
    EXPECT_GE(row.yMin, table.yMin - 0.5) << "row 1 lies in view at the top";
    EXPECT_LT(row.yMax, t->getRowAtIndex(1)->view()->contentBounds().yMin + 0.5);
}

TEST_F(AppTableViewTest, CallerRowsAreNumberedWithoutTheSpecialRows) {
    AppTableView* t = make(true);
    addRows(*t, 3);
    EXPECT_EQ(t->platformTable().getNumRows(), 4);
    EXPECT_EQ(t->getNumRows(), 3);
    // The refreshing row's own render is not reported, and the caller's rows arrive already
    // renumbered.
    EXPECT_EQ(rendered, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t->getRowAtIndex(1), t->platformTable().getRowAtIndex(2));
    // The platform table has a fourth row, but the caller's 4 would be platform row 5, past the
    // end.
    EXPECT_EQ(t->getRowAtIndex(4), nullptr);
    // Caller row 1 is platform row 2, so the refreshing row survives and the platform count goes
    // from 4 to 3.
    t->deleteRows({1});
    EXPECT_EQ(t->getNumRows(), 2);
    EXPECT_EQ(t->platformTable().getNumRows(), 3);
}

TEST_F(AppTableViewTest, TheEndReachedTwiceWhileLoadingShowsOneLoadingRow) {
    AppTableView* t = make(true);
    addRows(*t, 3);
    reachEnd(*t);
    reachEnd(*t);
    advance(20);
    // The load function runs at every end reached, even while loading; what is held to one is the
    // row. A screen's function must cope with the second call.
    EXPECT_EQ(loadMores, 2);
    EXPECT_TRUE(t->isLoadingMore());
    // One refreshing row, three caller rows and one loading row.
    EXPECT_EQ(t->platformTable().getNumRows(), 5);
    EXPECT_EQ(t->getNumRows(), 3);
    t->hideLoadingMore();
    EXPECT_EQ(t->platformTable().getNumRows(), 4);
    t->hideLoadingMore();  // none shown: nothing changes
    EXPECT_EQ(t->platformTable().getNumRows(), 4);
    EXPECT_EQ(t->getNumRows(), 3);
}

TEST_F(AppTableViewTest, DeleteAllRowsLeavesTheRefreshingRowOnly) {
    for (bool loading : {false, true}) {
        SCOPED_TRACE(loading);
        AppTableView* t = make(true);
        addRows(*t, 3);
        // Here the loading row stands at the end and must go with the caller's rows, its flag with
        // it.
        if (loading) reachEnd(*t);
        t->deleteAllRows();
        EXPECT_FALSE(t->isLoadingMore());
        EXPECT_EQ(t->platformTable().getNumRows(), 1);
        EXPECT_EQ(t->getNumRows(), 0);
        t->removeSelf();
    }
}

}  // namespace
}  // namespace vq::test

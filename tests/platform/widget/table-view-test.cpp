/*
 * Checks which rows of a table exist as display objects, how touches on them are reported, and how
 * deleting rows renumbers the rest. The fixture logs row renders and row touches by index, and
 * gives each row a parameter "n" with its first position. Indices start at 1 and shift on deletion
 * while "n" stays with the row, so comparing the two shows which row ended up where.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/widget/table-view.h"
#include "tests/platform/widget/widget-world.h"

namespace plat {
namespace {

// 100 rows of 40 in a 400-unit view at the top of the screen.
class TableViewTest : public ::testing::Test {
protected:
    TableViewTest() {
        TableViewOptions o;
        o.view.height = 400;
        o.view.hideBackground = true;
        o.onRowRender = [this](const RowRenderEvent& e) {
            renders.push_back(e.row->index);
            // Added to the row's own view, which goes away when the row is released, so this must
            // be built again at each render.
            e.row->view()->newRect(10, 10, 20, 20);  // something of the caller's
        };
        o.onRowTouch = [this](const RowTouchEvent& e) {
            touches.push_back(e.phase + " " + std::to_string(e.row->index));
        };
        table = w.display.stage().add<TableView>(w.platform, o);
        for (int i = 0; i < 100; ++i) {
            RowOptions r;
            r.rowHeight = 40;
            r.params["n"] = i + 1;
            table->insertRow(r);
        }
        // One frame has to pass so that the rows near the view are rendered before a test looks.
        w.runtime.advance(WidgetWorld::kFrame);
    }
    std::set<int> rendered() const {
        std::set<int> out;
        for (int i = 1; i <= table->getNumRows(); ++i)
            if (table->getRowAtIndex(i)->isRendered()) out.insert(i);
        return out;
    }
    using WidgetWorld = testing::WidgetWorld;

    WidgetWorld w;
    TableView* table = nullptr;
    std::vector<int> renders;
    std::vector<std::string> touches;
};

TEST_F(TableViewTest, RowsRenderWhenNearTheViewAndAreReleasedFarFromIt) {
    // The view and half a view more: rows 1 to 15.
    EXPECT_EQ(rendered(), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    // View plus margin is 400 + 200 = 600 units, or 15 rows of 40. The equal count shows that none
    // was rendered twice while 100 rows were being inserted.
    EXPECT_EQ(renders.size(), 15u);

    table->scrollToIndex(50, 0);  // view over rows 50..59
    std::set<int> expected;
    // Half a view is 200 units or 5 rows, on both sides of rows 50 to 59.
    for (int i = 45; i <= 64; ++i) expected.insert(i);
    EXPECT_EQ(rendered(), expected);  // the first rows, far above, were released

    table->scrollToIndex(44, 0);
    // The view now covers 1720 to 2120 and row 64 starts at 2520. That is 400 away, too far to be
    // rendered afresh but not far enough to be released.
    EXPECT_TRUE(rendered().count(64));  // within two views: kept

    renders.clear();
    table->scrollToIndex(1, 0);
    EXPECT_TRUE(table->getRowAtIndex(1)->isRendered());
    EXPECT_EQ(std::count(renders.begin(), renders.end(), 1), 1);  // rendered again on return
    // Parameters belong to the row and not to its view, so they survive release and scrolling.
    EXPECT_EQ(table->getRowAtIndex(7)->param<int>("n"), 7);
}

TEST_F(TableViewTest, RowTouchesAreTapPressReleaseOrCancelled) {
    struct Case {
        const char* name;
        double holdMs, moveTo;
        std::vector<std::string> phases;
    };
    // A moveTo of 100 keeps the finger still. With no hold, the four frames of moves are still
    // short enough for a tap; 150 ms is long enough to count as a press.
    const Case cases[] = {
        {"quick tap", 0, 100, {"tap 3"}},
        {"held then lifted", 150, 100, {"press 3", "release 3"}},
        {"held then dragged", 150, 40, {"press 3", "cancelled 3"}},
        {"dragged at once", 0, 40, {}},
    };
    for (const auto& c : cases) {
        // An earlier drag may have scrolled the list, and y 100 is on row 3 only at the top.
        table->scrollToIndex(1, 0);
        touches.clear();
        w.touch.inject(TouchPhase::Began, 100, 100);  // row 3: 80..120
        w.runtime.advance(c.holdMs);
        for (int step = 1; step <= 4; ++step) {
            w.runtime.advance(WidgetWorld::kFrame);
            // Small steps, as a finger makes them: towards 40 they are 85, 70, 55 and 40.
            w.touch.inject(TouchPhase::Moved, 100, 100 + (c.moveTo - 100) * step / 4);
        }
        w.touch.inject(TouchPhase::Ended, 100, c.moveTo);
        w.settle(1000);
        EXPECT_EQ(touches, c.phases) << c.name;
    }
    EXPECT_LT(table->getContentPosition().y, 0);  // the drags scrolled the list
}

TEST_F(TableViewTest, DeletingRowsRenumbersThemAtOnce) {
    table->deleteRow(2, {1, 1});
    EXPECT_EQ(table->getNumRows(), 99);
    EXPECT_EQ(table->getRowAtIndex(2)->param<int>("n"), 3);
    EXPECT_DOUBLE_EQ(table->getRowAtIndex(2)->y, 40);
    table->deleteRows({1, 5, 1});
    EXPECT_EQ(table->getNumRows(), 97);
    EXPECT_EQ(table->getRowAtIndex(1)->param<int>("n"), 3);
    // The rows were n = 1, 3, 4, 5, 6, 7 and so on. Indices 1 and 5 are both counted before
    // anything is removed, so n 1 and 6 go and the fourth row is 7. The repeated 1 deletes nothing
    // more.
    EXPECT_EQ(table->getRowAtIndex(4)->param<int>("n"), 7);
    // Indices outside 1 to 97 are ignored.
    table->deleteRow(0);
    table->deleteRow(98);
    EXPECT_EQ(table->getNumRows(), 97);
    EXPECT_EQ(table->getRowAtIndex(98), nullptr);

    table->scrollToIndex(40, 0);
    table->deleteAllRows();
    EXPECT_EQ(table->getNumRows(), 0);
    // The list was scrolled down to row 40, so its position has to return to 0 along with the
    // rows.
    EXPECT_DOUBLE_EQ(table->getContentPosition().y, 0);
    w.settle(1000);
    EXPECT_EQ(w.display.stage().numChildren(), 2u);  // the scene layer and the table
}

TEST_F(TableViewTest, TheEndOfTheRowsIsTheEndOfTheContent) {
    std::vector<std::string> limits;
    table->listener = [&](const ScrollEvent& e) {
        if (e.limitReached) limits.push_back(e.direction);
    };
    table->scrollToIndex(100, 0);
    // Row 100 starts at 3960, but showing it at the top would leave empty space below, so the list
    // stops at -3600.
    EXPECT_DOUBLE_EQ(table->getContentPosition().y, 400 - 100 * 40);  // clamped to the end
    w.drag(100, 300, 200, 200, 200);
    w.settle();
    EXPECT_EQ(limits, std::vector<std::string>{"up"});
    EXPECT_TRUE(table->getRowAtIndex(100)->isRendered());
}

}  // namespace
}  // namespace plat

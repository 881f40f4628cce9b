#pragma once
// A scroll view of rows rendered on demand: a row's group is made and handed to
// onRowRender shortly before it comes into view, and released once it is far out of
// view (rendered again on return). Rows are numbered from 1.
#include <memory>
#include <vector>

#include "platform/widget/scroll-view.h"
#include "platform/widget/table-row.h"
#include "platform/widget/table-view-options.h"

namespace plat {

class TableView : public ScrollView {
public:
    // Rows are rendered this far beyond the view, and released beyond kReleaseViews.
    static constexpr double kRenderAheadViews = 0.5;
    static constexpr double kReleaseViews = 2;
    // A finger resting this long on a row presses it; moving it this far scrolls instead.
    static constexpr double kPressDelayMs = 100;
    static constexpr double kRowSlop = 10;
    static constexpr double kScrollToRowMs = 400;

    TableView(Display& display, Platform& platform, TableViewOptions options);
    ~TableView() override;

    TableRow* insertRow(RowOptions options);
    // Removes the row at once from the numbering; its group slides out.
    void deleteRow(int index, DeleteRowOptions options = {});
    void deleteRows(std::vector<int> indices, DeleteRowOptions options = {});
    // Removes every row and puts the content back at its top.
    void deleteAllRows();
    int getNumRows() const { return static_cast<int>(rows_.size()); }
    TableRow* getRowAtIndex(int index) const;

    // Brings row index to the top of the view (within the rest range).
    void scrollToIndex(int index, double time = kScrollToRowMs,
                       std::function<void()> onComplete = {});
    void scrollToY(double y, double time = kScrollToRowMs, std::function<void()> onComplete = {});

    double contentHeight() const override;

    std::function<void(const RowRenderEvent&)> onRowRender;
    std::function<void(const RowTouchEvent&)> onRowTouch;

protected:
    bool handleTouch(const TouchEvent& event) override;
    void contentMoved() override;

private:
    void layoutRows(std::size_t from);
    void render(TableRow& row);
    void release(TableRow& row);
    TableRow* rowAt(double contentY) const;
    void rowTouch(const char* phase, TableRow* row, const TouchEvent& e);
    void endRowTouch();
    void paint(TableRow* row, bool over);
    // Renders what came into view on the next turn, not inside insertRow.
    void scheduleUpdate();
    bool updateScheduled_ = false;

    std::vector<std::unique_ptr<TableRow>> rows_;
    double totalHeight_ = 0;
    // The row under a finger that has not turned into a scroll yet.
    struct Pending {
        int touch = -1;
        TableRow* row = nullptr;
        bool pressed = false;
        TimerHandle pressTimer;
    } pending_;
};

}  // namespace plat

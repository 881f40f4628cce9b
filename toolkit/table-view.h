#pragma once
// newTableView: the platform's table view with two optional rows of its own that the
// caller never sees: a refreshing row resting just above the top edge, shown by a pull
// of more than 70 units and asking for a reload when the top is reached after it; and a
// loading-more row appended while the next page loads once the end is reached. The
// caller numbers its rows from 1 as if they did not exist. Without the group makers the
// wrapper passes everything through.
#include <functional>
#include <vector>

#include "platform/display/group.h"
#include "platform/display/weak-ref.h"
#include "platform/widget/spinner.h"
#include "platform/widget/table-view.h"
#include "toolkit/pull-to-refresh.h"

namespace vq {

struct Environment;

// What a special row's maker returns: the group (made in the given parent) and the
// indicator to start while it shows, if it has one.
struct SpecialRowGroup {
    plat::Group* group = nullptr;
    plat::Spinner* spinner = nullptr;
};
using MakeSpecialRow = std::function<SpecialRowGroup(plat::Group& parent)>;

struct TableViewOptions {
    plat::Group* parent = nullptr;  // the stage when absent
    plat::ScrollViewOptions view;   // left, top, width, height, paddings, background...
    std::function<void(const plat::RowRenderEvent&)> onRowRender;  // the caller's rows only
    std::function<void(const plat::RowTouchEvent&)> onRowTouch;
    std::function<void()> listener;  // after every scroll event
    // Given together or not at all; they switch the special rows on.
    MakeSpecialRow functionThatCreatesRefreshingGroup, functionThatCreatesLoadingMoreGroup;
    std::function<void()> refreshFunction, loadMoreFunction;
};

class AppTableView : public plat::Group {
public:
    // A pull farther than this past the top shows the refreshing row.
    static constexpr double kPullToRefresh = 70;

    AppTableView(plat::Display& display, Environment& env, TableViewOptions options);

    bool hasSpecialRows() const { return special_; }
    plat::TableView& platformTable() { return *table_; }

    // The caller's rows, numbered from 1.
    plat::TableRow* insertRow(plat::RowOptions options) { return table_->insertRow(options); }
    plat::TableRow* getRowAtIndex(int index) const;
    int getNumRows() const;
    void deleteAllRows();
    void deleteRows(std::vector<int> indices, plat::DeleteRowOptions options = {});
    void scrollToIndex(int index, double time = plat::TableView::kScrollToRowMs,
                       std::function<void()> onComplete = {});
    void setIsLocked(bool locked) { table_->setIsLocked(locked); }
    bool isLocked() const { return table_->isLocked(); }
    plat::Point getContentPosition() const { return table_->getContentPosition(); }
    void scrollToY(double y, double time = plat::TableView::kScrollToRowMs,
                   std::function<void()> onComplete = {}) {
        table_->scrollToY(y, time, std::move(onComplete));
    }

    void showRefreshing();
    void hideRefreshing(bool noScroll = false);
    void showLoadingMore();
    void hideLoadingMore();
    bool isRefreshingShown() const { return refreshingShown_; }
    bool isLoadingMore() const { return loadingMore_; }

private:
    int offset() const { return special_ ? 1 : 0; }
    void render(const plat::RowRenderEvent& event);
    void scrolled(const plat::ScrollEvent& event);
    void insertRefreshingRow();
    double measure(const MakeSpecialRow& make);
    // The rest position of the content's top with the refreshing row hidden.
    double hiddenTop() const { return topPadding_ - refreshingHeight_; }

    Environment& env_;
    TableViewOptions options_;
    plat::TableView* table_ = nullptr;
    bool special_ = false;
    double topPadding_ = 0;
    double refreshingHeight_ = 0;
    bool refreshingShown_ = false;
    bool refreshingRendered_ = false;
    bool loadingMore_ = false;
    PullToRefresh pull_{kPullToRefresh, PullToRefresh::Arms::WhileDragging};
    // Inside rows, which the table releases when far out of view.
    plat::WeakRef<plat::Spinner> refreshingSpinner_, loadingMoreSpinner_;
};

AppTableView* newTableView(Environment& env, TableViewOptions options);

}  // namespace vq

/*
 * Wraps the platform's table and slips in a refreshing row at index 1 and, while more is loading,
 * a marked row at the end. Every index crossing the wrapper is shifted by offset(), so callers
 * number their own rows from 1. Scroll events go through scrolled, which feeds the pull detector,
 * shows the special rows and calls the caller's reload and load-more functions. Neither function's
 * completion is tracked here: the caller ends the wait with hideRefreshing, hideLoadingMore or
 * deleteAllRows. The refreshing row is hidden by changing the table's top padding, not by removing
 * it.
 */
#include "toolkit/table-view.h"

#include <algorithm>

#include "platform/display/display.h"
#include "platform/display/weak-ref.h"
#include "platform/transition/transitions.h"
#include "platform/widget/spinner.h"
#include "toolkit/environment.h"
#include "toolkit/placement.h"

namespace vq {

namespace {

// Row parameter that marks the loading-more row, whose index varies, unlike the refreshing row's.
constexpr const char* kLoadingMoreRow = "isLoadingMoreRow";
constexpr double kFadeInMs = 400, kLoadingMoreFadeMs = 600, kBackToRestMs = 600;

plat::RowColor transparent() {
    plat::RowColor c;
    c.normal = c.over = Palette{}.clear;
    return c;
}

void fadeTo(Environment& env, plat::DisplayObject* obj, double alpha, double ms) {
    plat::TweenProps to;
    to.alpha = alpha;
    plat::TweenOptions o;
    o.time = ms;
    env.platform.transitions->to(obj, to, o);
}

}  // namespace

AppTableView::AppTableView(plat::Display& display, Environment& env, TableViewOptions options)
    : plat::Group(display), env_(env), options_(std::move(options)) {
    // Both makers are needed; with just one of them the table behaves as if neither were given.
    special_ =
        options_.functionThatCreatesRefreshingGroup && options_.functionThatCreatesLoadingMoreGroup;
    // Kept apart because the table's own padding switches between this value and hiddenTop().
    topPadding_ = options_.view.topPadding;
    plat::TableViewOptions t;
    t.view = options_.view;
    t.onRowRender = [this](const plat::RowRenderEvent& e) { render(e); };
    t.onRowTouch = [this](const plat::RowTouchEvent& e) {
        if (!options_.onRowTouch || !e.row) return;
        if (!special_) {
            options_.onRowTouch(e);
            return;
        }
        // Touches on the two special rows are not passed on.
        if (e.row->index == 1 || e.row->param<bool>(kLoadingMoreRow)) return;
        // The caller sees its own numbering only during the call; the table needs its own index
        // back afterwards.
        e.row->index -= 1;
        options_.onRowTouch(e);
        e.row->index += 1;
    };
    table_ = add<plat::TableView>(env.platform, std::move(t));
    table_->listener = [this](const plat::ScrollEvent& e) { scrolled(e); };
    if (special_) {
        // The height has to be known first, as hiddenTop() depends on it. With a padding of 50 and
        // a row of 60 the content starts at -10, so the caller's first row begins at 50.
        refreshingHeight_ = measure(options_.functionThatCreatesRefreshingGroup);
        table_->setTopPadding(hiddenTop());
        insertRefreshingRow();
    }
}

// Builds a throwaway group just to read its height. The maker runs again in render, so it must
// build a fresh group on each call. No group means a height of 0.
double AppTableView::measure(const MakeSpecialRow& make) {
    SpecialRowGroup made = make(*this);
    if (!made.group) return 0;
    const double h = made.group->height();
    made.group->removeSelf();
    return h;
}

// Must go into an empty table, since the row is recognised by index 1. It counts as shown until
// its first render, which is what lets hideRefreshing there do its work.
void AppTableView::insertRefreshingRow() {
    refreshingShown_ = true;
    refreshingRendered_ = false;
    plat::RowOptions row;
    row.rowHeight = refreshingHeight_;
    row.rowColor = transparent();
    table_->insertRow(row);
}

int AppTableView::getNumRows() const {
    // A table of 22 rows with both special rows present gives 22 - 1 - 1 = 20.
    return std::max(0, table_->getNumRows() - offset() - (loadingMore_ ? 1 : 0));
}

plat::TableRow* AppTableView::getRowAtIndex(int index) const {
    // The bound also keeps the loading-more row out of the caller's reach.
    if (index < 1 || index > getNumRows()) return nullptr;
    return table_->getRowAtIndex(index + offset());
}

void AppTableView::deleteAllRows() {
    if (!special_) {
        table_->deleteAllRows();
        return;
    }
    // Clears the loading state along with its row; if loadingMore_ stayed set, getNumRows would
    // count one row too few and showLoadingMore would do nothing.
    hideLoadingMore();
    table_->deleteAllRows();
    insertRefreshingRow();
}

void AppTableView::deleteRows(std::vector<int> indices, plat::DeleteRowOptions options) {
    for (int& i : indices) i += offset();
    table_->deleteRows(std::move(indices), options);
}

void AppTableView::scrollToIndex(int index, double time, std::function<void()> onComplete) {
    table_->scrollToIndex(index + offset(), time, std::move(onComplete));
}

void AppTableView::render(const plat::RowRenderEvent& event) {
    plat::TableRow& row = *event.row;
    const bool refreshing = special_ && row.index == 1;
    const bool loadingMore = special_ && row.param<bool>(kLoadingMoreRow);
    if (!refreshing && !loadingMore) {
        if (!options_.onRowRender) return;
        if (!special_) {
            options_.onRowRender(event);
            return;
        }
        // The caller numbers its rows without the refreshing row.
        row.index -= 1;
        options_.onRowRender(event);
        row.index += 1;
        return;
    }
    plat::Group& view = *row.view();
    const MakeSpecialRow& make = refreshing ? options_.functionThatCreatesRefreshingGroup
                                            : options_.functionThatCreatesLoadingMoreGroup;
    SpecialRowGroup made = make(view);
    // Centres the group by its left edge: a 100 wide group in a 320 wide row goes to 110.
    if (made.group) made.group->setPosition(row.width / 2 - made.group->width() / 2, 0);
    if (refreshing) {
        refreshingSpinner_ = plat::WeakRef<plat::Spinner>(made.spinner);
        view.setAlpha(0);
        // The first render after insertion scrolls the content to its rest position. Later renders
        // of the same row pass true, so that the user's scroll position is not disturbed.
        hideRefreshing(refreshingRendered_);
        refreshingRendered_ = true;
        return;
    }
    loadingMoreSpinner_ = plat::WeakRef<plat::Spinner>(made.spinner);
    view.setAlpha(0);
    fadeTo(env_, &view, 1, kLoadingMoreFadeMs);
    if (made.spinner) {
        made.spinner->setAlpha(1);
        made.spinner->start();
    }
    // Uses the table's own index, so no offset is added.
    table_->scrollToIndex(row.index);
}

void AppTableView::scrolled(const plat::ScrollEvent& event) {
    // How far the content lies below its current rest position: with a padding of -10 and the
    // content at 65 it is 75, more than kPullToRefresh.
    const double pulled = table_->getContentPosition().y - table_->topPadding();
    const PullToRefresh::Step step =
        special_ ? pull_.onScroll(event, pulled) : PullToRefresh::Step::None;
    if (step == PullToRefresh::Step::Armed) showRefreshing();
    if (step == PullToRefresh::Step::Refresh && options_.refreshFunction)
        options_.refreshFunction();
    if (event.limitReached && special_ && event.direction == "up") {
        showLoadingMore();
        if (options_.loadMoreFunction) options_.loadMoreFunction();
    }
    if (options_.listener) options_.listener();
}

// Restoring the full top padding makes the refreshing row part of the resting content, so it stays
// in view during the reload. The row's view and spinner may have been released, hence the checks.
void AppTableView::showRefreshing() {
    if (refreshingShown_) return;
    refreshingShown_ = true;
    if (plat::TableRow* row = table_->getRowAtIndex(1); row && row->view())
        fadeTo(env_, row->view(), 1, kFadeInMs);
    if (plat::Spinner* spinner = refreshingSpinner_.get()) {
        spinner->setAlpha(1);
        spinner->start();
    }
    table_->setTopPadding(topPadding_);
}

// noScroll changes the padding but leaves the content where it is. A second call does nothing.
void AppTableView::hideRefreshing(bool noScroll) {
    if (!refreshingShown_) return;
    refreshingShown_ = false;
    if (plat::Spinner* spinner = refreshingSpinner_.get()) spinner->stop();
    table_->setTopPadding(hiddenTop());
    if (!noScroll) table_->scrollToY(hiddenTop(), kBackToRestMs);
}

void AppTableView::showLoadingMore() {
    if (loadingMore_) return;
    loadingMore_ = true;
    plat::RowOptions row;
    row.rowHeight = measure(options_.functionThatCreatesLoadingMoreGroup);
    row.rowColor = transparent();
    row.params[kLoadingMoreRow] = true;
    table_->insertRow(row);
}

// Removes whatever row is last without looking at its mark, so call it before inserting the next
// page's rows.
void AppTableView::hideLoadingMore() {
    if (!loadingMore_) return;
    const int last = table_->getNumRows();
    if (plat::TableRow* row = table_->getRowAtIndex(last)) {
        if (row->view()) row->view()->setAlpha(0);
        if (plat::Spinner* spinner = loadingMoreSpinner_.get()) spinner->stop();
        plat::DeleteRowOptions quick;
        // One millisecond makes the removal practically immediate.
        quick.slideLeftTransitionTime = 1;
        quick.slideUpTransitionTime = 1;
        table_->deleteRow(last, quick);
    }
    loadingMoreSpinner_ = {};
    loadingMore_ = false;
}

AppTableView* newTableView(Environment& env, TableViewOptions options) {
    return inParent(env, options.parent).add<AppTableView>(env, std::move(options));
}

}  // namespace vq

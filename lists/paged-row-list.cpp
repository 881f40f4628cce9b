/*
 * Runs a paged list in a table view whose rows hold one or more columns of cards, and keeps the
 * rows, footer, loading animation and refresh band in step with the answers. A request ends in
 * arrived, which settles the footer and the band at once, appends the records one timer later and
 * inserts the rows one timer after that. rowFirst_ ties rows to records: it holds the index of the
 * first record of each row, counted from 0, while table rows and the numbers passed to
 * renderRecord and touchRecord count from 1. Footer, spinner and band are held weakly, so each use
 * checks that they still exist.
 */
#include "lists/paged-row-list.h"

#include <algorithm>

#include "cards/refreshing-group.h"
#include "lists/list-footer.h"
#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"
#include "platform/transition/transitions.h"
#include "platform/widget/spinner.h"
#include "toolkit/button.h"
#include "toolkit/card-columns.h"
#include "toolkit/environment.h"
#include "toolkit/load-failure.h"
#include "toolkit/utilities.h"

namespace vq {

// columns_ has to be worked out from options_, since the parameter has been moved from by then;
// options_ must therefore stay declared before columns_.
RowListCore::RowListCore(Environment& env, Options options)
    : env_(env), options_(std::move(options)), columns_(cardColumnCount(options_.view.width)) {
    plat::Group& parent = inParent(env, options_.parent);
    plat::TableViewOptions t;
    t.view = options_.view;
    t.view.hideScrollBar = true;
    t.onRowRender = lifetime_.bind([this](const plat::RowRenderEvent& e) { render(*e.row); });
    t.onRowTouch = lifetime_.bind([this](const plat::RowTouchEvent& e) { touch(e); });
    table_ = parent.add<plat::TableView>(env.platform, std::move(t));
    table_->access().role = plat::AccessRole::List;
    // The destructor asks this reference, not table_, whether the table still exists.
    tableRef_ = plat::WeakRef<plat::TableView>(table_);
    table_->listener = lifetime_.bind([this](const plat::ScrollEvent& e) { scrolled(e); });
    failure_ = std::make_unique<LoadFailure>(env, parent, screenMiddle(), env.theme.palette.white,
                                             lifetime_.bind([this] {
                                                 showLoading();
                                                 getContent(true);
                                             }));
    // Only the animation starts here; the request is a separate getContent call. Until an answer
    // removes the animation, scrolled ignores pulls.
    showLoading();
}

RowListCore::~RowListCore() {
    // The table may outlive the list in the display tree for a moment.
    if (plat::TableView* t = tableRef_.get()) {
        t->onRowRender = nullptr;
        t->onRowTouch = nullptr;
        t->listener = nullptr;
    }
}

Button* RowListCore::footerButton() const {
    return footerButton_.get();
}

plat::Point RowListCore::screenMiddle() const {
    // Where every first load of the app turns, and its failure shows, whatever the table.
    const plat::Display& display = *env_.platform.display;
    return {display.contentWidth() / 2, display.contentHeight() / 2};
}

// Removes an animation still showing first, so a retry after a failure never leaves two turning.
void RowListCore::showLoading() {
    removeLoading();
    plat::Group& parent = *table_->parent();
    const plat::Point middle = screenMiddle();
    loading_ = plat::WeakRef<plat::Image>(showLoadingAnimation(env_, middle.x, middle.y));
    parent.insert(loading_.get());
}

void RowListCore::removeLoading() {
    if (plat::Image* l = loading_.get()) l->removeSelf();
    loading_ = {};
}

void RowListCore::getContent(bool reset) {
    request(options_.pageSize, pages_.next(reset),
            lifetime_.bind([this, reset](bool result, bool empty, Append append) {
                arrived(reset, result, empty, std::move(append));
            }));
}

// Handles success, failure and an empty page. The lock set by a pull and the spinner set by
// loadMore are undone before the result is looked at, so a failed answer leaves the table usable
// too.
void RowListCore::arrived(bool reset, bool result, bool empty, Append append) {
    removeLoading();
    if (plat::Spinner* s = loadMoreSpinner_.get()) s->removeSelf();
    loadMoreSpinner_ = {};
    table_->setIsLocked(false);
    pages_.arrived(result);
    if (!result) {
        // The rows stay as they were; a pull or "CARREGAR MAIS" asks again.
        endRefresh();
        // loadMore hid the button; it returns only if the last good answer left more to ask for.
        if (Button* b = footerButton_.get(); b && hasMore_) b->setVisible(true);
        if (recordCount() == 0) failure_->show();
        return;
    }
    failure_->hide();
    if (empty) {
        hasMore_ = false;
        // Row indices start at 1, so the row count is the last row's index. If that row is not
        // rendered now, buildFooter picks the end text from hasMore_ when it is.
        const plat::TableRow* last = table_->getRowAtIndex(table_->getNumRows());
        if (last && last->isRendered()) showNoMoreToLoad();
    } else {
        // The footer sits in what was the last row; rows are about to follow it, and the new last
        // row builds its own.
        if (plat::Group* f = groupFooter_.get()) f->removeSelf();
        groupFooter_ = {};
        hasMore_ = true;
    }
    endRefresh();
    env_.platform.runtime->timerPerformWithDelay(
        kSettleMs, lifetime_.bind([this, reset, append](const plat::TimerEvent&) {
            if (reset) {
                table_->deleteAllRows();
                clearRecords();
                rowFirst_.clear();
            }
            // The answer's records fill rows of the columns; a row is as high as its
            // highest record.
            std::vector<double> heights;
            // Taken after a reset has cleared the records, so it is 0 for a refresh and the old
            // record count for a further page.
            const std::size_t first = recordCount();
            // Expects each record to be in the list already when its height is reported, and all
            // heights to come before append returns, because heights is a local. With two columns
            // and heights 100, 140, 90, the first two share a row of 140 and the third opens a row
            // of 90; from an empty list rowFirst_ becomes 0, 2. A new page always opens a new row,
            // even if the last one has a free column.
            append([this, first, &heights](double height) {
                const std::size_t n = recordCount() - 1 - first;
                if (n % static_cast<std::size_t>(columns_) != 0) {
                    heights.back() = std::max(heights.back(), height);
                    return;
                }
                rowFirst_.push_back(first + n);
                heights.push_back(height);
            });
            // rowFirst_ is complete before the first insertion, so render can tell the real last
            // row and gives no footer to the others of this page.
            for (double height : heights)
                env_.platform.runtime->timerPerformWithDelay(
                    kSettleMs, lifetime_.bind([this, height](const plat::TimerEvent&) {
                        plat::RowOptions row;
                        row.rowHeight = height;
                        row.rowColor.normal = env_.theme.palette.clear;
                        row.rowColor.over = env_.theme.palette.clear;
                        table_->insertRow(row);
                    }));
        }));
}

void RowListCore::endRefresh() {
    // Answers to a first load or to "CARREGAR MAIS" stop here, so the scroll position is left
    // alone.
    if (!refreshing_) return;
    if (plat::Group* band = band_.get()) band->removeSelf();
    band_ = {};
    refreshing_ = false;
    env_.platform.runtime->timerPerformWithDelay(
        kSettleMs, lifetime_.bind([this](const plat::TimerEvent&) {
            if (options_.afterRefresh == AfterRefresh::FirstRow)
                table_->scrollToIndex(1, kScrollMs);
            else
                table_->scrollToY(table_->topPadding(), kScrollMs);
        }));
}

// The caller keeps hasShown with its record: a card rendered again for the same record then
// appears at once instead of fading in anew.
void RowListCore::fadeInOnce(plat::DisplayObject& card, bool& hasShown) {
    if (hasShown) return;
    hasShown = true;
    card.setAlpha(0);
    plat::TweenProps opaque;
    opaque.alpha = 1;
    plat::TweenOptions fade;
    fade.time = kFadeInMs;
    env_.platform.transitions->to(&card, opaque, fade);
}

void RowListCore::render(plat::TableRow& row) {
    const auto n = static_cast<std::size_t>(row.index);
    if (n < 1 || n > rowFirst_.size() || !row.view()) return;
    // A row ends where the next begins, and the last one at the record count. With rowFirst_ 0, 2
    // and three records, row 1 draws records 1 and 2, row 2 draws record 3.
    const std::size_t end = n < rowFirst_.size() ? rowFirst_[n] : recordCount();
    for (std::size_t r = rowFirst_[n - 1]; r < end; ++r) {
        const int column = static_cast<int>(r - rowFirst_[n - 1]);
        renderRecord(row, r + 1, cardColumnCentre(row.width, column));
    }
    if (n == rowFirst_.size()) buildFooter(row);
}

void RowListCore::touch(const plat::RowTouchEvent& e) {
    if (e.phase != "tap" && e.phase != "release") return;
    const auto n = static_cast<std::size_t>(e.row->index);
    if (n < 1 || n > rowFirst_.size()) return;
    // One column takes a touch anywhere on its row.
    int column = 0;
    if (columns_ > 1 && e.row->view())
        column = cardColumnAt(e.row->width, e.row->view()->contentToLocal({e.x, e.y}).x);
    const std::size_t r = rowFirst_[n - 1] + static_cast<std::size_t>(column);
    const std::size_t end = n < rowFirst_.size() ? rowFirst_[n] : recordCount();
    // A touch on an empty column of a part-filled row does nothing: with rowFirst_ 0, 2 and three
    // records, the second column of row 2 gives r = 3, which equals end.
    if (r < end) touchRecord(r + 1);
}

// Runs each time the last row is rendered, placing the footer up from the row's bottom edge.
// Button and end text are both made and hasMore_ shows one of them, so showNoMoreToLoad can switch
// later without building anything.
void RowListCore::buildFooter(plat::TableRow& row) {
    plat::Group* footer = row.view()->newGroup();
    footer->setPosition(0, row.height - kFooterAboveRowBottom);
    groupFooter_ = plat::WeakRef<plat::Group>(footer);

    Button* button = newLoadMoreButton(env_, *footer, row.width / 2, kButtonTop + 15,
                                       LoadMoreOn::Tap, lifetime_.bind([this] { loadMore(); }));
    footerButton_ = plat::WeakRef<Button>(button);
    plat::Text* end = newEndText(env_, *footer, options_.endText, row.width / 2, kEndTextTop);
    footerText_ = plat::WeakRef<plat::Text>(end);

    button->setVisible(hasMore_);
    end->setVisible(!hasMore_);
}

void RowListCore::showNoMoreToLoad() {
    if (Button* b = footerButton_.get()) b->setVisible(false);
    if (plat::Text* t = footerText_.get()) t->setVisible(true);
}

void RowListCore::loadMore() {
    Button* button = footerButton_.get();
    // The button is hidden while its request runs, so a second tap asks for no further page.
    if (!button || !button->isVisible()) return;
    loadMoreSpinner_ = plat::WeakRef<plat::Spinner>(showSpinner(env_, *button));
    button->setVisible(false);
    getContent(false);
}

void RowListCore::scrolled(const plat::ScrollEvent& event) {
    // Distance from the rest position: content at 70 with a top padding of 10 is pulled by 60.
    const double pulled = table_->getContentPosition().y - table_->topPadding();
    // pull_ gets every scroll event, even while a refresh runs, because the busy check comes after
    // it.
    if (pull_.onScroll(event, pulled) != PullToRefresh::Step::Refresh) return;
    if (refreshing_ || loading_.get()) return;  // a refresh or the first load runs
    // Set before the delayed request, so another pull in the meantime starts nothing.
    refreshing_ = true;
    // The band says it is loading; the notice comes back if this answer fails too.
    failure_->hide();
    plat::Group& parent = *table_->parent();
    plat::Group* band = newRefreshingGroup(env_, parent);
    // Still while the content moves: on the table's top-left corner, not inside it.
    band->setPosition(table_->x() - table_->anchorX() * table_->width(),
                      table_->y() - table_->anchorY() * table_->height());
    band_ = plat::WeakRef<plat::Group>(band);
    const double bandHeight = band->height();
    // Holds the content 10 below the band, and locks the table only once that scroll has ended;
    // arrived unlocks it.
    table_->scrollToY(bandHeight + 10, kScrollMs,
                      lifetime_.bind([this] { table_->setIsLocked(true); }));
    env_.platform.runtime->timerPerformWithDelay(
        kSettleMs, lifetime_.bind([this](const plat::TimerEvent&) { getContent(true); }));
}

}  // namespace vq

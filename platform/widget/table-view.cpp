/*
 * Stacks rows vertically and gives display groups to those near the visible part. Inserting or
 * deleting a row changes rows_, then layoutRows() renumbers and repositions from that point down,
 * and scheduleUpdate() asks for a contentMoved() pass on a later timer turn. That pass holds the
 * row's extent against the visible range and calls render() or release(). A touch waits in
 * pending_ until it proves to be a tap, a press or a scroll. pending_.row is a raw pointer to a
 * row owned by rows_, so it has to be cleared before that row is destroyed.
 */
#include "platform/widget/table-view.h"

#include <algorithm>
#include <cmath>

#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "platform/touch/touch.h"
#include "platform/transition/transitions.h"
#include "platform/widget/near-view.h"

namespace plat {

namespace {
// Applied in the constructor's initializer list because the base class takes its options before
// the body of TableView's constructor runs.
ScrollViewOptions verticalOnly(ScrollViewOptions o) {
    o.horizontalScrollDisabled = true;
    return o;
}
}  // namespace

TableView::TableView(Display& display, Platform& platform, TableViewOptions options)
    : ScrollView(display, platform, verticalOnly(std::move(options.view))),
      onRowRender(std::move(options.onRowRender)),
      onRowTouch(std::move(options.onRowTouch)) {}

TableView::~TableView() {
    // The press callback captures a bare this, without the life token scheduleUpdate() uses, so it
    // must not fire after destruction.
    if (platform().runtime) platform().runtime->cancel(pending_.pressTimer);
}

double TableView::contentHeight() const {
    return totalHeight_;
}

TableRow* TableView::insertRow(RowOptions options) {
    auto row = std::make_unique<TableRow>();
    // A negative height would make y run backwards and break the ascending order that rowAt()
    // searches by.
    row->height = std::max(0.0, options.rowHeight);
    row->width = viewWidth();
    row->isCategory = options.isCategory;
    row->rowColor = options.rowColor;
    row->params = std::move(options.params);
    row->table = this;
    rows_.push_back(std::move(row));
    layoutRows(rows_.size() - 1);
    scheduleUpdate();
    // The pointer survives later insertions, since the vector holds unique_ptrs and moves those,
    // not the rows. It dies when the row is deleted.
    return rows_.back().get();
}

TableRow* TableView::getRowAtIndex(int index) const {
    if (index < 1 || index > getNumRows()) return nullptr;
    return rows_[static_cast<std::size_t>(index - 1)].get();
}

// Rows before from must already be laid out, as y continues from the bottom of the one above. With
// heights of 40, deleting row 2 of 3 calls layoutRows(1): y starts at 0 + 40, and the former row 3
// becomes row 2 at y 40. When the last row was deleted, from equals the size, the loop does
// nothing and just the total changes.
void TableView::layoutRows(std::size_t from) {
    double y = from > 0 && from <= rows_.size() ? rows_[from - 1]->y + rows_[from - 1]->height : 0;
    for (std::size_t i = from; i < rows_.size(); ++i) {
        rows_[i]->index = static_cast<int>(i) + 1;
        rows_[i]->y = y;
        y += rows_[i]->height;
    }
    totalHeight_ = rows_.empty() ? 0 : rows_.back()->y + rows_.back()->height;
    updateRanges();
}

void TableView::deleteRow(int index, DeleteRowOptions options) {
    TableRow* row = getRowAtIndex(index);
    if (!row) return;
    // Must come before the erase, which frees the row. endRowTouch() sends no event, so a pressed
    // row that gets deleted reports no "cancelled".
    if (pending_.row == row) endRowTouch();
    Transitions* tx = platform().transitions;
    if (Group* ghost = row->view_) {
        // Detaches the group from the row, so it can finish its slide after the row itself is
        // gone; the tween's onComplete then removes it.
        row->view_ = nullptr;
        if (tx && options.slideLeftTransitionTime > 0) {
            tx->cancelAll(ghost);
            TweenProps away;
            away.x = -viewWidth();
            TweenOptions slide;
            slide.time = options.slideLeftTransitionTime;
            slide.onComplete = [](DisplayObject* o) { o->removeSelf(); };
            tx->to(ghost, away, std::move(slide));
        } else {
            ghost->removeSelf();
        }
    }
    const auto at = static_cast<std::size_t>(index - 1);
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(at));
    // Sets the final y values before the tweens below read them. From here rowAt() answers by the
    // new positions, even while the groups are still gliding.
    layoutRows(at);
    // The rows below glide into the gap once the deleted one has slid away.
    for (std::size_t i = at; i < rows_.size(); ++i) {
        Group* v = rows_[i]->view_;
        if (!v) continue;
        if (tx && options.slideUpTransitionTime > 0) {
            // Drops a glide left from an earlier deletion, so that two tweens don't pull at the
            // same y. In deleteRows() the last call thus sets the target, with all deletions
            // counted.
            tx->cancelAll(v);
            TweenProps up;
            up.y = rows_[i]->y;
            TweenOptions glide;
            glide.time = options.slideUpTransitionTime;
            glide.delay = std::max(0.0, options.slideLeftTransitionTime);
            tx->to(v, up, std::move(glide));
        } else {
            v->setY(rows_[i]->y);
        }
    }
    scheduleUpdate();
}

void TableView::deleteRows(std::vector<int> indices, DeleteRowOptions options) {
    // From the last, so the numbers of the others still hold.
    std::sort(indices.begin(), indices.end(), std::greater<>());
    // A number given twice would otherwise delete a second row, the one that moved up into the
    // place. {2, 5, 2} becomes 5, 2.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (int i : indices) deleteRow(i, options);
}

void TableView::deleteAllRows() {
    // The touch and the groups are let go while the rows still exist; clear() then destroys the
    // rows.
    endRowTouch();
    for (auto& row : rows_) release(*row);
    rows_.clear();
    layoutRows(0);
    scrollToPosition(std::nullopt, topPadding(), 0);
}

void TableView::scrollToIndex(int index, double time, std::function<void()> onComplete) {
    const TableRow* row = getRowAtIndex(index);
    if (!row) return;
    updateRanges();
    // Content moves up as its y falls, so a row at y 200 with a top padding of 10 asks for -190.
    // If ayMin() is -150, the list stops there and the row rests below the top.
    const double target = std::clamp(topPadding() - row->y, ayMin(), topPadding());
    scrollToPosition(std::nullopt, target, time, std::move(onComplete));
}

void TableView::scrollToY(double y, double time, std::function<void()> onComplete) {
    scrollToPosition(std::nullopt, y, time, std::move(onComplete));
}

void TableView::scheduleUpdate() {
    // Many insertions in one turn share a single pass. Without a runtime no pass is scheduled.
    if (updateScheduled_ || !platform().runtime) return;
    updateScheduled_ = true;
    platform().runtime->timerPerformWithDelay(0, [this, life = lifeToken()](const TimerEvent&) {
        if (!life->object) return;
        // Cleared before the pass, so that a row inserted by onRowRender during it can schedule
        // another one.
        updateScheduled_ = false;
        contentMoved();
    });
}

void TableView::contentMoved() {
    if (isRemoved()) return;
    // The content's y is negated to get the top of the visible part in row coordinates: content at
    // -250 shows rows from 250 on.
    const NearView near(-getContentPosition().y, viewHeight(), kRenderAheadViews, kReleaseViews);
    // Index order, so a render sees the rows above it rendered first. A render may
    // insert or delete rows: walk by index, not by iterator.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        TableRow& row = *rows_[i];
        switch (near.actionFor(row.y, row.y + row.height, row.view_ != nullptr)) {
            case NearView::Action::Release:
                release(row);
                break;
            case NearView::Action::Build:
                render(row);
                break;
            case NearView::Action::Keep:
                break;
        }
    }
}

void TableView::render(TableRow& row) {
    Group* view = content().newGroup();
    view->setPosition(0, row.y);
    view->access().role = row.isCategory ? AccessRole::StaticText : AccessRole::ListItem;
    view->access().tappable = !row.isCategory;
    Rect* bg = view->newRect(0, 0, row.width, row.height);
    bg->setAnchor(0, 0);
    bg->setFillColor(row.rowColor.normal);
    // Set before the callback, so that onRowRender can reach the group through the row. The
    // background is already in it as child 0, where paint() looks for it.
    row.view_ = view;
    if (onRowRender) onRowRender({&row, this});
}

void TableView::release(TableRow& row) {
    if (!row.view_) return;
    // Stops the tweens on the group before it is removed, such as a glide begun by deleteRow().
    if (Transitions* tx = platform().transitions) tx->cancelAll(row.view_);
    row.view_->removeSelf();
    row.view_ = nullptr;
}

TableRow* TableView::rowAt(double contentY) const {
    // Finds the first row starting below contentY, then steps back one. With rows of 40 at 0, 40
    // and 80, a contentY of 50 finds the row at 80 and returns the one at 40. Above the first row
    // or past the last one's bottom the answer is null.
    auto it = std::upper_bound(rows_.begin(), rows_.end(), contentY,
                               [](double y, const auto& r) { return y < r->y; });
    if (it == rows_.begin()) return nullptr;
    TableRow* row = std::prev(it)->get();
    return contentY < row->y + row->height ? row : nullptr;
}

void TableView::paint(TableRow* row, bool over) {
    if (!row || !row->view_ || row->view_->numChildren() == 0) return;
    // onRowRender may have put something else at the back of the group; the cast then fails and
    // the row keeps its look.
    if (auto* bg = dynamic_cast<Rect*>(row->view_->child(0)))
        bg->setFillColor(over ? row->rowColor.over : row->rowColor.normal);
}

void TableView::rowTouch(const char* phase, TableRow* row, const TouchEvent& e) {
    if (onRowTouch && row) onRowTouch({phase, row, this, e.x, e.y});
}

void TableView::endRowTouch() {
    if (platform().runtime) platform().runtime->cancel(pending_.pressTimer);
    paint(pending_.row, false);
    pending_ = {};
}

bool TableView::handleTouch(const TouchEvent& e) {
    switch (e.phase) {
        case TouchPhase::Began: {
            endRowTouch();
            // Catching a gliding list only stops it: no row touch, no tap.
            if (isMoving()) {
                // pending_.touch stays -1 here, so the later phases of this finger go to dragTo()
                // and endDrag().
                platform().touch->takeFocus(this, e.id);
                beginDrag(e);
                return true;
            }
            platform().touch->setFocus(this, e.id);
            const double contentY = contentToLocal({e.x, e.y}).y - getContentPosition().y;
            TableRow* row = rowAt(contentY);
            pending_.touch = e.id;
            // A category row is left out, so it gets no press or tap, but the touch is still
            // recorded and can become a scroll.
            pending_.row = row && !row->isCategory ? row : nullptr;
            if (pending_.row) {
                pending_.pressTimer = platform().runtime->timerPerformWithDelay(
                    kPressDelayMs, [this, e](const TimerEvent&) {
                        if (!pending_.row) return;
                        pending_.pressed = true;
                        paint(pending_.row, true);
                        rowTouch("press", pending_.row, e);
                    });
            }
            return true;
        }
        case TouchPhase::Moved:
            if (isDragging() || pending_.touch != e.id) {
                dragTo(e);
                return true;
            }
            // Measured from where the finger came down. An offset of (6, 8) is exactly 10 and
            // still counts as resting; (6, 9) starts a scroll.
            if (std::hypot(e.x - e.xStart, e.y - e.yStart) > kRowSlop) {
                // Copied out first because endRowTouch() resets pending_. The same is done when
                // the finger lifts.
                TableRow* row = pending_.row;
                const bool pressed = pending_.pressed;
                endRowTouch();
                if (pressed) rowTouch("cancelled", row, e);
                beginDrag(e);
            }
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            platform().touch->setFocus(nullptr, e.id);
            if (pending_.touch != e.id) {
                endDrag(e);
                return true;
            }
            TableRow* row = pending_.row;
            const bool pressed = pending_.pressed;
            endRowTouch();
            if (e.phase == TouchPhase::Cancelled) {
                if (pressed) rowTouch("cancelled", row, e);
            } else {
                // A "release" follows a "press"; a finger lifted before the press timer fired
                // gives a "tap" instead.
                rowTouch(pressed ? "release" : "tap", row, e);
            }
            return true;
        }
    }
    return true;
}

}  // namespace plat

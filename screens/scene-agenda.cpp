/*
 * Shows one month of events as a table that fills gradually. build() makes the parts once;
 * willShow() and changeMonth() lead to updateTableView(), which clears the table and asks the
 * service for currentDateSelected. A good answer goes to fill(), which times the first rows singly
 * and leaves the others to insertRest(). Rows carry a height but no event: renderRow() finds the
 * event by row number, so rows must be inserted in the order of events_. Timers from an earlier
 * month have to be cancelled before events_ changes.
 */
#include "screens/scene-agenda.h"

#include <algorithm>
#include <ctime>

#include "cards/event-entry.h"
#include "content/content-client.h"
#include "context/context.h"
#include "navigation/top-bar.h"
#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/line.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"
#include "platform/system/system-info.h"
#include "platform/transition/transitions.h"
#include "toolkit/display-helpers.h"
#include "toolkit/load-failure.h"
#include "toolkit/table-view.h"
#include "toolkit/tap-button.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

constexpr double kSelectorHeight = 30;
constexpr double kArrowWidth = 40;

std::string monthLabel(const MonthOfYear& m) {
    return std::string(monthName(m.month)) + " " + std::to_string(m.year);
}

}  // namespace

// Counts months from year 0, so that the year carries by division. December 2023 plus 1 is 2023 *
// 12 + 11 + 1 = 24288, which gives month 1 of 2024; one step back from there is 24287, month 12 of
// 2023. Holds as long as the count isn't negative.
MonthOfYear stepMonth(MonthOfYear m, int step) {
    const int index = m.year * 12 + (m.month - 1) + step;
    return {index % 12 + 1, index / 12};
}

MonthOfYear currentMonth(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon runs from 0 and tm_year counts from 1900. The month is the one in the device's local
    // time.
    return {local.tm_mon + 1, local.tm_year + 1900};
}

SceneAgenda::SceneAgenda(Context& ctx) : SectionScreen(ctx, "scene-agenda") {}

SceneAgenda::~SceneAgenda() = default;

void SceneAgenda::build(const plat::SceneEvent&) {
    plat::Display& display = *ctx.platform.display;
    const double w = display.contentWidth(), h = display.contentHeight();
    if (topBar && topBar->background) topBar->background->setAlpha(0);
    const ImageRecord& picture = ctx.IMAGES.agenda["background"];
    if (!picture.empty()) {
        plat::Image* background = loadImage(ctx, picture, view);
        // The larger ratio fills the screen in both directions and lets the rest hang over. A 640
        // by 640 picture on 320 by 480 gives 0.5 and 0.75, so 0.75 is used.
        const double cover = std::max(w / picture.width, h / picture.height);
        background->setScale(cover, cover);
        background->setPosition(w / 2, h / 2);
        background->toBack();
    }

    currentDateSelected = currentMonth(ctx.platform.system->wallTime());
    const double selectorY = contentTop() + 6 + kSelectorHeight / 2;
    plat::TextOptions t;
    t.text = monthLabel(currentDateSelected);
    t.font = ctx.theme.fonts.light;
    t.fontSize = 17;
    t.align = plat::Align::Center;
    lbMonth = view->newText(t);
    lbMonth->setPosition(w / 2, selectorY);

    auto arrow = [&](const char* id, bool mirrored) {
        TapButtonOptions o;
        o.parent = view;
        o.id = id;
        o.accessibleName = mirrored ? "Próximo mês" : "Mês anterior";
        o.width = kArrowWidth;
        o.height = kSelectorHeight;
        o.position.y = selectorY;
        if (mirrored)
            o.position.right = w;
        else
            o.position.left = 0;
        o.fillColor = ctx.theme.palette.clear;
        o.strokeColor = ctx.theme.palette.clear;
        o.icon = ctx.IMAGES.icons["arrowLeft"];
        o.imageFillColor = ctx.theme.palette.white;
        o.imageOverFillColor = ctx.theme.palette.amber;
        o.onTap = [this, dir = std::string(id)](const plat::TapEvent&) { changeMonth(dir); };
        TapButton* b = newTapButton(ctx, o);
        // Both buttons use the left arrow's picture; a negative x scale turns it round for the
        // right one.
        if (mirrored && b->image) b->image->setXScale(-b->image->xScale());
        return b;
    };
    btArrowLeft = arrow("left", false);
    btArrowRight = arrow("right", true);
    // The scene opens on the current month, and changeMonth() hides this arrow again on return to
    // it, so one can't step into the past from there.
    btArrowLeft->setVisible(false);

    const double lineY = selectorY + kSelectorHeight / 2 + 2;
    plat::Line* line = view->newLine(12, lineY, w - 12, lineY);
    line->setStrokeColor(withAlpha(ctx.theme.palette.white, 0.4));
    line->setStrokeWidth(0.5);

    TableViewOptions table;
    table.parent = view;
    table.view.left = 0;
    table.view.top = lineY + 10;
    table.view.width = w;
    table.view.height = h - table.view.top;
    table.view.hideBackground = true;
    table.view.hideScrollBar = true;
    table.view.bottomPadding = 8;
    table.onRowRender = [this](const plat::RowRenderEvent& e) { renderRow(*e.row); };
    tableView = newTableView(ctx, table);

    plat::TextOptions none;
    none.text = "Sem eventos este mês.";
    none.font = ctx.theme.fonts.light;
    none.fontSize = 14;
    none.align = plat::Align::Center;
    lbNoEvents = view->newText(none);
    lbNoEvents->setPosition(w / 2, h / 2);
    lbNoEvents->setVisible(false);

    failure_ = std::make_unique<LoadFailure>(ctx, *view, plat::Point{w / 2, h / 2},
                                             ctx.theme.palette.white,
                                             lifetime_.bind([this] { updateTableView(); }));
}

void SceneAgenda::willShow(const plat::SceneEvent&) {
    updateTableView();
}

void SceneAgenda::changeMonth(const std::string& direction) {
    removeLoading();
    currentDateSelected = stepMonth(currentDateSelected, direction == "right" ? 1 : -1);
    btArrowLeft->setVisible(
        !(currentDateSelected == currentMonth(ctx.platform.system->wallTime())));
    lbMonth->setText(monthLabel(currentDateSelected));
    updateTableView();
}

void SceneAgenda::showLoading() {
    // Removes the previous animation first, so that repeated requests don't leave one behind.
    removeLoading();
    loading = showLoadingAnimation(ctx, ctx.CENTER_X, ctx.CENTER_Y);
    view->insert(loading);
}

void SceneAgenda::removeLoading() {
    if (loading) loading->removeSelf();
    loading = nullptr;
}

// Stops rows that are still due from the last fill(). Fired later, they would add rows with the
// old month's heights to the new table.
void SceneAgenda::cancelPendingRows() {
    for (plat::TimerHandle timer : pendingRows_) ctx.platform.runtime->cancel(timer);
    pendingRows_.clear();
}

void SceneAgenda::updateTableView() {
    cancelPendingRows();
    tableView->deleteAllRows();
    // The animation and the request number must be in place before the service is called, since an
    // immediate answer runs the callback inside that call.
    showLoading();
    lbNoEvents->setVisible(false);
    failure_->hide();
    const unsigned request = ++request_;
    // The service may answer before it returns, when the month is in memory.
    ctx.SERVER->getEvents({currentDateSelected.year, currentDateSelected.month},
                          lifetime_.bind([this, request](const Result<EventList>& r) {
                              // With two quick month changes, requests 1 and 2 are open. Answer 1
                              // finds request_ at 2 and is dropped, whichever comes first, so the
                              // table shows the month in the label.
                              if (request != request_) return;
                              removeLoading();
                              if (r.result)
                                  fill(r.data ? *r.data : EventList{});
                              else
                                  failure_->show();
                          }));
}

void SceneAgenda::fill(const EventList& events) {
    lbNoEvents->setVisible(false);
    tableView->deleteAllRows();
    events_.clear();
    // Null entries are left out here, so row n stands for events_[n - 1] and the later steps can
    // dereference it.
    for (const auto& e : events)
        if (e) events_.push_back(e);
    totalHeight_ = 0;
    // The rows of the first screenful come one by one as the user watches, and their
    // heights alone decide whether the table scrolls; the rest are measured later.
    const double visible = tableView->platformTable().viewHeight();
    std::size_t n = 0;
    // Measures until the view is full. With 300 visible and cards of 80 the sum goes 80, 160, 240,
    // 320 and stops at n = 4. Those rows come at 1 to 4 intervals after kFirstRowMs, and
    // insertRest(4) follows at the fifth.
    while (n < events_.size() && totalHeight_ < visible) {
        const double height = measure(n);
        totalHeight_ += height;
        ++n;
        pendingRows_.push_back(ctx.platform.runtime->timerPerformWithDelay(
            kFirstRowMs + kRowIntervalMs * static_cast<double>(n),
            lifetime_.bind([this, height](const plat::TimerEvent&) { insertRow(height); })));
    }
    if (n < events_.size()) {
        pendingRows_.push_back(ctx.platform.runtime->timerPerformWithDelay(
            kFirstRowMs + kRowIntervalMs * static_cast<double>(n + 1),
            lifetime_.bind([this, n](const plat::TimerEvent&) { insertRest(n); })));
    }
    if (events_.empty()) {
        lbNoEvents->setVisible(true);
        removeLoading();
    }
    // The sum can stay below the view's height only when the loop ran out of events, so a table is
    // locked just when all its rows fit with room to spare.
    tableView->setIsLocked(totalHeight_ < visible);
}

// Rows below the first screenful: a few measured and inserted each frame, so a month of
// thousands of events neither holds the screen while every card is measured nor takes
// minutes to fill at the pace of the rows one watches arrive.
void SceneAgenda::insertRest(std::size_t from) {
    const std::size_t end = std::min(events_.size(), from + kRowsPerTurn);
    for (std::size_t i = from; i < end; ++i) {
        const double height = measure(i);
        totalHeight_ += height;
        insertRow(height);
    }
    if (end == events_.size()) return;
    // Kept in pendingRows_ like the others, so a change of month also ends this chain.
    pendingRows_.push_back(ctx.platform.runtime->timerPerformWithDelay(
        kRestTurnMs, lifetime_.bind([this, end](const plat::TimerEvent&) { insertRest(end); })));
}

double SceneAgenda::measure(std::size_t index) {
    // Heights are remembered by event, so an event measured before needs no second card. A new one
    // gets a card built in the scene's view just to read its height, and it is removed at once.
    auto [known, fresh] = measured_.try_emplace(events_[index], 0);
    if (fresh) {
        EventCard* card = eventEntry(ctx, *view, *events_[index]);
        known->second = card->height();
        card->removeSelf();
    }
    return known->second;
}

void SceneAgenda::insertRow(double height) {
    plat::RowOptions row;
    row.rowHeight = height;
    // Both colours are clear, so the scene's picture shows through the rows and a press doesn't
    // tint them.
    row.rowColor.normal = ctx.theme.palette.clear;
    row.rowColor.over = ctx.theme.palette.clear;
    tableView->insertRow(row);
}

void SceneAgenda::renderRow(plat::TableRow& row) {
    const std::size_t n = static_cast<std::size_t>(row.index);
    // Row numbers start at 1. The check also covers a row that no longer matches the list or has
    // no group to draw into.
    if (n < 1 || n > events_.size() || !row.view()) return;
    Event& item = *events_[n - 1];
    EventCard* card = eventEntry(ctx, *row.view(), item);
    card->setPosition((row.width - card->width()) / 2, 0);
    // The mark sits on the event, not on the row, so a card that scrolls away and is rendered
    // again appears at once without a second fade.
    if (!item.hasShown) {
        item.hasShown = true;
        card->setAlpha(0);
        plat::TweenProps opaque;
        opaque.alpha = 1;
        plat::TweenOptions fade;
        fade.time = kFadeInMs;
        ctx.platform.transitions->to(card, opaque, fade);
    }
}

}  // namespace vq

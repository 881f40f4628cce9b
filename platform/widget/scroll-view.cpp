/*
 * Turns touches, wheel steps and scroll calls into motion on two ScrollAxis objects and places the
 * content group where they say. A touch goes through handleTouch to beginDrag, dragTo and endDrag,
 * while scrollBy and scrollTo end in scrollToPosition; onFrame then steps both axes until they
 * rest. The content's size can change at any time, so updateRanges runs before a drag, a scroll or
 * a frame relies on the ends. One pending completion callback is held at a time, and a new scroll
 * or a finger drops it.
 */
#include "platform/widget/scroll-view.h"

#include <algorithm>
#include <cmath>

#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "platform/touch/touch.h"

namespace plat {

namespace {
constexpr double kScrollBarWidth = 3;
constexpr double kScrollBarMargin = 2;
constexpr double kScrollBarMinLength = 20;
}  // namespace

// The listener member is declared ahead of options_, so it is moved out while options is still
// whole. Use the member afterwards, not options_.listener.
ScrollView::ScrollView(Display& display, Platform& platform, ScrollViewOptions options)
    : Container(display, options.width, options.height),
      listener(std::move(options.listener)),
      platform_(platform),
      options_(std::move(options)) {
    setAnchor(0, 0);
    setPosition(options_.left, options_.top);
    if (!options_.hideBackground) {
        background_ = newRect(0, 0, options_.width, options_.height);
        background_->setAnchor(0, 0);
        background_->setFillColor(options_.backgroundColor);
    }
    content_ = newGroup();
    content_->setPosition(0, options_.topPadding);
    if (!options_.hideScrollBar) {
        scrollBar_ = newRoundedRect(options_.width - kScrollBarWidth - kScrollBarMargin, 0,
                                    kScrollBarWidth, kScrollBarMinLength, kScrollBarWidth / 2);
        scrollBar_->setAnchor(0, 0);
        scrollBar_->setFillColor(0, 0, 0, 0.5);
        scrollBar_->setVisible(false);
    }
    // The axes start where the content was just placed; their ranges stay 0 to 0 until
    // updateRanges first runs.
    ax_.setPosition(0);
    ay_.setPosition(options_.topPadding);
    onTouch = [this](const TouchEvent& e) { return handleTouch(e); };
    access().scroll = [this](double dx, double dy) { return scrollBy(dx, dy); };
    frameListener_ = platform_.runtime->addFrameListener(
        [this](const FrameEvent& f) { onFrame(f.time); }, Runtime::FrameDemand::OnRequest);
}

ScrollView::~ScrollView() {
    // The frame callback captures this, so it must be removed before the view is gone.
    if (platform_.runtime) platform_.runtime->removeFrameListener(frameListener_);
}

DisplayObject* ScrollView::insert(DisplayObject* obj) {
    DisplayObject* placed = content_->insert(obj);
    // Subclasses hear of the new child here; the scroll range takes it in at the next
    // updateRanges.
    contentMoved();
    return placed;
}

DisplayObject* ScrollView::insert(std::size_t index, DisplayObject* obj) {
    DisplayObject* placed = content_->insert(index, obj);
    contentMoved();
    return placed;
}

Point ScrollView::getContentPosition() const {
    return {ax_.position(), ay_.position()};
}

double ScrollView::contentWidth() const {
    if (options_.scrollWidth > 0) return options_.scrollWidth;
    const Bounds b = content_->localBounds();
    // Measured from the content's origin, not from its leftmost child: a child spanning 20 to 100
    // gives 100, and the gap before it scrolls too.
    return b.empty() ? 0 : std::max(0.0, b.xMax);
}

double ScrollView::contentHeight() const {
    if (options_.scrollHeight > 0) return options_.scrollHeight;
    const Bounds b = content_->localBounds();
    return b.empty() ? 0 : std::max(0.0, b.yMax);
}

void ScrollView::setScrollHeight(double h) {
    // Zero, or a negative value raised to it, goes back to measuring the content.
    options_.scrollHeight = std::max(0.0, h);
    updateRanges();
    contentMoved();
}

void ScrollView::setScrollWidth(double w) {
    options_.scrollWidth = std::max(0.0, w);
    updateRanges();
}

void ScrollView::setTopPadding(double p) {
    options_.topPadding = p;
    // Only the range changes: content resting at the old top stays there until something scrolls
    // it.
    updateRanges();
}

void ScrollView::updateRanges() {
    const double w = options_.horizontalScrollDisabled ? 0 : contentWidth();
    ax_.setRange(width() - w, 0);
    // With height 480, bottom padding 20, content 1000 and top padding 10, y may rest from -540 to
    // 10.
    ay_.setRange(height() - options_.bottomPadding - contentHeight(), options_.topPadding);
}

void ScrollView::setIsLocked(bool locked) {
    locked_ = locked;
    if (locked && dragging_) {
        // The finger stays down but no longer moves the content; let it settle.
        dragging_ = false;
        ax_.release(platform_.runtime->now());
        ay_.release(platform_.runtime->now());
    }
}

void ScrollView::scrollToPosition(std::optional<double> x, std::optional<double> y, double time,
                                  std::function<void()> onComplete) {
    updateRanges();
    const double now = platform_.runtime->now();
    // A finger still down no longer moves the content, as dragTo checks this flag.
    dragging_ = false;
    if (x && !options_.horizontalScrollDisabled) ax_.scrollTo(*x, now, time);
    if (y) ay_.scrollTo(*y, now, time);
    apply();
    if (isMoving()) platform_.runtime->requestFrame();
    // Replaces the callback of a scroll this one interrupts, which then does not run. If the other
    // axis is still gliding, the new one waits until both rest.
    scrollDone_ = std::move(onComplete);
    if (!isMoving() && scrollDone_) {
        // Jumps complete at once, but still on the UI thread's next turn.
        auto done = std::move(scrollDone_);
        scrollDone_ = nullptr;
        platform_.runtime->timerPerformWithDelay(0, [done, life = lifeToken()](const TimerEvent&) {
            if (life->object) done();
        });
    }
}

bool ScrollView::scrollBy(double dx, double dy) {
    if (locked_ || dragging_) return false;
    updateRanges();
    // Notches come faster than a scroll ends: each goes on from where the last was going.
    const Point from = isMoving() && wheeling_ ? wheelTarget_ : getContentPosition();
    // Pushed on past an end it has reached: out a little and back, as a flick does.
    auto aim = [](const ScrollAxis& axis, double base, double delta, bool disabled,
                  std::optional<double>& rest) {
        if (disabled || delta == 0 || std::isnan(delta)) return base;
        const double lo = axis.minPos(), hi = axis.maxPos();
        // A positive delta goes on down the content, which lowers the offset, hence lo for plus
        // infinity.
        const double want = std::isinf(delta) ? (delta > 0 ? lo : hi) : base - delta;
        if (want >= lo && want <= hi) return want;
        const double end = want < lo ? lo : hi;
        // A step that still has half a unit or more to go stops exactly on the end; only a push
        // from the end itself bounces.
        if (std::isinf(delta) || std::abs(base - end) >= 0.5) return end;
        rest = end;
        // Resting at -500 with a step of 40, want is -540 and the peak -512; a step of 200 is held
        // to -530.
        return end + std::clamp((want - end) * 0.3, -kMaxBounce, kMaxBounce);
    };
    std::optional<double> restX, restY;
    const bool across = !options_.horizontalScrollDisabled && contentWidth() > width();
    const double x = aim(ax_, from.x, dx, !across, restX);
    const double y = aim(ay_, from.y, dy, options_.verticalScrollDisabled, restY);
    const Point now = getContentPosition();
    if (std::abs(x - now.x) < 0.01 && std::abs(y - now.y) < 0.01) return false;
    // Stores the end rather than the bounce's peak, so a step taken during the bounce is measured
    // from the rest position.
    wheelTarget_ = {restX.value_or(x), restY.value_or(y)};
    wheeling_ = true;
    if (!restX && !restY) {
        scrollToPosition(x, y, kWheelMs);
        return true;
    }
    // Out first, then back from the completion callback. An axis that does not bounce has no rest
    // value and is left alone on the way back. A finger drops the callback, and its release
    // springs the content back instead.
    scrollToPosition(x, y, kWheelMs / 2,
                     [this, restX, restY] { scrollToPosition(restX, restY, kBounceMs); });
    return false;
}

void ScrollView::scrollTo(std::string_view where, double time, std::function<void()> onComplete) {
    updateRanges();
    // The top is the largest offset and the bottom the smallest. An unknown name scrolls nothing
    // and onComplete does not run.
    if (where == "top")
        return scrollToPosition(std::nullopt, ay_.maxPos(), time, std::move(onComplete));
    if (where == "bottom")
        return scrollToPosition(std::nullopt, ay_.minPos(), time, std::move(onComplete));
    if (where == "left")
        return scrollToPosition(ax_.maxPos(), std::nullopt, time, std::move(onComplete));
    if (where == "right")
        return scrollToPosition(ax_.minPos(), std::nullopt, time, std::move(onComplete));
}

void ScrollView::takeFocus(const TouchEvent& event) {
    if (isRemoved() || !platform_.touch) return;
    platform_.touch->takeFocus(this, event.id);
    beginDrag(event);
}

bool ScrollView::handleTouch(const TouchEvent& e) {
    switch (e.phase) {
        case TouchPhase::Began:
            // A finger that stops a gliding list only stops it: no tap reaches the content.
            if (isMoving())
                platform_.touch->takeFocus(this, e.id);
            else
                platform_.touch->setFocus(this, e.id);
            // Comes after the isMoving() test above, because it puts the axes into dragging, which
            // no longer counts as moving.
            beginDrag(e);
            break;
        case TouchPhase::Moved:
            dragTo(e);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // A cancelled touch ends like a lifted one, so the content still glides or springs
            // back.
            endDrag(e);
            platform_.touch->setFocus(nullptr, e.id);
            break;
    }
    return true;
}

void ScrollView::beginDrag(const TouchEvent& e) {
    // The latest finger wins: moves and the lift of an earlier one no longer match this id and are
    // ignored.
    dragTouch_ = e.id;
    wheeling_ = false;
    scrollDone_ = nullptr;  // the finger overrides a programmatic scroll
    if (!locked_) {
        // Must precede the axes' beginDrag, which uses the ends to undo the resistance.
        updateRanges();
        dragging_ = true;
        const double now = platform_.runtime->now();
        // Across only when there is something to scroll to: no sideways wobble on lists.
        if (!options_.horizontalScrollDisabled && contentWidth() > width()) ax_.beginDrag(now, e.x);
        if (!options_.verticalScrollDisabled) ay_.beginDrag(now, e.y);
    }
    emit({"began", false, {}, e.x, e.y, e.xStart, e.yStart, this});
}

void ScrollView::dragTo(const TouchEvent& e) {
    if (e.id != dragTouch_) return;
    if (dragging_) {
        const double now = platform_.runtime->now();
        // An axis that beginDrag left out is not in dragging mode and ignores this.
        ax_.dragTo(now, e.x);
        ay_.dragTo(now, e.y);
        apply();
        updateScrollBar(true);
    }
    emit({"moved", false, {}, e.x, e.y, e.xStart, e.yStart, this});
}

void ScrollView::endDrag(const TouchEvent& e) {
    if (e.id != dragTouch_) return;
    dragTouch_ = -1;
    ScrollAxis::End endX = ScrollAxis::End::None, endY = ScrollAxis::End::None;
    if (dragging_) {
        dragging_ = false;
        const double now = platform_.runtime->now();
        // Released before "ended" is sent, so a scroll the listener starts there replaces the
        // glide instead of being overwritten by it.
        endX = ax_.release(now);
        endY = ay_.release(now);
    }
    emit({"ended", false, {}, e.x, e.y, e.xStart, e.yStart, this});
    // Pulled past an end and let go: report it while the content is still out there.
    emitLimit(endY, true, &e);
    emitLimit(endX, false, &e);
}

void ScrollView::emitLimit(ScrollAxis::End end, bool vertical, const TouchEvent* touch) {
    if (end == ScrollAxis::End::None) return;
    ScrollEvent ev;
    ev.limitReached = true;
    const bool top = end == ScrollAxis::End::Top;
    // Names the way the content was moving, so the top end gives "down".
    ev.direction = vertical ? (top ? "down" : "up") : (top ? "right" : "left");
    if (touch) {
        ev.x = touch->x, ev.y = touch->y, ev.xStart = touch->xStart, ev.yStart = touch->yStart;
    }
    ev.target = this;
    emit(ev);
}

void ScrollView::emit(const ScrollEvent& event) {
    // Checked for each event, since a listener may remove the view on "ended" and the limit events
    // after it must then stay silent.
    if (listener && !isRemoved()) listener(event);
}

void ScrollView::onFrame(double now) {
    if (isRemoved() || (!ax_.isMoving() && !ay_.isMoving())) return;
    // Content may grow or shrink during a glide, so the ends are measured again for each step.
    updateRanges();
    const auto rx = ax_.step(now);
    const auto ry = ay_.step(now);
    apply();
    updateScrollBar(isMoving());
    // Sent after apply(), so the listener finds the content already at the end.
    emitLimit(ry.reached, true, nullptr);
    emitLimit(rx.reached, false, nullptr);
    if (isMoving()) platform_.runtime->requestFrame();
    if (!isMoving() && scrollDone_) {
        // Moved out before the call because done may start another scroll, as the wheel bounce
        // does, and that sets scrollDone_ anew.
        auto done = std::move(scrollDone_);
        scrollDone_ = nullptr;
        done();
    }
}

void ScrollView::apply() {
    content_->setPosition(ax_.position(), ay_.position());
    contentMoved();
}

void ScrollView::updateScrollBar(bool show) {
    if (!scrollBar_) return;
    const double total = contentHeight() + options_.topPadding + options_.bottomPadding;
    if (!show || total <= height()) {
        scrollBar_->setVisible(false);
        return;
    }
    // A view of 480 over a total of 1920 gives a bar of 120 with 360 to travel; halfway down the
    // content it sits at 180. The minimum keeps it visible on very long content.
    const double length = std::max(kScrollBarMinLength, height() * height() / total);
    const double travel = height() - length;
    const double range = ay_.maxPos() - ay_.minPos();
    const double progress = range > 0 ? (ay_.maxPos() - ay_.position()) / range : 0;
    scrollBar_->setHeight(length);
    // Past an end progress leaves 0 to 1; the clamp holds the bar at the edge.
    scrollBar_->setY(std::clamp(progress, 0.0, 1.0) * travel);
    scrollBar_->toFront();
    scrollBar_->setVisible(true);
}

}  // namespace plat

/*
 * Shows numbered pictures one at a time and turns them by swipe or wheel. Each loaded picture sits
 * in a slot group held in slots_ by index, and current_ decides where every slot rests and whether
 * it is visible. A touch drags the current slot and its neighbours, then its end calls next,
 * previous or snapBack; the wheel gathers its steps and calls the same next and previous. Both of
 * these start the slides first, then change current_, then let afterChange drop, load and place
 * the other slots and report through onShow. The farthest slot is loaded by a timer once the slide
 * is over.
 */
#include "toolkit/slide-view.h"

#include <algorithm>
#include <cmath>

#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/touch/touch-event.h"
#include "platform/touch/touch.h"
#include "toolkit/environment.h"
#include "toolkit/placement.h"

namespace vq {

SlideView::SlideView(plat::Display& display, Environment& env, SlideViewOptions options)
    : plat::Group(display),
      env_(env),
      options_(std::move(options)),
      runtime_(*env.platform.runtime) {
    width_ = display.contentWidth();
    const double height = display.contentHeight() - options_.top - options_.bottom;
    // In the group's own coordinates, whose origin lies at options_.top: with 480 units of
    // content, top 50 and bottom 30, the height is 400 and the centre 200.
    centreY_ = height / 2;
    setPosition(0, options_.top);

    plat::DisplayObject* surface = nullptr;
    if (options_.slideBackground) {
        surface = newImageRect(*options_.slideBackground, width_, height);
    } else {
        plat::Rect* black = newRect(0, 0, width_, height);
        black->setFillColor(env_.theme.palette.black);
        surface = black;
    }
    surface->setAnchor(0, 0);
    surface->setPosition(0, 0);
    // The surface behind the slots takes the touches for all of them, so swiping does not depend
    // on what columnRender draws.
    surface->onTouch = [this](const plat::TouchEvent& event) { return touch(event); };
    access().scroll = [this](double dx, double) { return wheel(dx); };

    // With no pictures only the surface is built: no slot is loaded and onShow is not called.
    if (options_.numColumns < 1) return;
    current_ = std::clamp(options_.initialIndex, 1, options_.numColumns);
    // Loading comes first because jumpToImage only places slots that already exist; it also makes
    // the first onShow call.
    for (int i = current_ - kReach; i <= current_ + kReach; ++i) load(i);
    jumpToImage(current_);
}

// The timer's callback captures this, so it must not fire after the view is gone.
SlideView::~SlideView() {
    runtime_.cancel(farLoad_);
}

// With a width of 320, earlier pictures rest at -160, the current one at 160 and later ones at
// 480: each a full width from the centre, just out of sight.
double SlideView::restX(int i) const {
    if (i < current_) return -width_ / 2;
    if (i > current_) return 1.5 * width_;
    return width_ / 2;
}

// Indices out of range or already loaded are ignored, so callers can pass a whole window around
// current_ unchecked. A new slot starts on the right whatever its index; rest puts it on its
// proper side.
void SlideView::load(int i) {
    if (i < 1 || i > options_.numColumns || slots_.count(i)) return;
    plat::Group* slot = newGroup();
    slot->setPosition(1.5 * width_, centreY_);
    slot->setVisible(shown(i));
    if (options_.columnRender) options_.columnRender(*slot, SlideEvent{i});
    slots_[i] = slot;
}

void SlideView::unload(int i) {
    auto it = slots_.find(i);
    if (it == slots_.end()) return;
    it->second->removeSelf();
    slots_.erase(it);
}

bool SlideView::shown(int i) const {
    return std::abs(i - current_) <= 1;
}

// The transitions are cancelled first, or a running slide would go on moving the slot away from
// its place.
void SlideView::rest(int i, plat::Group& slot) {
    env_.platform.transitions->cancelAll(&slot);
    slot.setX(restX(i));
    slot.setVisible(shown(i));
}

void SlideView::slide(int i, double toX) {
    auto it = slots_.find(i);
    if (it == slots_.end()) return;
    lastSlide_ = env_.platform.transitions->to(it->second, {.x = toX},
                                               {.time = kSlideMs, .easing = plat::Easing::OutExpo});
}

void SlideView::jumpToImage(int n) {
    if (n < 1 || n > options_.numColumns) return;
    current_ = n;
    for (auto& [i, slot] : slots_) rest(i, *slot);
    afterChange(0);
}

void SlideView::destroy() {
    destroyed_ = true;
    runtime_.cancel(farLoad_);
}

bool SlideView::touch(const plat::TouchEvent& event) {
    if (destroyed_ || options_.numColumns < 1) return true;
    plat::Touch& touches = *env_.platform.touch;
    switch (event.phase) {
        case plat::TouchPhase::Began:
            touches.setFocus(event.target, event.id);
            startX_ = lastX_ = event.x;
            break;
        // Moves by the difference from the previous event, so the slots keep their spacing while
        // the finger drags them.
        case plat::TouchPhase::Moved: {
            env_.platform.transitions->cancel(lastSlide_);
            const double dx = event.x - lastX_;
            lastX_ = event.x;
            for (int i = current_ - 1; i <= current_ + 1; ++i)
                if (auto it = slots_.find(i); it != slots_.end())
                    it->second->setX(it->second->x() + dx);
            break;
        }
        case plat::TouchPhase::Ended:
        case plat::TouchPhase::Cancelled: {
            // Measured from where the touch began. A drag of -41 goes forward; one of exactly 40
            // either way, or one past the first or last picture, springs back.
            const double drag = event.x - startX_;
            if (drag < -kSwipeUnits && current_ < options_.numColumns)
                next();
            else if (drag > kSwipeUnits && current_ > 1)
                previous();
            else
                snapBack();
            if (event.phase == plat::TouchPhase::Cancelled) snapBack();
            touches.setFocus(nullptr, event.id);
            break;
        }
    }
    return true;
}

bool SlideView::wheel(double dx) {
    // A touchpad sends many small steps: a swipe's worth turns one photo, once a slide ends.
    if (destroyed_ || dx == 0 || std::isnan(dx)) return false;
    const double now = runtime_.now();
    // Steps that arrive during a slide are consumed but not counted, so the tail of one gesture
    // does not turn a second picture.
    if (now - lastTurn_ < kSlideMs) return true;
    // Steps of 15, 15 and 15 reach 45 and turn one picture; the surplus 5 is dropped when wheeled_
    // is cleared. Positive is forward here, the opposite sign to a drag. An infinite step counts
    // as one swipe's worth.
    wheeled_ += std::isinf(dx) ? (dx > 0 ? kSwipeUnits : -kSwipeUnits) : dx;
    if (std::abs(wheeled_) < kSwipeUnits) return true;
    const bool forward = wheeled_ > 0;
    wheeled_ = 0;
    // At either end the step is reported as not handled.
    if (forward ? current_ >= options_.numColumns : current_ <= 1) return false;
    lastTurn_ = now;
    if (forward)
        next();
    else
        previous();
    return true;
}

// Has no range check: touch and wheel make sure a next picture exists. The slides are started
// while current_ still names the outgoing picture.
void SlideView::next() {
    slide(current_, -width_ / 2);
    slide(current_ + 1, width_ / 2);
    ++current_;
    afterChange(+1);
}

void SlideView::previous() {
    slide(current_, 1.5 * width_);
    slide(current_ - 1, width_ / 2);
    --current_;
    afterChange(-1);
}

void SlideView::snapBack() {
    slide(current_, width_ / 2);
    slide(current_ - 1, -width_ / 2);
    slide(current_ + 1, 1.5 * width_);
}

// direction is +1 after next, -1 after previous and 0 after a jump, which loads and unloads
// nothing. Going from 5 to 6 with 3 to 7 loaded drops 3, finds 5 to 7 present and leaves 8 to the
// timer.
void SlideView::afterChange(int direction) {
    if (direction != 0) {
        unload(current_ - (kReach + 1) * direction);
        // The pictures next to the current one are needed for the next drag; the one two
        // steps on comes when the slide is over, so that its decoding does not hold up
        // the slide's frames.
        for (int i = current_ - 1; i <= current_ + 1; ++i) load(i);
        // A quick second swipe replaces the pending load, so a single timer runs, counted from the
        // latest slide.
        runtime_.cancel(farLoad_);
        farLoad_ = runtime_.timerPerformWithDelay(
            kSlideMs, [this](const plat::TimerEvent&) { loadAround(); });
    }
    // The others wait off-screen (also those the finger dragged along); the one that just
    // slid out keeps sliding there.
    for (auto& [i, slot] : slots_)
        if (i != current_ && i != current_ - direction) rest(i, *slot);
    // Called as the slide starts, not when it ends.
    if (options_.onShow) options_.onShow(SlideEvent{current_});
}

void SlideView::loadAround() {
    for (int i = current_ - kReach; i <= current_ + kReach; ++i) {
        // Slots already loaded are left alone, since rest would cut short a slide still running on
        // them.
        if (slots_.count(i)) continue;
        load(i);
        if (auto it = slots_.find(i); it != slots_.end()) rest(i, *it->second);
    }
}

SlideView* newSlideView(Environment& env, SlideViewOptions options) {
    return inParent(env, options.parent).add<SlideView>(env, std::move(options));
}

}  // namespace vq

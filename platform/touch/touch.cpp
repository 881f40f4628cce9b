/*
 * Turns pointer events into calls on display objects' listeners, chosen by hit test, by injectOn's
 * target or by the focus. active_ holds a record per finger from began until ended or cancelled;
 * an event that finds no record is dropped. Listeners may remove objects, move the focus or inject
 * again while they run, so the code calls copies of them, holds objects weakly and looks records
 * up again afterwards. Taps are derived from finished touches, and keys use a separate list.
 */
#include "platform/touch/touch.h"

#include <cmath>

#include "platform/display/display.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {

const char* toString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

const char* toString(KeyPhase phase) {
    return phase == KeyPhase::Down ? "down" : "up";
}

namespace {

bool takesHits(const DisplayObject& o) {
    return o.isHitTestable() || (o.isVisible() && o.alpha() > 0);
}

// Front-to-back walk: objects hit under point p (content units); each hit object is followed
// by its groups up to `root`, skipping ones already listed.
void collect(const Group& g, const Transform& toContent, Point p,
             std::vector<DisplayObject*>& out) {
    // Children are stored back to front, hence the reverse walk. With A behind B in group G and
    // both under p, out becomes B, A, G.
    const auto& kids = g.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        DisplayObject& o = **it;
        if (!takesHits(o)) continue;
        const Transform t = toContent * o.localTransform();
        // An object scaled to zero has no inverse to map the point with, so it and its children
        // are left out.
        if (!t.invertible()) continue;
        const Point local = t.inverse().apply(p);
        // A point outside a group's extent cannot reach any child (the extent is cached).
        if (o.kind() == Kind::Group && !o.localBounds().contains(local)) continue;
        const bool clips = o.kind() == Kind::Container;
        if (clips && !o.hitsLocal(local)) continue;
        const std::size_t before = out.size();
        if (auto* sub = dynamic_cast<const Group*>(&o)) collect(*sub, t, p, out);
        // A child hit reaches this group after it; the group's own box (containers) too.
        if (out.size() > before || o.hitsLocal(local)) out.push_back(&o);
    }
}

}  // namespace

Touch::Touch(Runtime& runtime, Display& display) : runtime_(runtime), display_(display) {}

Touch::~Touch() = default;

std::vector<DisplayObject*> Touch::hitTest(double x, double y) const {
    std::vector<DisplayObject*> out;
    collect(display_.stage(), display_.stage().localTransform(), Point{x, y}, out);
    // The stage hears whatever nothing in front of it took, wherever it lands.
    out.push_back(&display_.stage());
    return out;
}

// Stops with true at the first listener that returns true or leaves the touch with a live focus,
// even if that listener returned false. active_ is searched after each call because the listener
// may have ended the touch.
bool Touch::dispatch(const std::vector<DisplayObject*>& candidates, TouchEvent event) {
    // Listeners may remove objects further down the list; hold them weakly.
    std::vector<WeakRef<DisplayObject>> refs;
    refs.reserve(candidates.size());
    for (auto* c : candidates) refs.emplace_back(c);
    for (auto& ref : refs) {
        DisplayObject* o = ref.get();
        if (!o || !o->onTouch) continue;
        event.target = o;
        auto fn = o->onTouch;  // the listener may replace itself
        if (fn(event)) return true;
        // A listener that took the focus owns the rest of the touch.
        auto a = active_.find(event.id);
        if (a != active_.end() && a->second.focus) return true;
    }
    return false;
}

// Only began uses obj: it waits in pendingTarget_ until inject moves it into the touch's record,
// where later phases find it by id.
bool Touch::injectOn(DisplayObject& obj, TouchPhase phase, double x, double y, int id) {
    if (phase == TouchPhase::Began) {
        if (obj.isRemoved()) return false;
        pendingTarget_ = WeakRef<DisplayObject>(&obj);
    }
    return inject(phase, x, y, id);
}

namespace {

bool within(const DisplayObject& inner, const DisplayObject& outer) {
    for (const DisplayObject* o = &inner; o; o = o->parent())
        if (o == &outer) return true;
    return false;
}

}  // namespace

std::vector<DisplayObject*> Touch::reached(double x, double y, const Active& a) const {
    std::vector<DisplayObject*> hits = hitTest(x, y);
    if (!a.targeted) return hits;
    DisplayObject* target = a.target.get();
    // A target that is gone reaches nothing, rather than whatever now lies under the finger.
    if (!target) return {};
    std::erase_if(hits,
                  [&](DisplayObject* o) { return !within(*o, *target) && !within(*target, *o); });
    // hitTest ends with the stage, which encloses the target, so one remaining entry means the
    // point missed a target below the stage.
    if (hits.size() <= 1) {
        // Off the screen or clipped away there: the target and its groups.
        hits.clear();
        for (DisplayObject* o = target; o; o = o->parent()) hits.push_back(o);
    }
    return hits;
}

bool Touch::inject(TouchPhase phase, double x, double y, int id) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        log("touch: non-finite point dropped");
        return false;
    }
    // What a touch starts (a drag, a fling, a tween) shows from the next frame.
    runtime_.requestFrame();
    if (phase == TouchPhase::Began) {
        if (active_.count(id)) {
            // A lost "ended": close the old touch before starting over.
            inject(TouchPhase::Cancelled, x, y, id);
        }
        Active a;
        a.xStart = x;
        a.yStart = y;
        // Remembered for the whole touch: a finger that went down during a block stays dropped
        // even if the block ends before it lifts.
        a.ignored = isBlocked();
        a.targeted = static_cast<bool>(pendingTarget_);
        a.target = pendingTarget_;
        pendingTarget_ = {};
        active_[id] = a;
    }
    auto it = active_.find(id);
    if (it == active_.end()) return false;  // no "began" seen (or dropped)
    const bool last = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (it->second.ignored || isBlocked()) {
        if (last) active_.erase(id);
        return false;
    }

    TouchEvent event;
    event.phase = phase;
    event.x = x;
    event.y = y;
    event.xStart = it->second.xStart;
    event.yStart = it->second.yStart;
    event.id = id;
    event.time = runtime_.now();

    // Restored afterwards because a listener may inject another touch; setFocus and takeFocus
    // without an id read this value.
    const int outer = dispatching_;
    dispatching_ = id;
    bool handled = false;
    if (DisplayObject* f = it->second.focus.get()) {
        handled = dispatch({f}, event);
    } else if (it->second.focusHeld) {
        // The holder was removed: the rest of its touch goes nowhere.
    } else {
        handled = dispatch(reached(x, y, it->second), event);
    }
    dispatching_ = outer;

    if (last) {
        // Searched afresh: a listener may have ended this touch itself, and then no tap follows.
        auto done = active_.find(id);
        // Only the end point is compared with the start: from (100, 100) to (106, 108) is 10 units
        // and a tap, to (107, 108) about 10.6 and none. Wandering off and coming back still taps.
        const bool tap = phase == TouchPhase::Ended && done != active_.end() &&
                         !done->second.takenOver &&
                         std::hypot(x - event.xStart, y - event.yStart) <= kTapSlop;
        Active ended;
        if (done != active_.end()) {
            // The record goes before tap listeners run, so they find the touch up; the copy keeps
            // the target for reached().
            ended = done->second;
            active_.erase(done);
        }
        // sendTap stands first so that an ended event already handled does not suppress the tap.
        if (tap) handled = sendTap(x, y, ended) || handled;
    }
    return handled;
}

bool Touch::sendTap(double x, double y, const Active& a) {
    const double now = runtime_.now();
    const bool again = now - lastTapTime_ <= kDoubleTapMs &&
                       std::hypot(x - lastTapX_, y - lastTapY_) <= kDoubleTapSlop;
    // Each tap is measured from the previous one, not the first: taps on one spot at 1000, 1250
    // and 1500 ms count 1, 2, 3, and one at 1900 starts again at 1. Taps nobody takes count too.
    lastTapCount_ = again ? lastTapCount_ + 1 : 1;
    lastTapTime_ = now;
    lastTapX_ = x;
    lastTapY_ = y;

    TapEvent event{lastTapCount_, x, y, now, nullptr};
    std::vector<WeakRef<DisplayObject>> refs;
    for (auto* c : reached(x, y, a)) refs.emplace_back(c);
    for (auto& ref : refs) {
        DisplayObject* o = ref.get();
        if (!o || !o->onTap) continue;
        event.target = o;
        auto fn = o->onTap;
        if (fn(event)) return true;
    }
    return false;
}

void Touch::setFocus(DisplayObject* obj) {
    setFocus(obj, dispatching_ >= 0 ? dispatching_ : 0);
}

void Touch::setFocus(DisplayObject* obj, int id) {
    auto it = active_.find(id);
    if (it == active_.end()) {
        if (obj) log("touch: focus asked for touch ", id, " that is not down; ignored");
        return;
    }
    hold(it->second, obj);
}

// A removed holder and no holder both leave focus empty; focusHeld tells them apart, so inject
// silences the first case and goes back to hit testing in the second.
void Touch::hold(Active& a, DisplayObject* obj) {
    const bool live = obj && !obj->isRemoved();
    a.focus = live ? WeakRef<DisplayObject>(obj) : WeakRef<DisplayObject>();
    a.focusHeld = live;
}

void Touch::takeFocus(DisplayObject* obj) {
    takeFocus(obj, dispatching_ >= 0 ? dispatching_ : 0);
}

void Touch::takeFocus(DisplayObject* obj, int id) {
    auto it = active_.find(id);
    if (it == active_.end()) {
        log("touch: hand-over asked for touch ", id, " that is not down; ignored");
        return;
    }
    DisplayObject* old = it->second.focus.get();
    // The new holder is in place before the old one hears cancelled, so an old holder that checks
    // focus(), as Button does, will not release the touch from its successor.
    hold(it->second, obj);
    it->second.takenOver = true;
    if (old && old != obj && old->onTouch) {
        TouchEvent event;
        event.phase = TouchPhase::Cancelled;
        event.xStart = it->second.xStart;
        event.yStart = it->second.yStart;
        event.x = event.xStart;
        event.y = event.yStart;
        event.id = id;
        event.time = runtime_.now();
        event.target = old;
        auto fn = old->onTouch;
        fn(event);
    }
}

DisplayObject* Touch::focus(int id) const {
    auto it = active_.find(id);
    return it == active_.end() ? nullptr : it->second.focus.get();
}

void Touch::block() {
    // Only the outermost block cancels. blocks_ is already raised by then, so a touch begun by a
    // cancelled listener is ignored as well.
    if (blocks_++ == 0) cancelHeld();
}

void Touch::unblock() {
    if (blocks_ > 0) --blocks_;
}

void Touch::cancelHeld() {
    // Every touch in progress ends now for its holder; the finger's later events are dropped.
    for (auto& [id, a] : active_) {
        a.ignored = true;
        DisplayObject* f = a.focus.get();
        // Released before the listener runs, so focus() returns null inside it. A touch without a
        // holder gets no cancelled event and just goes silent.
        hold(a, nullptr);
        if (!f || !f->onTouch) continue;
        TouchEvent event;
        event.phase = TouchPhase::Cancelled;
        event.x = event.xStart = a.xStart;
        event.y = event.yStart = a.yStart;
        event.id = id;
        event.time = runtime_.now();
        event.target = f;
        auto fn = f->onTouch;
        fn(event);
    }
}

Touch::KeyListenerId Touch::addKeyListener(std::function<bool(const KeyEvent&)> fn) {
    // Ids only grow and the map sorts by them, which gives the order of registration.
    const KeyListenerId id = nextKeyId_++;
    keyListeners_.emplace(id, std::move(fn));
    return id;
}

void Touch::removeKeyListener(KeyListenerId id) {
    keyListeners_.erase(id);
}

bool Touch::injectKey(const std::string& keyName, KeyPhase phase) {
    runtime_.requestFrame();
    const KeyEvent event{keyName, phase};
    // Listeners may change the map while it is being worked through: one removed by an earlier
    // listener is skipped, and one added meanwhile waits for the next key.
    std::vector<KeyListenerId> ids;
    for (const auto& [id, fn] : keyListeners_) ids.push_back(id);
    for (auto id : ids) {
        auto it = keyListeners_.find(id);
        if (it == keyListeners_.end()) continue;
        auto fn = it->second;
        if (fn && fn(event)) return true;
    }
    return false;
}

}  // namespace plat

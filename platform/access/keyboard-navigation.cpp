#include "platform/access/keyboard-navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/access/access-tree.h"
#include "platform/access/scrolling.h"
#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "platform/scene/scene-manager.h"
#include "platform/touch/touch.h"

namespace plat {

namespace {

constexpr Color kRingColor{1.0, 0.76, 0.0, 1};  // amber: seen on the dark and the light screens
constexpr double kInf = std::numeric_limits<double>::infinity();

// The part of the screen obj belongs to: a scene's view, an overlay, a panel, the menu.
Group* layerOf(DisplayObject& obj) {
    Display& d = obj.display();
    DisplayObject* o = &obj;
    while (o->parent() && o->parent() != &d.stage() && o->parent() != &d.sceneLayer())
        o = o->parent();
    return o == &obj ? obj.parent() : dynamic_cast<Group*>(o);
}

// Shown, or (a menu row drawn only while selected) taking touches where it lies.
bool shown(const DisplayObject& obj) {
    if (!obj.isHitTestable() && (!obj.isVisible() || obj.alpha() <= 0)) return false;
    for (const DisplayObject* o = obj.parent(); o; o = o->parent())
        if (!o->isVisible() || o->alpha() <= 0) return false;
    return obj.isOnStage();
}

// The ring is only drawn: it never stands in a finger's way.
class FocusRing : public Rect {
public:
    explicit FocusRing(Display& display) : Rect(display, 1, 1, 3) {}
    bool hitsLocal(Point) const override { return false; }
};

}  // namespace

KeyboardNavigation::KeyboardNavigation(Platform& platform) : platform_(platform) {}

KeyboardNavigation::~KeyboardNavigation() {
    if (frames_ && platform_.runtime) platform_.runtime->removeFrameListener(frames_);
    if (Rect* r = ring_.get()) r->removeSelf();
}

bool KeyboardNavigation::isNavigationKey(std::string_view name) {
    for (std::string_view k : {"Tab", "Shift+Tab", "Enter", "Space", "Up", "Down", "Left", "Right",
                               "PageUp", "PageDown", "Home", "End"})
        if (name == k) return true;
    return false;
}

const Rect* KeyboardNavigation::ring() const {
    const Rect* r = ring_.get();
    return r && r->isVisible() ? r : nullptr;
}

std::uint64_t KeyboardNavigation::focusedId() const {
    const DisplayObject* f = focused_.get();
    return f ? f->id() : 0;
}

bool KeyboardNavigation::key(std::string_view name) {
    if (!frames_ && isNavigationKey(name)) {
        // From the first key on, the ring follows what it marks.
        frames_ = platform_.runtime->addFrameListener(
            [this](const FrameEvent& f) { follow(f.time); }, Runtime::FrameDemand::OnRequest);
    }
    platform_.runtime->requestFrame();
    if (name == "Tab" || name == "Shift+Tab") {
        move(name == "Tab" ? 1 : -1);
        return true;
    }
    if (name == "Enter" || name == "Space") {
        DisplayObject* f = focused_.get();
        if (!f || !ring_ || !shown(*f)) return false;
        pressObject(platform_, *f);
        return true;
    }
    return scroll(name);
}

void KeyboardNavigation::move(int step) {
    if (platform_.scenes && platform_.scenes->isTransitioning()) return;
    const AccessNode tree = readAccessTree(platform_, focusedId());
    const auto order = pressableNodes(tree);
    nothingToFocus_ = order.empty();
    if (order.empty()) {
        showRing(false);
        return;
    }
    const auto at =
        std::find_if(order.begin(), order.end(), [&](const AccessNode* n) { return n->focused; });
    if (at != order.end()) {
        const long n = long(order.size());
        const long i = ((at - order.begin()) + step + n) % n;
        focus(order[std::size_t(i)]->object.get());
        return;
    }
    // The focus is not on top any more (a panel, another screen): back to the control that
    // opened what is closing, else the first (or, going back, the last) control.
    while (!openers_.empty()) {
        DisplayObject* o = openers_.back().get();
        openers_.pop_back();
        for (const AccessNode* n : order)
            if (o && n->id == o->id()) return focus(o);
    }
    constexpr std::size_t kMaxOpeners = 8;
    if (DisplayObject* f = focused_.get(); f && shown(*f) && openers_.size() < kMaxOpeners)
        openers_.emplace_back(f);
    focus((step > 0 ? order.front() : order.back())->object.get());
}

void KeyboardNavigation::focus(DisplayObject* obj) {
    if (!obj) return;
    focused_ = WeakRef<DisplayObject>(obj);
    keepInView(*obj);
    showRing(true);
    follow(platform_.runtime->now());
    if (onFocusChanged) onFocusChanged();
}

void KeyboardNavigation::keepInView(DisplayObject& obj) {
    const Bounds b = obj.contentBounds();
    for (DisplayObject* p = obj.parent(); p; p = p->parent()) {
        const Accessible* a = p->accessible();
        if (!a || !a->scroll) continue;
        const Bounds view = p->contentBounds();
        constexpr double kMargin = 8;
        double dy = 0;
        if (b.height() > view.height() || b.yMin < view.yMin)
            dy = b.yMin - view.yMin - kMargin;
        else if (b.yMax > view.yMax)
            dy = b.yMax - view.yMax + kMargin;
        if (dy != 0) {
            auto scroll = a->scroll;
            scroll(0, dy);
        }
        return;
    }
}

bool KeyboardNavigation::scroll(std::string_view name) {
    if (platform_.touch && platform_.touch->isBlocked()) return false;
    // The list the focus is in, else the one in the middle of the screen.
    DisplayObject* target = nullptr;
    if (DisplayObject* f = focused_.get(); f && ring_ && shown(*f))
        for (DisplayObject* p = f->parent(); p && !target; p = p->parent())
            if (p->accessible() && p->accessible()->scroll) target = p;
    if (!target)
        target = scrollableAt(platform_, platform_.display->contentWidth() / 2,
                              platform_.display->contentHeight() / 2);
    if (!target) return false;
    const Bounds view = target->contentBounds();
    double dx = 0, dy = 0;
    if (name == "Up")
        dy = -kLineStep;
    else if (name == "Down")
        dy = kLineStep;
    else if (name == "PageUp")
        dy = -view.height() * kPageShare;
    else if (name == "PageDown")
        dy = view.height() * kPageShare;
    else if (name == "Home")
        dy = -kInf;
    else if (name == "End")
        dy = kInf;
    else if (name == "Left")
        dx = -view.width();
    else if (name == "Right")
        dx = view.width();
    else
        return false;
    auto scrollBy = target->accessible()->scroll;  // it may replace itself
    scrollBy(dx, dy);
    return true;
}

void KeyboardNavigation::showRing(bool on) {
    Rect* ring = ring_.get();
    if (!on) {
        if (ring) ring->setVisible(false);
        return;
    }
    DisplayObject* f = focused_.get();
    Group* layer = f ? layerOf(*f) : nullptr;
    if (!layer) return;
    if (!ring || ring->parent() != layer) {
        if (ring) ring->removeSelf();
        ring = layer->adopt(std::make_unique<FocusRing>(layer->display()));
        ring->name = "focus-ring";
        ring->setAnchor(0, 0);
        ring->setFillColor(Color{0, 0, 0, 0});
        ring->setStrokeColor(kRingColor);
        ring->setStrokeWidth(kRingWidth);
        ring_ = WeakRef<Rect>(ring);
    }
    ring->setVisible(true);
}

void KeyboardNavigation::follow(double now) {
    if (!frames_) return;
    DisplayObject* f = focused_.get();
    Rect* ring = ring_.get();
    // Lost (its screen, panel or row went): at once, unless nothing could be focused.
    const bool lost = !f || !shown(*f);
    if ((lost && !nothingToFocus_) || now - lastCheck_ >= kRecheckMs) {
        lastCheck_ = now;
        recheck();
        f = focused_.get();
        ring = ring_.get();
    }
    if (!ring || !ring->isVisible() || !f) return;
    // Where it is now, in the coordinates of the layer the ring is drawn in.
    const Bounds b = f->contentBounds();
    const Group* layer = ring->parent();
    const Point a = layer->contentToLocal({b.xMin - kRingOutset, b.yMin - kRingOutset});
    const Point z = layer->contentToLocal({b.xMax + kRingOutset, b.yMax + kRingOutset});
    ring->setPosition(std::min(a.x, z.x), std::min(a.y, z.y));
    ring->setSize(std::fabs(z.x - a.x), std::fabs(z.y - a.y));
    if (layer->child(layer->numChildren() - 1) != ring) ring->toFront();
}

void KeyboardNavigation::recheck() {
    if (platform_.scenes && platform_.scenes->isTransitioning()) {
        // A screen on its way: no ring until it has come.
        if (Rect* ring = ring_.get()) ring->setVisible(false);
        platform_.runtime->requestFrame();
        return;
    }
    const AccessNode tree = readAccessTree(platform_, focusedId());
    for (const AccessNode* n : pressableNodes(tree))
        if (n->focused) return showRing(true);
    // Gone or covered: the first control of what is on top now (or the opener, back).
    move(1);
}

}  // namespace plat

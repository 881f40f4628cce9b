/*
 * Keeps the state of one display-tree node and turns a change to it into cleared parent bounds
 * and, when it matters on screen, a redraw. Position, scale and rotation setters store through
 * assign() and go on to changed() only if the value differed. Geometry is worked out on demand by
 * walking the parent links, so it follows an ancestor's move. Removal has a fixed order: the
 * parent releases ownership, detachTree() marks the subtree and tells the display, then bury()
 * takes the object to be freed later.
 */
#include "platform/display/display-object.h"

#include <algorithm>
#include <cmath>

#include "platform/display/display.h"
#include "platform/display/group.h"
#include "platform/runtime/log.h"

namespace plat {

const char* toString(Kind kind) {
    switch (kind) {
        case Kind::Group:
            return "group";
        case Kind::Container:
            return "container";
        case Kind::Rect:
            return "rect";
        case Kind::Circle:
            return "circle";
        case Kind::Line:
            return "line";
        case Kind::Polygon:
            return "polygon";
        case Kind::Image:
            return "image";
        case Kind::Text:
            return "text";
    }
    return "?";
}

const char* toString(Directory dir) {
    switch (dir) {
        case Directory::Resource:
            return "resource";
        case Directory::Temporary:
            return "temporary";
        case Directory::Documents:
            return "documents";
    }
    return "?";
}

DisplayObject::DisplayObject(Display& display, Kind kind)
    : display_(&display),
      kind_(kind),
      id_(display.nextObjectId()),
      life_(std::make_shared<LifeToken>(LifeToken{this})) {}

// Holders of the token can outlive the object, so it is cleared here too, for objects destroyed
// without passing through detachTree().
DisplayObject::~DisplayObject() {
    life_->object = nullptr;
}

Accessible& DisplayObject::access() {
    if (!access_) access_ = std::make_unique<Accessible>();
    return *access_;
}

// Skips the visibility test, for callers that sampled it before a change that may have hidden the
// object.
void DisplayObject::markChanged() {
    if (parent_) parent_->invalidateBounds();
    display_->markChanged();
}

void DisplayObject::changed() {
    if (parent_) parent_->invalidateBounds();
    // wasDrawn() catches an object that just moved off the screen and must be erased;
    // showsOnScreen() catches one that just came into view.
    if (wasDrawn() || showsOnScreen()) display_->markChanged();
}

bool DisplayObject::showsOnScreen() const {
    if (!canBeSeen()) return false;
    const Bounds b = contentBounds();
    const double w = display_->contentWidth(), h = display_->contentHeight();
    constexpr double kPad = 8;  // strokes and antialiasing reach past the bounds
    // On a display 320 units wide, bounds starting at x = 327 still count as showing and bounds
    // starting at 329 do not.
    return !(b.xMax < -kPad || b.yMax < -kPad || b.xMin > w + kPad || b.yMin > h + kPad);
}

bool DisplayObject::canBeSeen() const {
    if (removed_) return false;
    const DisplayObject* top = this;
    for (const DisplayObject* o = this; o; o = o->parent_) {
        if (!o->visible_ || o->alpha_ <= 0) return false;
        top = o;
    }
    return top == &display_->stage();
}

void DisplayObject::noteDrawn() const {
    drawnIn_ = display_->drawnFrame();
}

bool DisplayObject::wasDrawn() const {
    // Zero means never drawn; without that test a new object would match the display's frame
    // counter, which also starts at 0.
    return drawnIn_ != 0 && drawnIn_ == display_->drawnFrame();
}

void DisplayObject::contentChanged() {
    ++contentVersion_;
    changed();
}

bool DisplayObject::assign(double& field, double v) {
    if (!std::isfinite(v) || v == field) return false;
    field = v;
    return true;
}

void DisplayObject::setX(double v) {
    if (assign(x_, v)) changed();
}
void DisplayObject::setY(double v) {
    if (assign(y_, v)) changed();
}
void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}
void DisplayObject::setAnchor(double ax, double ay) {
    const bool moved = assign(anchorX_, ax);
    // assign() stands first in the condition so that y is stored even when x has moved; swapped,
    // || would skip it. One changed() covers both.
    if (assign(anchorY_, ay) || moved) changed();
}
void DisplayObject::setXScale(double v) {
    if (assign(xScale_, v)) changed();
}
void DisplayObject::setYScale(double v) {
    if (assign(yScale_, v)) changed();
}
void DisplayObject::setScale(double xs, double ys) {
    setXScale(xs);
    setYScale(ys);
}
void DisplayObject::setRotation(double degrees) {
    if (assign(rotation_, degrees)) changed();
}
void DisplayObject::setAlpha(double v) {
    // Sampled before the write: going from 0.5 to 0 makes showsOnScreen() false, and changed()
    // would then miss an object not yet drawn.
    const bool seen = wasDrawn() || showsOnScreen();
    if (!std::isfinite(v) || !assign(alpha_, std::clamp(v, 0.0, 1.0))) return;
    if (seen)
        markChanged();
    else
        changed();
}
void DisplayObject::setVisible(bool v) {
    if (v == visible_) return;
    const bool seen = wasDrawn() || showsOnScreen();
    visible_ = v;
    // Hiding what could be seen changes the screen even before it was ever drawn.
    if (seen)
        markChanged();
    else
        changed();
}
void DisplayObject::setHitTestable(bool v) {
    hitTestable_ = v;
}

void DisplayObject::setWidth(double w) {
    if (assign(width_, std::max(0.0, w))) contentChanged();
}
void DisplayObject::setHeight(double h) {
    if (assign(height_, std::max(0.0, h))) contentChanged();
}
void DisplayObject::setSize(double w, double h) {
    setWidth(w);
    setHeight(h);
}

double DisplayObject::get(Property p) const {
    switch (p) {
        case Property::X:
            return x_;
        case Property::Y:
            return y_;
        case Property::Width:
            return width();
        case Property::Height:
            return height();
        case Property::XScale:
            return xScale_;
        case Property::YScale:
            return yScale_;
        case Property::Alpha:
            return alpha_;
        case Property::Rotation:
            return rotation_;
    }
    return 0;
}

// Goes through the setters so that an animated value gets the same clamping, overrides and change
// marking as a direct call.
void DisplayObject::set(Property p, double v) {
    switch (p) {
        case Property::X:
            setX(v);
            break;
        case Property::Y:
            setY(v);
            break;
        case Property::Width:
            setWidth(v);
            break;
        case Property::Height:
            setHeight(v);
            break;
        case Property::XScale:
            setXScale(v);
            break;
        case Property::YScale:
            setYScale(v);
            break;
        case Property::Alpha:
            setAlpha(v);
            break;
        case Property::Rotation:
            setRotation(v);
            break;
    }
}

Transform DisplayObject::localTransform() const {
    return Transform::make(x_, y_, xScale_, yScale_, rotation_);
}

Transform DisplayObject::contentTransform() const {
    Transform t = localTransform();
    // Each parent is multiplied on the left, so the innermost transform applies first. An object
    // at x = 10, y = 0 in an unrotated top-level group at x = 100 with scale 2 has its origin at x
    // = 100 + 2 * 10 = 120.
    for (const Group* p = parent_; p; p = p->parent_) t = p->localTransform() * t;
    return t;
}

Point DisplayObject::contentToLocal(Point p) const {
    return contentTransform().inverse().apply(p);
}

Bounds DisplayObject::localBounds() const {
    const double w = width(), h = height();
    // With width 100, anchor 0.5 spans -50..50 and anchor 0 spans 0..100, so the anchor point sits
    // at (0, 0) in own coordinates.
    const double x0 = -anchorX_ * w, y0 = -anchorY_ * h;
    return Bounds::of(x0, y0, x0 + w, y0 + h);
}

Bounds DisplayObject::contentBounds() const {
    const Transform t = contentTransform();
    const Bounds local = localBounds();
    if (!local.empty()) return t.apply(local);
    // Nothing drawn (an empty group): a point at the object's origin, never infinities.
    const Point o = t.apply(Point{0, 0});
    return Bounds::of(o.x, o.y, o.x, o.y);
}

void DisplayObject::toFront() {
    if (!parent_) return;
    auto& kids = parent_->children_;
    auto it = std::find_if(kids.begin(), kids.end(), [this](auto& c) { return c.get() == this; });
    if (it == kids.end() || it + 1 == kids.end()) return;
    // Moves one element and keeps the order of the others: B in A B C D gives A C D B.
    std::rotate(it, it + 1, kids.end());
    changed();
}

void DisplayObject::toBack() {
    if (!parent_) return;
    auto& kids = parent_->children_;
    auto it = std::find_if(kids.begin(), kids.end(), [this](auto& c) { return c.get() == this; });
    if (it == kids.end() || it == kids.begin()) return;
    std::rotate(kids.begin(), it, it + 1);
    changed();
}

bool DisplayObject::isOnStage() const {
    if (removed_) return false;
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    return top == &display_->stage();
}

void DisplayObject::removeSelf() {
    if (removed_) {
        log("display: ", toString(kind_), " #", id_, " removed twice; ignored");
        return;
    }
    if (!parent_) {
        log("display: removeSelf on ", toString(kind_), " #", id_, " without a parent; ignored");
        return;
    }
    // The local unique_ptr keeps this object alive while detachTree() runs on it. release() has
    // already cleared parent_, so removal listeners see the subtree's top without a parent.
    std::unique_ptr<DisplayObject> owned = parent_->release(this);
    detachTree();
    display_->bury(std::move(owned));
}

// The flag and the token are set before objectRemoved(), so listeners already find the object
// removed and its WeakRefs null. Children report before their group.
void DisplayObject::detachTree() {
    removed_ = true;
    life_->object = nullptr;
    if (auto* g = dynamic_cast<Group*>(this)) {
        for (auto& c : g->children_) c->detachTree();
    }
    display_->objectRemoved(*this);
}

}  // namespace plat

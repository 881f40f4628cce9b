/*
 * Owns child nodes in drawing order and moves that ownership between groups. insert() checks a
 * request, then release() takes the unique_ptr from the old parent and place() puts it into the
 * new one; adoptObject() feeds place() with an object that has no parent yet. Both steps clear the
 * cached bounds up the tree, and localBounds() rebuilds them when next asked. The factories create
 * a child through add() and set its position where one is given.
 */
#include "platform/display/group.h"

#include <algorithm>
#include <iterator>

#include "platform/display/display.h"
#include "platform/runtime/log.h"

namespace plat {

Group::Group(Display& display) : DisplayObject(display, Kind::Group) {}
Group::Group(Display& display, Kind kind) : DisplayObject(display, kind) {}

DisplayObject* Group::child(std::size_t i) const {
    return i < children_.size() ? children_[i].get() : nullptr;
}

DisplayObject* Group::insert(DisplayObject* obj) {
    // The size counts obj itself when it is already a child here; place() clamps the index, so it
    // still ends up last.
    return insert(children_.size(), obj);
}

DisplayObject* Group::insert(std::size_t index, DisplayObject* obj) {
    if (!obj || obj->isRemoved() || isRemoved()) {
        log("display: insert of a missing or removed object refused");
        return nullptr;
    }
    // Starts at this group, so inserting a group into itself is refused too. In a cycle of owners,
    // walks up the parents would not end.
    for (const DisplayObject* p = this; p; p = p->parent()) {
        if (p == obj) {
            log("display: insert of #", obj->id(), " into its own subtree refused");
            return nullptr;
        }
    }
    if (&obj->display() != &display()) {
        log("display: insert of #", obj->id(), " from another display refused");
        return nullptr;
    }
    // Ownership is handed over by the parent's release(), so an object without a parent cannot be
    // moved; adoptObject() is its way in.
    if (!obj->parent()) {
        log("display: insert of the unowned #", obj->id(), " refused");
        return nullptr;
    }
    Group* old = obj->parent();
    if (old == this) {
        // Same parent: only the order changes; the index counts without the object.
        auto owned = release(obj);
        // In A B C, moving A to index 2 first leaves B C, then gives B C A.
        place(std::move(owned), index);
    } else {
        place(old->release(obj), index);
    }
    return obj;
}

// A refused object is destroyed, since the parameter owns it.
void Group::adoptObject(std::unique_ptr<DisplayObject> obj) {
    if (!obj) return;
    if (&obj->display() != &display() || obj->parent()) {
        log("display: adopt of a foreign or owned object refused");
        return;
    }
    place(std::move(obj), children_.size());
}

std::unique_ptr<DisplayObject> Group::release(DisplayObject* obj) {
    // From the end: what moves or goes is most often what was added last.
    auto found = std::find_if(children_.rbegin(), children_.rend(),
                              [obj](const auto& c) { return c.get() == obj; });
    if (found == children_.rend()) return nullptr;
    // base() points one past the element a reverse iterator names, hence the step back.
    auto it = std::prev(found.base());
    std::unique_ptr<DisplayObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    invalidateBounds();
    // The spot where the object was last drawn has to be repainted, though it is no longer in the
    // tree.
    if (owned->wasDrawn()) display().markChanged();
    return owned;
}

void Group::place(std::unique_ptr<DisplayObject> obj, std::size_t index) {
    // Must come before showsOnScreen() below, which walks the parents up to the stage.
    obj->parent_ = this;
    index = std::min(index, children_.size());
    DisplayObject& placed = *obj;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(obj));
    invalidateBounds();
    // Whether the child shows, not the whole group: measuring the group on every insert
    // made building a group of many children cost the square of their number.
    if (placed.showsOnScreen()) display().markChanged();
}

Bounds Group::localBounds() const {
    if (boundsValid_) return bounds_;
    Bounds b;
    for (const auto& c : children_) b.add(c->localTransform().apply(c->localBounds()));
    bounds_ = b;
    boundsValid_ = true;
    return b;
}

void Group::invalidateBounds() {
    // A valid group's descendants are all valid, so the walk stops at the first invalid one.
    for (Group* g = this; g && g->boundsValid_; g = g->parent()) g->boundsValid_ = false;
}

Group* Group::newGroup() {
    return add<Group>();
}

Container* Group::newContainer(double w, double h) {
    return add<Container>(w, h);
}

Rect* Group::newRect(double x, double y, double w, double h) {
    return newRoundedRect(x, y, w, h, 0);
}

Rect* Group::newRoundedRect(double x, double y, double w, double h, double cornerRadius) {
    Rect* r = add<Rect>(w, h, cornerRadius);
    r->setPosition(x, y);
    return r;
}

Circle* Group::newCircle(double x, double y, double radius) {
    Circle* c = add<Circle>(radius);
    c->setPosition(x, y);
    return c;
}

Line* Group::newLine(double x1, double y1, double x2, double y2) {
    return add<Line>(Point{x1, y1}, Point{x2, y2});
}

Polygon* Group::newPolygon(double x, double y, const std::vector<Point>& vertices) {
    Polygon* p = add<Polygon>(vertices);
    p->setPosition(x, y);
    return p;
}

Image* Group::newImage(const std::string& file, Directory dir) {
    double factor = 1;
    const std::string chosen = display().resolveImage(dir, file, &factor);
    double w = 0, h = 0;
    if (!chosen.empty()) {
        if (auto size = display().images().probe(dir, chosen)) {
            // A probed width of 200 at factor 2 gives 100 units; when no file is found the image
            // is made 0 x 0.
            w = size->width / factor;
            h = size->height / factor;
        }
    }
    return add<Image>(file, dir, w, h);
}

Image* Group::newImageRect(const std::string& file, Directory dir, double w, double h) {
    return add<Image>(file, dir, w, h);
}

Text* Group::newText(const TextOptions& options) {
    return add<Text>(options);
}

}  // namespace plat

/*
 * Walks the display tree to answer what a person could see and touch at this moment. The searches
 * and the signature drop a hidden or fully transparent object together with everything under it. A
 * finder filters by text or name first, then asks isVisible, which looks at what Touch hits at the
 * object's centre, and finally sorts the survivors into reading order. The signature folds what is
 * on screen into one number, so two moments can be compared without keeping either. Nothing here
 * changes the tree.
 */
#include "platform/script/visible-text.h"

#include <algorithm>
#include <cstring>

#include "platform/display/display.h"
#include "platform/display/reading-order.h"
#include "platform/touch/touch.h"

namespace plat {

namespace {

// Climbs to the root because a hidden group hides its children without changing their own flags.
// The stage test at the end is still needed: a detached object can have nothing but visible groups
// above it.
bool isShown(const DisplayObject& obj) {
    for (const DisplayObject* o = &obj; o; o = o->parent())
        if (!o->isVisible() || o->alpha() <= 0) return false;
    return obj.isOnStage();
}

// Shown objects under obj that `want` accepts, in drawing order.
void collect(const DisplayObject& obj, const std::function<bool(const DisplayObject&)>& want,
             std::vector<DisplayObject*>& out) {
    // Tests obj and what lies below it, not the groups above the starting root.
    if (!obj.isVisible() || obj.alpha() <= 0) return;
    // The parent goes in before its children, which is what makes the result follow drawing order.
    if (want(obj)) out.push_back(const_cast<DisplayObject*>(&obj));
    if (obj.kind() == Kind::Group || obj.kind() == Kind::Container)
        for (const auto& child : static_cast<const Group&>(obj).children())
            collect(*child, want, out);
}

void countNamedUnder(const DisplayObject& obj, const std::string& name, int& n) {
    // The starting object counts too, and hidden branches are not skipped.
    n += obj.name == name;
    if (obj.kind() == Kind::Group || obj.kind() == Kind::Container)
        for (const auto& child : static_cast<const Group&>(obj).children())
            countNamedUnder(*child, name, n);
}

// The part of the screen obj belongs to: a scene's view or an overlay (children of the
// scene layer), or a layer above every scene (the side menu, a status-bar strip).
const DisplayObject* layerOf(const DisplayObject& obj) {
    Display& d = obj.display();
    const DisplayObject* o = &obj;
    // Stops one step below the stage or the scene layer: for a label in a row in a scene's view,
    // the climb ends at the view.
    while (o->parent() && o->parent() != &d.stage() && o->parent() != &d.sceneLayer())
        o = o->parent();
    return o;
}

bool isAncestor(const DisplayObject& group, const DisplayObject& obj) {
    for (const DisplayObject* p = obj.parent(); p; p = p->parent())
        if (p == &group) return true;
    return false;
}

bool spansScreen(const DisplayObject& obj) {
    const Display& d = obj.display();
    // Touching the edges is enough: on a 320 by 480 screen, bounds from 0,0 to 320,480 span it,
    // but bounds starting at x = 1 do not.
    const Bounds b = obj.contentBounds();
    return b.xMin <= 0 && b.yMin <= 0 && b.xMax >= d.contentWidth() && b.yMax >= d.contentHeight();
}

Point centre(const Bounds& b) {
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// FNV-1a over the words of what is shown.
struct Signature {
    std::uint64_t value = 1469598103934665603ull;
    void mix(std::uint64_t word) {
        // Multiplying after each xor makes the result depend on the order of the words; the
        // unsigned overflow wraps by definition.
        value ^= word;
        value *= 1099511628211ull;
    }
    void mix(double d) {
        std::uint64_t word = 0;
        // Takes the bits of the double as they are, so even a tiny move or fade gives another
        // word.
        std::memcpy(&word, &d, sizeof word);
        mix(word);
    }
};

void sign(const DisplayObject& obj, const Bounds& screen, Signature& s) {
    if (!obj.isVisible() || obj.alpha() <= 0) return;
    const Bounds b = obj.contentBounds();
    if (b.empty() || !b.intersects(screen)) return;
    s.mix(obj.id());
    s.mix(obj.contentVersion());
    s.mix(obj.alpha());
    // A group's extent counts its hidden children too; what it shows is its children's.
    if (obj.kind() != Kind::Group)
        for (double v : {b.xMin, b.yMin, b.xMax, b.yMax}) s.mix(v);
    // Children are mixed in drawing order, so two siblings that swap depth change the number as
    // well.
    if (obj.kind() == Kind::Group || obj.kind() == Kind::Container)
        for (const auto& child : static_cast<const Group&>(obj).children()) sign(*child, screen, s);
}

}  // namespace

bool TextQuery::matches(const std::string& candidate) const {
    // Comparison is by exact bytes, case included; with `contains`, an empty text matches every
    // candidate.
    return contains ? candidate.find(text) != std::string::npos : candidate == text;
}

std::vector<Text*> shownTexts(const Group& root, const std::function<bool(const Text&)>& want) {
    std::vector<DisplayObject*> shown;
    collect(
        root,
        [&](const DisplayObject& o) {
            // The kind test must come first: it makes this cast valid, and the one back to Text
            // below.
            return o.kind() == Kind::Text && want(static_cast<const Text&>(o));
        },
        shown);
    std::vector<Text*> out;
    out.reserve(shown.size());
    for (DisplayObject* o : shown) out.push_back(static_cast<Text*>(o));
    return out;
}

bool isVisible(const DisplayObject& obj, const Touch& touch) {
    if (!isShown(obj)) return false;
    const Bounds b = obj.contentBounds();
    if (b.empty()) return false;
    const Point c = centre(b);
    const Display& d = obj.display();
    if (c.x < 0 || c.y < 0 || c.x > d.contentWidth() || c.y > d.contentHeight()) return false;
    const DisplayObject* layer = layerOf(obj);
    // Takes the hits as running from front to back, so whatever comes before obj lies in front of
    // it. Objects without a touch or tap handler are passed over, and so are obj's own ancestors.
    for (const DisplayObject* o : touch.hitTest(c.x, c.y)) {
        if (o == &obj) return true;
        if ((!o->onTouch && !o->onTap) || isAncestor(*o, obj)) continue;
        // For example, a 100 by 40 button in the same view lets its label through, while a veil
        // over the full screen hides it even from within that view.
        if (layerOf(*o) != layer || spansScreen(*o)) return false;
    }
    // Not reached at its centre: a container clips it away.
    return false;
}

std::vector<Text*> findVisibleTexts(Display& display, const Touch& touch, const TextQuery& query) {
    std::vector<Text*> found = shownTexts(display.stage(), [&](const Text& t) {
        // The cheap text comparison runs first, so only matching texts cost a hit test.
        return query.matches(t.text()) && isVisible(t, touch);
    });
    sortInReadingOrder(found, [](const auto* o) { return o->contentBounds(); });
    return found;
}

std::vector<DisplayObject*> findVisibleNamed(Display& display, const Touch& touch,
                                             const std::string& name) {
    std::vector<DisplayObject*> found;
    collect(
        display.stage(),
        [&](const DisplayObject& o) { return o.name == name && isVisible(o, touch); }, found);
    sortInReadingOrder(found, [](const auto* o) { return o->contentBounds(); });
    return found;
}

int countNamed(const Group& root, const std::string& name) {
    int n = 0;
    countNamedUnder(root, name, n);
    return n;
}

Text* findVisibleText(Display& display, const Touch& touch, const TextQuery& query) {
    const auto found = findVisibleTexts(display, touch, query);
    // An index below 1 counts as 1. With two matches, index 2 gives found[1], and index 3 gives
    // position 2, which is past the end and returns nullptr.
    const auto i = static_cast<std::size_t>(std::max(1, query.index) - 1);
    return i < found.size() ? found[i] : nullptr;
}

std::uint64_t screenSignature(Display& display) {
    Signature s;
    sign(display.stage(), Bounds::of(0, 0, display.contentWidth(), display.contentHeight()), s);
    return s.value;
}

}  // namespace plat

/*
 * Turns the display tree into a tree of nodes for a screen reader, and presses objects on its
 * behalf. readAccessTree() first runs findModal(), which looks for a modal object and collects the
 * texts that name controls. Walk then visits either that modal object alone or the whole stage, so
 * the collecting has to come first. Plain groups leave no node of their own and pass their
 * children up, while lists, dialogs, menus and cards keep theirs nested. Siblings are sorted into
 * reading order. pressObject() uses an object's own press action or else plays a touch on it.
 */
#include "platform/access/access-tree.h"

#include <cmath>
#include <sstream>
#include <unordered_set>

#include "platform/display/display.h"
#include "platform/display/reading-order.h"
#include "platform/scene/scene-manager.h"
#include "platform/touch/touch.h"

namespace plat {

namespace {

// A touch on the object's own id range never meets a finger's or the mouse's.
constexpr int kPressTouchId = 7001;

bool shows(const DisplayObject& o) {
    return o.isVisible() && o.alpha() > 0;
}

// An object can be visible itself and still not be seen, so every group above it has to show as
// well.
bool shownOnStage(const DisplayObject& obj) {
    for (const DisplayObject* o = &obj; o; o = o->parent())
        if (!shows(*o)) return false;
    return obj.isOnStage();
}

const Group* asGroup(const DisplayObject& o) {
    return o.kind() == Kind::Group || o.kind() == Kind::Container ? static_cast<const Group*>(&o)
                                                                  : nullptr;
}

bool blank(const std::string& s) {
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Objects whose texts belong to them alone: a text inside one names it, not what holds it.
bool ownsTexts(const Accessible& a) {
    return a.role != AccessRole::None && a.role != AccessRole::List &&
           a.role != AccessRole::Dialog && a.role != AccessRole::Menu &&
           a.role != AccessRole::PageTabList;
}

// Shown texts under o, skipping `skip` and (below o) the controls and pictures inside,
// whose texts are theirs.
void gatherTexts(const DisplayObject& o, const DisplayObject* skip, bool top,
                 std::vector<const Text*>& out) {
    // Only o itself is tested for being shown, not the groups above it. The skipped object is a
    // card's title, which would otherwise turn up again in the description.
    if (!shows(o) || &o == skip) return;
    if (!top && o.accessible() && ownsTexts(*o.accessible()) &&
        o.accessible()->role != AccessRole::StaticText)
        return;
    if (o.kind() == Kind::Text) {
        const auto& t = static_cast<const Text&>(o);
        if (!blank(t.text())) out.push_back(&t);
        return;
    }
    if (const Group* g = asGroup(o))
        for (const auto& child : g->children()) gatherTexts(*child, skip, false, out);
}

// Sorts the texts by position and joins them with single spaces: "COMPRAR\nÁLBUM DIGITAL" becomes
// "COMPRAR ÁLBUM DIGITAL". Going byte by byte does not break accented letters, because these
// separators are ASCII and cannot occur inside a UTF-8 sequence.
std::string joinTexts(std::vector<const Text*> texts) {
    sortInReadingOrder(texts, [](const Text* t) { return t->contentBounds(); });
    // One line of speech: the breaks and runs of spaces of a layout say nothing.
    std::string joined;
    for (const Text* t : texts) {
        for (char c : t->text()) {
            const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
            if (space && (joined.empty() || joined.back() == ' ')) continue;
            joined += space ? ' ' : c;
        }
        if (!joined.empty() && joined.back() != ' ') joined += ' ';
    }
    if (!joined.empty() && joined.back() == ' ') joined.pop_back();
    return joined;
}

std::string textsOf(const DisplayObject& o, const DisplayObject* skip = nullptr) {
    std::vector<const Text*> texts;
    gatherTexts(o, skip, true, texts);
    return joinTexts(std::move(texts));
}

// Touching the edge is not enough: a group 320 wide standing at x -320 has xMax 0 and counts as
// off the screen.
bool onScreen(const DisplayObject& o) {
    const Bounds b = o.contentBounds();
    const Display& d = o.display();
    return !b.empty() && b.xMax > 0 && b.yMax > 0 && b.xMin < d.contentWidth() &&
           b.yMin < d.contentHeight();
}

// What one reading shares between its visits. readAccessTree() fills it by position, so the order
// of the fields matters there.
struct Walk {
    Platform& platform;
    std::uint64_t focusedId;
    bool unavailable;
    Bounds screen;
    const Group* current = nullptr;  // the views of the current scene and its overlay
    const Group* overlay = nullptr;
    std::unordered_set<const DisplayObject*> namers;  // texts that name a control beside them

    void visit(const DisplayObject& o, const Bounds& clip, bool inItem,
               std::vector<AccessNode>& out) const;
    void children(const DisplayObject& o, const Bounds& clip, bool inItem,
                  std::vector<AccessNode>& out) const;
    AccessNode node(const DisplayObject& o, const Accessible* a, AccessRole role,
                    const Bounds& clip) const;
};

// The early return matters: for two areas that do not meet, the max and min below would give a
// left edge beyond the right one.
Bounds clipped(const Bounds& a, const Bounds& b) {
    if (!a.intersects(b)) return {};
    return Bounds::of(std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
                      std::min(a.yMax, b.yMax));
}

// Takes the name from the first source there is: the explicit name, the object named by nameFrom,
// then the control's own texts. Cards differ, as their texts are split between name and
// description. A text without access data gets only the basic fields, and its caller sets the
// name.
AccessNode Walk::node(const DisplayObject& o, const Accessible* a, AccessRole role,
                      const Bounds& clip) const {
    AccessNode n;
    n.id = o.id();
    n.object = WeakRef<DisplayObject>(const_cast<DisplayObject*>(&o));
    n.role = role;
    n.bounds = o.contentBounds();
    // Measured against the clip and not just the screen, so a row scrolled out of its container
    // counts as offscreen even where the screen itself would have room.
    n.offscreen = !n.bounds.intersects(clip);
    n.focused = o.id() == focusedId;
    if (!a) return n;
    n.checked = a->checked;
    n.selected = a->selected;
    n.value = a->value;
    n.valueText = a->valueText;
    // A card counts as pressable only if something would answer the press, while for other roles
    // the role alone decides.
    n.pressable =
        isPressable(role) || (role == AccessRole::ListItem && (a->press || o.onTap || a->tappable));
    n.unavailable = n.pressable && unavailable;
    n.description = a->description;
    if (!a->name.empty()) {
        n.name = a->name;
    } else if (const DisplayObject* from = a->nameFrom.get()) {
        n.name = textsOf(*from);
    } else if (role != AccessRole::ListItem && ownsTexts(*a)) {
        n.name = textsOf(o);
    }
    if (role == AccessRole::ListItem) {
        const DisplayObject* title = a->nameFrom.get();
        std::vector<const Text*> texts;
        gatherTexts(o, title, true, texts);
        // Sorted here already, because the first text is taken as the name before joinTexts() does
        // its own sorting. A card without a title that shows "Show", "12/05" and "Recife" from top
        // to bottom is named "Show" and described as "12/05 Recife".
        sortInReadingOrder(texts, [](const Text* t) { return t->contentBounds(); });
        // Without a title of its own, the first line of the card names it.
        if (n.name.empty() && !texts.empty()) {
            n.name = texts.front()->text();
            texts.erase(texts.begin());
        }
        if (n.description.empty()) n.description = joinTexts(std::move(texts));
    }
    return n;
}

void Walk::children(const DisplayObject& o, const Bounds& clip, bool inItem,
                    std::vector<AccessNode>& out) const {
    const Group* g = asGroup(o);
    if (!g) return;
    Bounds inner = clip;
    // Containers cut off what lies outside them, so the clip shrinks with each one on the way
    // down.
    if (o.kind() == Kind::Container) inner = clipped(clip, o.contentBounds());
    const bool sceneLayer = &o == &platform.display->sceneLayer();
    const bool stage = &o == &platform.display->stage();
    for (const auto& child : g->children()) {
        // Of the scenes, only the one shown and the overlay over it are read.
        if (sceneLayer && child.get() != current && child.get() != overlay) continue;
        // A layer off the screen (the closed side menu) is not there for anyone.
        if (stage && child.get() != &platform.display->sceneLayer() && !onScreen(*child)) continue;
        visit(*child, inner, inItem, out);
    }
}

// A control drawn only while pressed or selected (a menu row) still takes touches.
bool readable(const DisplayObject& o) {
    if (shows(o)) return true;
    const Accessible* a = o.accessible();
    return o.isHitTestable() && a && isPressable(a->role);
}

void Walk::visit(const DisplayObject& o, const Bounds& clip, bool inItem,
                 std::vector<AccessNode>& out) const {
    // Hidden controls pass this test if they still take touches, as the side menu's rows do while
    // not highlighted. Without that, a reader would find only the highlighted row.
    if (!readable(o)) return;
    const Accessible* a = o.accessible();
    const AccessRole role = a ? a->role : AccessRole::None;
    if (role == AccessRole::Image && (!a || a->name.empty())) return;  // decoration
    if (role == AccessRole::None) {
        if (o.kind() == Kind::Text) {
            // A card's texts are its name and description.
            const auto& t = static_cast<const Text&>(o);
            if (inItem || blank(t.text()) || namers.count(&o)) return;
            AccessNode n = node(o, nullptr, AccessRole::StaticText, clip);
            n.name = textsOf(t);
            out.push_back(std::move(n));
            return;
        }
        // The same output list is passed on, so a plain group's children appear as if they
        // belonged to the node above it.
        children(o, clip, inItem, out);
        return;
    }
    if (role == AccessRole::StaticText && inItem) return;
    AccessNode n = node(o, a, role, clip);
    if (role == AccessRole::StaticText && n.name.empty()) return;
    // Only holders and cards have nodes inside them. Any other control ends here, its texts having
    // gone into its name already.
    if (!ownsTexts(*a) || role == AccessRole::ListItem) {
        children(o, clip, inItem || role == AccessRole::ListItem, n.children);
        sortInReadingOrder(n.children, [](const AccessNode& c) { return c.bounds; });
    }
    out.push_back(std::move(n));
}

// The front-most shown modal object (a dialog, a panel, the open menu), if any.
// Also notes the texts that name a control beside them.
void findModal(const DisplayObject& o, Walk& w, const DisplayObject*& found) {
    if (!readable(o)) return;
    if (const Accessible* a = o.accessible()) {
        // Each later match replaces the one before, so the last in child order wins, and a modal
        // object inside another wins over the outer one.
        if (a->modal) found = &o;
        if (const DisplayObject* from = a->nameFrom.get()) w.namers.insert(from);
    }
    const Group* g = asGroup(o);
    if (!g) return;
    const bool sceneLayer = &o == &w.platform.display->sceneLayer();
    for (const auto& child : g->children()) {
        if (sceneLayer && child.get() != w.current && child.get() != w.overlay) continue;
        findModal(*child, w, found);
    }
}

// Gives null for an empty name, a scene that is not found or one without a view, and the walk then
// has nothing to match in its place.
const Group* viewOf(const SceneManager& scenes, const std::string& name) {
    if (name.empty()) return nullptr;
    const Scene* s = scenes.getScene(name);
    return s ? s->view : nullptr;
}

// Goes depth first with a parent before its children, so the list keeps the reading order of the
// tree.
void flatten(const AccessNode& n, std::vector<const AccessNode*>& out) {
    if (n.pressable) out.push_back(&n);
    for (const AccessNode& c : n.children) flatten(c, out);
}

void describe(const AccessNode& n, int depth, std::ostringstream& out) {
    out << std::string(std::size_t(depth) * 2, ' ') << toString(n.role) << " \"" << n.name << '"';
    if (!n.description.empty()) out << " (" << n.description << ')';
    std::string states;
    auto state = [&](bool on, const char* word) {
        if (!on) return;
        states += states.empty() ? "" : " ";
        states += word;
    };
    state(n.checked, "checked");
    state(n.selected, "selected");
    state(n.focused, "focused");
    state(n.unavailable, "unavailable");
    state(n.offscreen, "offscreen");
    if (!states.empty()) out << " [" << states << ']';
    if (!n.valueText.empty()) out << " = " << n.valueText;
    out << '\n';
    for (const AccessNode& c : n.children) describe(c, depth + 1, out);
}

}  // namespace

AccessNode readAccessTree(Platform& platform, std::uint64_t focusedId) {
    Display& display = *platform.display;
    // While touches are blocked or a scene is changing, the tree is still read, but its pressable
    // nodes are marked unavailable.
    const bool busy = (platform.touch && platform.touch->isBlocked()) ||
                      (platform.scenes && platform.scenes->isTransitioning());
    Walk w{platform, focusedId,
           busy,     Bounds::of(0, 0, display.contentWidth(), display.contentHeight()),
           nullptr,  nullptr,
           {}};
    if (platform.scenes) {
        w.current = viewOf(*platform.scenes, platform.scenes->currentName());
        w.overlay = viewOf(*platform.scenes, platform.scenes->overlayName());
    }
    AccessNode root;
    root.bounds = w.screen;
    const DisplayObject* modal = nullptr;
    findModal(display.stage(), w, modal);
    // Checked again from the object upwards, because findModal() also goes down through hidden
    // objects that merely take touches.
    if (modal && shownOnStage(*modal))
        w.visit(*modal, w.screen, false, root.children);
    else
        w.children(display.stage(), w.screen, false, root.children);
    sortInReadingOrder(root.children, [](const AccessNode& c) { return c.bounds; });
    return root;
}

// The pointers lead into root's own nodes, so they hold only while that tree exists unchanged.
std::vector<const AccessNode*> pressableNodes(const AccessNode& root) {
    std::vector<const AccessNode*> out;
    flatten(root, out);
    return out;
}

// Writes one line per node, indented by two spaces per level. The root is only a holder and is
// left out.
std::string describeAccessTree(const AccessNode& root) {
    std::ostringstream out;
    for (const AccessNode& c : root.children) describe(c, 0, out);
    return out.str();
}

// Returns true once a press has been carried out, which does not tell whether the object reacted
// to it. A removed object, blocked touch or a position that is not finite gives false.
bool pressObject(Platform& platform, DisplayObject& obj) {
    if (obj.isRemoved() || !platform.touch || platform.touch->isBlocked()) return false;
    if (const Accessible* a = obj.accessible(); a && a->press) {
        auto press = a->press;  // it may replace itself
        press();
        return true;
    }
    // Where a finger would land: the centre of the part that shows.
    const Display& d = obj.display();
    // For a button from x -80 to 40, the whole middle would be -20, off the screen; the visible
    // part from 0 to 40 gives 20. An object entirely outside falls back to the middle of its full
    // bounds.
    Bounds b = clipped(obj.contentBounds(), Bounds::of(0, 0, d.contentWidth(), d.contentHeight()));
    if (b.empty()) b = obj.contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    Touch& touch = *platform.touch;
    // Began is aimed at the object itself, and Ended follows at the same point under the same id,
    // so the two make one touch.
    touch.injectOn(obj, TouchPhase::Began, x, y, kPressTouchId);
    touch.inject(TouchPhase::Ended, x, y, kPressTouchId);
    return true;
}

}  // namespace plat

/*
 * Serves a snapshot of the access tree to QAccessible and reports what changed between one
 * snapshot and the next. Interfaces store a node id and look the node up again on each query,
 * through tree(), which first reads a stale snapshot anew. Frames and focus changes mark the
 * snapshot stale; while assistive technology listens, refresh(true) runs at once, from a delay
 * timer or from the heartbeat, and sends events for the differences. Interfaces are made on
 * demand, and those of vanished nodes wait in a queue before they are deleted.
 */
#include "platform/qt/access-bridge.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWindow>
#include <map>

#include "platform/access/keyboard-navigation.h"
#include "platform/display/display.h"
#include "platform/qt/screen-canvas.h"
#include "platform/runtime/runtime.h"

namespace plat::qt {

namespace {

// Leads from a canvas to its bridge, since the factory Qt calls is a plain function that can carry
// no context. The bridge's constructor adds the entry and its destructor removes it.
std::map<const QObject*, AccessBridge*>& bridges() {
    static std::map<const QObject*, AccessBridge*> all;
    return all;
}

QAccessible::Role qtRole(AccessRole role) {
    switch (role) {
        case AccessRole::Button:
            return QAccessible::Button;
        case AccessRole::CheckBox:
            return QAccessible::CheckBox;
        case AccessRole::ToggleButton:
            return QAccessible::Button;  // checkable: a toggle button to AT-SPI
        case AccessRole::PageTabList:
            return QAccessible::PageTabList;
        case AccessRole::PageTab:
            return QAccessible::PageTab;
        case AccessRole::StaticText:
            return QAccessible::StaticText;
        case AccessRole::Image:
            return QAccessible::Graphic;
        case AccessRole::List:
            return QAccessible::List;
        case AccessRole::ListItem:
            return QAccessible::ListItem;
        case AccessRole::ProgressBar:
            return QAccessible::ProgressBar;
        case AccessRole::Dialog:
            return QAccessible::Dialog;
        case AccessRole::Menu:
            return QAccessible::PopupMenu;
        case AccessRole::MenuItem:
            return QAccessible::MenuItem;
        case AccessRole::None:
            break;
    }
    // Reached by AccessRole::None, so a node without a role still appears, as a plain container of
    // its children.
    return QAccessible::Grouping;
}

QAccessible::State qtState(const AccessNode& n) {
    QAccessible::State s;
    s.focusable = n.pressable;
    s.focused = n.focused;
    s.disabled = n.unavailable;
    s.offscreen = n.offscreen;
    const bool checkable = n.role == AccessRole::CheckBox || n.role == AccessRole::ToggleButton;
    s.checkable = checkable;
    // Masked by checkable: a plain button whose node has checked set still reports unchecked.
    s.checked = checkable && n.checked;
    s.selectable = n.role == AccessRole::PageTab || n.role == AccessRole::MenuItem;
    s.selected = n.selected;
    s.readOnly = n.role == AccessRole::StaticText;
    return s;
}

}  // namespace

// What a change to tell is measured by.
struct AccessBridge::Seen {
    // Copies, not pointers into the node, because refresh() replaces the old tree before it
    // compares. The numeric value is absent: valueText alone decides whether a value change is
    // told.
    std::string name, description, valueText;
    bool checked, selected, unavailable, focused, offscreen;
    bool operator==(const Seen&) const = default;
};

namespace {

AccessBridge::Seen seen(const AccessNode& n) {
    // Filled by position, so the order must follow Seen's fields; two swapped flags would still
    // compile. Bounds are not among them, so a node that only moves sends no event.
    return {n.name,     n.description, n.valueText, n.checked,
            n.selected, n.unavailable, n.focused,   n.offscreen};
}

// One access node as QAccessible sees it. It keeps the id rather than a pointer because each
// refresh replaces the nodes; once the id has left the tree, node() is null and the interface
// reports itself invalid. The bridge registers it with QAccessible and has it deleted there.
class NodeInterface : public QAccessibleInterface,
                      public QAccessibleActionInterface,
                      public QAccessibleValueInterface {
public:
    NodeInterface(AccessBridge& bridge, std::uint64_t id) : bridge_(bridge), id_(id) {}

    // The pointer lasts only until the next refresh, so it is fetched anew in each method and
    // never stored.
    const AccessNode* node() const { return bridge_.node(id_); }

    bool isValid() const override { return node() != nullptr; }
    // No QObject stands behind a node, so Qt cannot find this interface through the factory; it is
    // reached by its registered id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bridge_.canvas().window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        const AccessNode* p = bridge_.parentOf(id_);
        // The tree's root has id 0 and no interface of its own: the canvas takes its place as
        // parent of the top-level nodes. A node no longer in the tree also answers with the
        // canvas.
        return p && p->id ? bridge_.interfaceFor(p->id) : bridge_.canvasInterface();
    }
    int childCount() const override {
        const AccessNode* n = node();
        return n ? int(n->children.size()) : 0;
    }
    QAccessibleInterface* child(int i) const override {
        const AccessNode* n = node();
        if (!n || i < 0 || i >= int(n->children.size())) return nullptr;
        return bridge_.interfaceFor(n->children[std::size_t(i)].id);
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        const AccessNode* n = node();
        if (!n) return -1;
        // Comparing pointers works because interfaceFor() returns the same registered object for
        // an id as long as its node stays. Children passed on the way get interfaces too.
        for (std::size_t i = 0; i < n->children.size(); ++i)
            if (bridge_.interfaceFor(n->children[i].id) == c) return int(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The first child in tree order that holds the point wins. Both sides are in global screen
        // coordinates, and a child with empty bounds has an empty rectangle, which contains no
        // point.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        const AccessNode* n = node();
        if (!n) return {};
        switch (t) {
            case QAccessible::Name:
                return QString::fromStdString(n->name);
            case QAccessible::Description:
                return QString::fromStdString(n->description);
            case QAccessible::Value:
                return QString::fromStdString(n->valueText);
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const AccessNode* n = node();
        if (!n || n->bounds.empty()) return {};
        const Bounds& b = n->bounds;
        ScreenCanvas& c = bridge_.canvas();
        // Rounded outwards so that no edge is cut off: a span from 10.4 to 20.6 becomes 10 to 21.
        // Only the corner is then moved to global coordinates; the size stays.
        const QRect local =
            c.toWidget(QRectF(b.xMin, b.yMin, b.width(), b.height())).toAlignedRect();
        return QRect(c.mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override {
        const AccessNode* n = node();
        return n ? qtRole(n->role) : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        const AccessNode* n = node();
        QAccessible::State s;
        if (!n) s.invalid = true;
        return n ? qtState(*n) : s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        const AccessNode* n = node();
        // The casts matter: with several bases, each interface sits at its own address inside this
        // object, and a void pointer cannot be adjusted later. Null tells QAccessible that the
        // node offers no such interface.
        if (type == QAccessible::ActionInterface && n && n->pressable)
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::ValueInterface && n && n->role == AccessRole::ProgressBar)
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        const AccessNode* n = node();
        if (!n || !n->pressable) return {};
        if (n->role == AccessRole::CheckBox || n->role == AccessRole::ToggleButton)
            return {toggleAction(), pressAction()};
        return {pressAction()};
    }
    void doAction(const QString& name) override {
        // Toggle and press are the same act here; the two names only let a checkable node be
        // offered under both. Other names are ignored.
        if (name == pressAction() || name == toggleAction()) bridge_.press(id_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QVariant currentValue() const override {
        const AccessNode* n = node();
        return n ? n->value : 0.0;
    }
    void setCurrentValue(const QVariant&) override {}
    // The value runs from 0 to 1 and is read-only: setCurrentValue() does nothing.
    QVariant maximumValue() const override { return 1.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }

private:
    AccessBridge& bridge_;
    std::uint64_t id_;
};

// The canvas: named for the app, its children the top-level nodes (then any native
// child widget, a web view).
class CanvasInterface : public QAccessibleWidget {
public:
    CanvasInterface(ScreenCanvas* canvas, AccessBridge& bridge)
        : QAccessibleWidget(canvas, QAccessible::Client, QStringLiteral("Velimar Quostra")),
          bridge_(bridge) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Velimar Quostra");
        return QAccessibleWidget::text(t);
    }
    int childCount() const override {
        return int(bridge_.tree().children.size()) + QAccessibleWidget::childCount();
    }
    // Nodes come first, then the widget's own children. With 3 top-level nodes and one web view,
    // childCount() is 4 and index 3 is the widget's child 0; indexOfChild() adds the same 3 back.
    QAccessibleInterface* child(int i) const override {
        const auto& top = bridge_.tree().children;
        if (i < 0) return nullptr;
        if (i < int(top.size())) return bridge_.interfaceFor(top[std::size_t(i)].id);
        return QAccessibleWidget::child(i - int(top.size()));
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        const auto& top = bridge_.tree().children;
        for (std::size_t i = 0; i < top.size(); ++i)
            if (bridge_.interfaceFor(top[i].id) == c) return int(i);
        const int own = QAccessibleWidget::indexOfChild(c);
        return own < 0 ? -1 : own + int(top.size());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        if (const KeyboardNavigation* k = bridge_.canvasKeyboard())
            if (k->focusedId()) return bridge_.interfaceFor(k->focusedId());
        return nullptr;
    }

private:
    AccessBridge& bridge_;
};

QAccessibleInterface* canvasFactory(const QString&, QObject* object) {
    // Qt may ask about other objects too; null for those without a bridge leaves them to Qt's
    // other factories.
    auto it = bridges().find(object);
    if (it == bridges().end()) return nullptr;
    return new CanvasInterface(&it->second->canvas(), *it->second);
}

}  // namespace

AccessBridge::AccessBridge(Platform& platform, ScreenCanvas& canvas, std::function<void()> wake)
    : platform_(platform), canvas_(canvas), wake_(std::move(wake)) {
    // Once per process, however many bridges are made: the one factory finds the right bridge
    // through bridges().
    static const bool installed = [] {
        QAccessible::installFactory(canvasFactory);
        return true;
    }();
    (void)installed;
    // Entered before the name is set, because setting it can make Qt ask for the canvas's
    // interface, and canvasFactory must find the bridge by then.
    bridges()[&canvas_] = this;
    canvas_.setAccessibleName(QStringLiteral("Velimar Quostra"));
    later_.setSingleShot(true);
    // Both timers are members, so their callbacks stop with the bridge whose this they captured.
    QObject::connect(&later_, &QTimer::timeout, [this] { refresh(true); });
    // What changes without a frame (touches taken again after a transition) is told too,
    // while someone listens.
    heartbeat_.setInterval(kHeartbeatMs);
    QObject::connect(&heartbeat_, &QTimer::timeout, [this] {
        // Stops itself once nobody listens; frameDrawn() or tree() starts it again.
        if (!listening()) return heartbeat_.stop();
        refresh(true);
    });
    // Started here because elapsed() has no defined result on a timer that never started.
    sinceRefresh_.start();
    sinceStart_.start();
}

AccessBridge::~AccessBridge() {
    // Taken out first, so the factory no longer hands out this bridge. Retired interfaces are
    // deleted as well as live ones, since both refer to it.
    bridges().erase(&canvas_);
    for (const auto& [id, qid] : interfaces_) QAccessible::deleteAccessibleInterface(qid);
    for (const Retired& r : retired_) QAccessible::deleteAccessibleInterface(r.id);
}

bool AccessBridge::listening() {
    return QAccessible::isActive();
}

void AccessBridge::frameDrawn() {
    // Nobody listening: nothing to keep up to date.
    stale_ = true;
    // stale_ is already set, so a reader that arrives later still gets a fresh tree.
    if (!listening()) return;
    if (!heartbeat_.isActive()) heartbeat_.start();
    // If the last refresh was 30 ms ago, the timer is set for the remaining 70 ms. Frames drawn
    // meanwhile find it active and do not push it back, so steady drawing cannot postpone the
    // refresh for ever.
    if (sinceRefresh_.elapsed() >= kRefreshMs)
        refresh(true);
    else if (!later_.isActive())
        later_.start(kRefreshMs - int(sinceRefresh_.elapsed()));
}

void AccessBridge::focusChanged() {
    stale_ = true;
    if (!listening()) return;
    // Not held back like frames. It comes before the focus event because interfaceFor() knows only
    // nodes of the current tree, and the newly focused one may have just appeared.
    refresh(true);
    if (!platform_.keyboard) return;
    if (const std::uint64_t id = platform_.keyboard->focusedId()) {
        if (QAccessibleInterface* iface = interfaceFor(id)) {
            QAccessibleEvent event(iface, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    }
}

const AccessNode& AccessBridge::tree() {
    if (stale_) refresh(false);
    // A query starts the heartbeat too: on a still screen no frame would.
    if (!heartbeat_.isActive() && listening()) heartbeat_.start();
    return tree_;
}

const AccessNode* AccessBridge::node(std::uint64_t id) {
    // Called for its effect: it brings the map up to date before the lookup.
    tree();
    auto it = nodes_.find(id);
    return it == nodes_.end() ? nullptr : it->second;
}

const AccessNode* AccessBridge::parentOf(std::uint64_t id) {
    tree();
    auto it = parents_.find(id);
    return it == parents_.end() ? nullptr : it->second;
}

// Gives the one interface of an id, making and registering it on first demand, or null when the
// tree has no such node. It never refreshes, so callers may walk a node's children while calling
// it.
QAccessibleInterface* AccessBridge::interfaceFor(std::uint64_t id) {
    if (auto it = interfaces_.find(id); it != interfaces_.end())
        return QAccessible::accessibleInterface(it->second);
    if (!nodes_.count(id)) return nullptr;
    auto* iface = new NodeInterface(*this, id);
    interfaces_[id] = QAccessible::registerAccessibleInterface(iface);
    return iface;
}

QAccessibleInterface* AccessBridge::canvasInterface() {
    return QAccessible::queryAccessibleInterface(&canvas_);
}

const KeyboardNavigation* AccessBridge::canvasKeyboard() const {
    return platform_.keyboard;
}

void AccessBridge::press(std::uint64_t id) {
    // After the call that asked: a press may change the screen under it.
    platform_.runtime->post([this, id] {
        // Looked up again when the posted call runs: by then the node or its display object may be
        // gone, and the press is dropped.
        const AccessNode* n = node(id);
        if (DisplayObject* o = n ? n->object.get() : nullptr) pressObject(platform_, *o);
    });
    // Posting alone may not bring on a step while the screen is still.
    if (wake_) wake_();
}

void AccessBridge::index(const AccessNode& n, const AccessNode* parent) {
    if (n.id) {
        // These point into tree_ itself, so they hold only until it is next assigned. The root,
        // with id 0, is not entered but still serves as its children's parent.
        nodes_[n.id] = &n;
        parents_[n.id] = parent;
    }
    for (const AccessNode& c : n.children) index(c, &n);
}

void AccessBridge::announceNew(const AccessNode& parent,
                               const std::unordered_map<std::uint64_t, Seen>& before) {
    // A new node is told of where its parent is known (the canvas, or a node asked about):
    // a screen reader that has read the parent's children reads them again.
    const bool known = !parent.id || interfaces_.count(parent.id);
    for (const AccessNode& c : parent.children) {
        // interfaceFor() registers the new child, which makes it a known parent in the recursive
        // call below. A new list with three items under the canvas is therefore told as four
        // creations, parent first.
        if (known && !before.count(c.id) && !interfaces_.count(c.id)) {
            if (QAccessibleInterface* iface = interfaceFor(c.id)) {
                QAccessibleEvent made(iface, QAccessible::ObjectCreated);
                QAccessible::updateAccessibility(&made);
            }
        }
        announceNew(c, before);
    }
}

void AccessBridge::refresh(bool tell) {
    std::unordered_map<std::uint64_t, Seen> before;
    // Must come before tree_ is replaced, while nodes_ still points at the old nodes.
    if (tell)
        for (const auto& [id, n] : nodes_) before.emplace(id, seen(*n));
    std::vector<std::uint64_t> topBefore;
    for (const AccessNode& c : tree_.children) topBefore.push_back(c.id);

    const std::uint64_t focused = platform_.keyboard ? platform_.keyboard->focusedId() : 0;
    // The assignment destroys the old nodes, so the pointers in both maps are dead until index()
    // has filled them again; nothing may look up a node in between.
    tree_ = readAccessTree(platform_, focused);
    nodes_.clear();
    parents_.clear();
    index(tree_, nullptr);
    // Cleared before any event goes out: handling an event can query the interfaces, and tree()
    // would otherwise begin a second refresh inside this one.
    stale_ = false;
    sinceRefresh_.restart();

    // Interfaces of nodes that went are let go (and said to be gone).
    for (auto it = interfaces_.begin(); it != interfaces_.end();) {
        if (nodes_.count(it->first)) {
            ++it;
            continue;
        }
        if (tell) {
            QAccessibleInterface* iface = QAccessible::accessibleInterface(it->second);
            if (iface) {
                QAccessibleEvent gone(iface, QAccessible::ObjectDestroyed);
                QAccessible::updateAccessibility(&gone);
            }
        }
        // Kept a while, invalid: a reader's calls already on their way may still name it.
        retired_.push_back({it->second, sinceStart_.elapsed()});
        it = interfaces_.erase(it);
    }
    // Entries are added in order of time, so only the front needs testing. One retired at 5000 ms
    // goes at the first refresh after 15000 ms.
    while (!retired_.empty() && sinceStart_.elapsed() - retired_.front().at > kRetireMs) {
        QAccessible::deleteAccessibleInterface(retired_.front().id);
        retired_.pop_front();
    }
    if (!tell) return;
    announceNew(tree_, before);
    std::vector<std::uint64_t> topNow;
    for (const AccessNode& c : tree_.children) topNow.push_back(c.id);
    // Compares the ids in order, so a swap from 3, 5 to 5, 3 counts as well as an added or removed
    // node.
    if (topNow != topBefore) {
        if (QAccessibleInterface* canvas = canvasInterface()) {
            QAccessibleEvent reorder(canvas, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&reorder);
        }
    }
    // Only nodes someone has asked about have interfaces to tell of.
    for (const auto& [id, qid] : interfaces_) {
        auto was = before.find(id);
        // No earlier record means the node is new, and announceNew() deals with those.
        if (was == before.end()) continue;
        // at() finds the node because interfaces without one were dropped above.
        const Seen now = seen(*nodes_.at(id));
        if (now == was->second) continue;
        QAccessibleInterface* iface = QAccessible::accessibleInterface(qid);
        if (!iface) continue;
        if (now.name != was->second.name) {
            QAccessibleEvent e(iface, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&e);
        }
        if (now.description != was->second.description) {
            QAccessibleEvent e(iface, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&e);
        }
        if (now.valueText != was->second.valueText) {
            QAccessibleValueChangeEvent e(iface, nodes_.at(id)->value);
            QAccessible::updateAccessibility(&e);
        }
        const Seen& old = was->second;
        if (now.checked != old.checked || now.selected != old.selected ||
            now.unavailable != old.unavailable || now.focused != old.focused ||
            now.offscreen != old.offscreen) {
            // The flags say which states changed, not their new values: a box going from checked
            // to unchecked sets changed.checked to true, and the reader asks state() for the rest.
            QAccessible::State changed;
            changed.checked = now.checked != old.checked;
            changed.selected = now.selected != old.selected;
            changed.disabled = now.unavailable != old.unavailable;
            changed.focused = now.focused != old.focused;
            changed.offscreen = now.offscreen != old.offscreen;
            QAccessibleStateChangeEvent e(iface, changed);
            QAccessible::updateAccessibility(&e);
        }
    }
}

}  // namespace plat::qt

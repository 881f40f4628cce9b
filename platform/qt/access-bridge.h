#pragma once
// The screen reader's way in: the window's canvas shows assistive technology (over
// QAccessible, so AT-SPI on Linux) the access tree of what is on top, one accessible
// interface per node, with their press actions, and tells it when names, states,
// children or the keyboard's focus change. With nothing listening it does no work: the
// tree is read only when assistive technology asks, or after frames while it listens.
#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>

#include "platform/access/access-tree.h"
#include "platform/platform.h"

class QAccessibleInterface;

namespace plat::qt {

class ScreenCanvas;
}  // namespace plat::qt
namespace plat {
class KeyboardNavigation;
}
namespace plat::qt {

class AccessBridge {
public:
    // Reads again at most this often while frames come, and once after the last.
    static constexpr int kRefreshMs = 100;
    static constexpr int kHeartbeatMs = 250;
    // How long the interface of a node that went stays (invalid) before it is deleted.
    static constexpr qint64 kRetireMs = 10000;

    // wake: asks the backend for a step (after a press action).
    AccessBridge(Platform& platform, ScreenCanvas& canvas, std::function<void()> wake);
    ~AccessBridge();
    AccessBridge(const AccessBridge&) = delete;
    AccessBridge& operator=(const AccessBridge&) = delete;

    // Whether assistive technology listens now.
    static bool listening();
    // After a drawn frame.
    void frameDrawn();
    // The keyboard moved its focus.
    void focusChanged();

    // For the interfaces: the tree as of now, and a node of it by object id.
    const AccessNode& tree();
    const AccessNode* node(std::uint64_t id);
    const AccessNode* parentOf(std::uint64_t id);
    QAccessibleInterface* interfaceFor(std::uint64_t id);
    QAccessibleInterface* canvasInterface();
    ScreenCanvas& canvas() { return canvas_; }
    void press(std::uint64_t id);
    const KeyboardNavigation* canvasKeyboard() const;

    struct Seen;

private:
    void refresh(bool tell);
    void announceNew(const AccessNode& parent,
                     const std::unordered_map<std::uint64_t, Seen>& before);
    void index(const AccessNode& n, const AccessNode* parent);

    Platform& platform_;
    ScreenCanvas& canvas_;
    std::function<void()> wake_;
    AccessNode tree_;
    bool stale_ = true;
    std::unordered_map<std::uint64_t, const AccessNode*> nodes_, parents_;
    std::unordered_map<std::uint64_t, unsigned> interfaces_;  // QAccessible ids
    struct Retired {
        unsigned id;
        qint64 at;
    };
    std::deque<Retired> retired_;
    QElapsedTimer sinceRefresh_, sinceStart_;
    QTimer later_, heartbeat_;
};

}  // namespace plat::qt

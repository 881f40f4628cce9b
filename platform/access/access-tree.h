#pragma once
// The screen as a screen reader reads it: the described objects of what is on top (the
// current scene and its overlay, or the front-most dialog, panel or open menu), in
// reading order, with their names, states and actions. Made on demand from the display
// tree; nothing is kept between reads, so an app that nobody reads pays nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/accessible.h"
#include "platform/display/geometry.h"
#include "platform/display/weak-ref.h"
#include "platform/platform.h"

namespace plat {

class DisplayObject;

struct AccessNode {
    std::uint64_t id = 0;  // the display object's; 0 for the root
    WeakRef<DisplayObject> object;
    AccessRole role = AccessRole::None;
    std::string name, description, valueText;
    double value = 0;
    bool checked = false, selected = false;
    bool pressable = false;    // takes the keyboard focus and has a press action
    bool unavailable = false;  // the screen takes no touches now (a transition)
    bool offscreen = false;    // scrolled or clipped out of the device screen
    bool focused = false;
    Bounds bounds;  // content units
    std::vector<AccessNode> children;
};

// The root (role none) holds the top-level nodes. focusedId marks the keyboard's focus.
AccessNode readAccessTree(Platform& platform, std::uint64_t focusedId = 0);

// The pressable nodes, depth first in reading order: the keyboard's Tab order.
std::vector<const AccessNode*> pressableNodes(const AccessNode& root);

// One line per node, indented by depth: role "name" (description) [states] = value.
std::string describeAccessTree(const AccessNode& root);

// Presses obj as a tap at its centre would (or by its own press action); false when the
// screen takes no touches now or obj is gone.
bool pressObject(Platform& platform, DisplayObject& obj);

}  // namespace plat

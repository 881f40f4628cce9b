#pragma once
// Scrolling without a finger: the mouse wheel, a touchpad and the keyboard move the
// front-most scrollable object (a list, the photo viewer) under a point.
#include "platform/platform.h"

namespace plat {

class DisplayObject;

// What scrolls at (x, y) in content units, or nullptr.
DisplayObject* scrollableAt(Platform& platform, double x, double y);

// Scrolls it by (dx, dy) units (dy > 0 goes on down the list, dx > 0 to the next photo;
// an infinite amount goes to that end). False when nothing there moves.
bool scrollAt(Platform& platform, double x, double y, double dx, double dy);

}  // namespace plat

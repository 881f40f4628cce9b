#include "platform/access/scrolling.h"

#include "platform/display/group.h"
#include "platform/touch/touch.h"

namespace plat {

DisplayObject* scrollableAt(Platform& platform, double x, double y) {
    if (!platform.touch) return nullptr;
    for (DisplayObject* o : platform.touch->hitTest(x, y)) {
        const Accessible* a = o->accessible();
        if (a && a->scroll) return o;
        // What takes every touch there (a veil, a panel's backdrop) hides what lies below.
        if (o->onTouch || o->onTap) {
            for (DisplayObject* p = o->parent(); p; p = p->parent())
                if (p->accessible() && p->accessible()->scroll) return p;
            return nullptr;
        }
    }
    return nullptr;
}

bool scrollAt(Platform& platform, double x, double y, double dx, double dy) {
    if (platform.touch && platform.touch->isBlocked()) return false;
    DisplayObject* o = scrollableAt(platform, x, y);
    if (!o) return false;
    auto scroll = o->accessible()->scroll;  // it may replace itself
    return scroll(dx, dy);
}

}  // namespace plat

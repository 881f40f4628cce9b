/*
 * Builds panel pieces from display objects created in the caller's group and keeps no state
 * between calls. A button pairs a tappable band with a caption made by label(), so a change to
 * label() reaches button captions too. The band is what button() returns, not the caption.
 */
#include "platform/native/panel-kit.h"

#include "platform/display/display.h"

namespace plat::panel {

Rect* backdrop(Group& panel, double width, double height, Color tint) {
    Rect* r = panel.newRect(0, 0, width, height);
    r->setAnchor(0, 0);
    r->setFillColor(tint);
    r->setHitTestable(true);
    r->onTouch = [](const TouchEvent&) { return true; };
    r->onTap = [](const TapEvent&) { return true; };
    return r;
}

Text* label(Group& panel, const std::string& text, double centreX, double top, double maxWidth,
            double size, Color color) {
    TextOptions options;
    options.text = text;
    options.width = maxWidth;
    options.fontSize = size;
    options.align = Align::Center;
    Text* t = panel.newText(options);
    t->setAnchor(0.5, 0);
    t->setPosition(centreX, top);
    t->setFillColor(color);
    return t;
}

Rect* button(Group& panel, const std::string& text, double left, double top, double width,
             double height, Color color, std::function<void()> onTap) {
    Rect* hit = panel.newRect(left, top, width, height);
    hit->setAnchor(0, 0);
    // Alpha 0 lets the card show through; the band exists only to take taps.
    hit->setFillColor(Color{1, 1, 1, 0});
    hit->setHitTestable(true);
    hit->onTouch = [](const TouchEvent&) { return true; };
    // An empty onTap is allowed: the tap is still consumed.
    hit->onTap = [onTap = std::move(onTap)](const TapEvent&) {
        if (onTap) {
            onTap();
        }
        return true;
    };
    Text* t = label(panel, text, left + width / 2, 0, width - 8, kButtonSize, color);
    // Height is known only once the text exists, so the 0 above is provisional: a 20-high caption
    // in a 44-high band moves to top + 12.
    t->setY(top + (height - t->height()) / 2);
    hit->access().role = AccessRole::Button;
    hit->access().nameFrom = WeakRef<DisplayObject>(t);
    return hit;
}

void rule(Group& panel, double x1, double y1, double x2, double y2) {
    Line* l = panel.newLine(x1, y1, x2, y2);
    l->setStrokeColor(kRule);
    l->setStrokeWidth(0.5);
}

}  // namespace plat::panel

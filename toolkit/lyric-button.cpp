/*
 * Draws the tag as a single polygon and turns its touches into a pressed look and callbacks. The
 * shape takes the touch focus when a finger goes down and gives it up when the touch ends or is
 * cancelled, so a finger that slides off is still followed. Each phase passes its result to
 * setPressed, which keeps isPressed and the colours in step.
 */
#include "toolkit/lyric-button.h"

#include "platform/display/polygon.h"
#include "platform/display/text.h"
#include "platform/touch/touch.h"
#include "toolkit/environment.h"

namespace vq {

LyricButton* newLyricButton(Environment& env, plat::Group& parent, LyricButtonOptions options) {
    return parent.add<LyricButton>(env, std::move(options));
}

// id is read from options before the move empties it; this holds because id is declared ahead of
// options_ in the class.
LyricButton::LyricButton(plat::Display& display, Environment& env, LyricButtonOptions options)
    : plat::Group(display),
      id(options.id),
      options_(std::move(options)),
      amber_(env.theme.palette.amber) {
    const auto& o = options_;
    const double w = o.width / 2, h = o.height / 2;
    // At the default 46 by 16, w is 23 and h is 8: the body runs from x = -20 to 23, and the point
    // reaches -23, with its base 6 high.
    shape = newPolygon(
        0, 0, {{-w, 0}, {-w + 3, -3}, {-w + 3, -h}, {w, -h}, {w, h}, {-w + 3, h}, {-w + 3, 3}});
    // The polygon centres on its bounding box, which is the button's box.
    shape->setFillColor(amber_);
    shape->setStrokeColor(amber_);
    shape->setStrokeWidth(1);
    shape->setHitTestable(true);
    label = newText({.text = "LETRA", .font = env.theme.fonts.medium, .fontSize = 8});
    // Dark ink: white on amber reads at 2:1.
    label->setFillColor(env.theme.palette.ink);
    // The point takes 3 units on the left, so the body's middle lies 1.5 right of the origin.
    label->setPosition(1.5, 0);

    o.position.apply(*this, o.width, o.height);
    access().role = plat::AccessRole::Button;

    shape->onTouch = [this, &env](const plat::TouchEvent& e) {
        auto& touch = *env.platform.touch;
        const bool inside = shape->contentBounds().contains({e.x, e.y});
        switch (e.phase) {
            case plat::TouchPhase::Began:
                setPressed(true);
                touch.setFocus(shape, e.id);
                break;
            case plat::TouchPhase::Moved:
                // Sliding out drops the pressed look and sliding back in restores it, so the look
                // shows whether letting go would count.
                setPressed(inside);
                break;
            case plat::TouchPhase::Ended:
            case plat::TouchPhase::Cancelled:
                setPressed(false);
                touch.setFocus(nullptr, e.id);
                // A cancelled touch, or one let go outside the shape, resets the look without
                // calling onRelease.
                if (e.phase == plat::TouchPhase::Ended && inside && options_.onRelease)
                    options_.onRelease(e);
                break;
        }
        // onEvent hears every phase, after the state has changed and after any onRelease.
        if (options_.onEvent) options_.onEvent(e);
        return true;
    };
}

void LyricButton::setPressed(bool pressed) {
    if (pressed == isPressed) return;
    isPressed = pressed;
    shape->setFillColor(withAlpha(amber_, pressed ? 0.3 : 1));
    shape->setStrokeColor(pressed ? Palette{}.clear : amber_);
}

}  // namespace vq

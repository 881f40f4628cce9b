/*
 * Draws an on/off switch as an on picture, a clipping cover with the off picture above it, and a
 * knob on top. Taps and setStatus both go through change, which either jumps to the new state or
 * animates the cover and knob towards it. While the animation runs busy_ is set and further
 * requests are dropped; currentStatus changes only when it finishes.
 */
#include "toolkit/switch.h"

#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/transition/transitions.h"
#include "toolkit/environment.h"
#include "toolkit/placement.h"
#include "toolkit/tweens.h"

namespace vq {

Switch::Switch(plat::Display& display, Environment& env, SwitchOptions options)
    : plat::Group(display),
      currentStatus(options.initialSwitchState),
      env_(env),
      options_(std::move(options)) {
    ImageRecord onImage, offImage, knobImage;
    {
        onImage = env.IMAGES.settings["switchBgOn"];
        offImage = env.IMAGES.settings["switchBgOff"];
        knobImage = env.IMAGES.settings["switchBgCircle"];
    }
    width_ = options_.width.value_or(offImage.width);
    height_ = options_.height.value_or(offImage.height);
    on = newImageRect(onImage.path, width_, height_);
    cover = newContainer(width_, height_);
    // Anchored at its right edge, the cover shrinks towards the right and bares the on picture
    // from the left. The off picture is shifted back to line up with it: 80 wide, the cover sits
    // at 40 and the picture at 40 - 40 = 0.
    cover->setAnchor(1, 0.5);
    cover->setX(width_ / 2);
    plat::Image* off = cover->newImageRect(offImage.path, width_, height_);
    off->setX(-width_ / 2);
    knob = newImageRect(knobImage.path, knobImage.width, knobImage.height);
    double kw = knobImage.width;
    // Sets up the same end state that change reaches. For a width of 80 and a knob of 30 the knob
    // stands at 25 when on and at -25 when off.
    if (currentStatus) {
        cover->setWidth(0);
        cover->setVisible(false);
        knob->setX(width_ / 2 - kw / 2);
    } else {
        knob->setX(-width_ / 2 + kw / 2);
    }
    options_.position.apply(*this, width_, height_);
    access().role = plat::AccessRole::CheckBox;
    access().name = options_.accessibleName;
    access().checked = currentStatus;
    onTap = [this](const plat::TapEvent&) {
        change(!currentStatus, false, true);
        return true;
    };
}

void Switch::setStatus(bool status, bool disableAnimation) {
    change(status, disableAnimation, false);
}

void Switch::change(bool status, bool disableAnimation, bool fromUser) {
    // A request made during an animation is lost, not queued; this holds for setStatus too, even
    // with disableAnimation.
    if (busy_) return;
    // A screen reader hears the new state at once, not when the knob has arrived.
    access().checked = status;
    double kw = knob->width();
    double coverTarget = status ? 0 : width_;
    double knobTarget = status ? width_ / 2 - kw / 2 : -width_ / 2 + kw / 2;
    // Shared by the instant and the animated path. busy_ is cleared and currentStatus set before
    // onChange runs, so the callback sees the new state and may call setStatus itself.
    auto finish = [this, status, fromUser] {
        busy_ = false;
        if (status) cover->setVisible(false);
        currentStatus = status;
        access().checked = status;
        if (fromUser && options_.onChange) options_.onChange({status, options_.id, this});
    };
    // The cover is hidden while the switch is on, so it must be shown again before it can grow
    // back.
    cover->setVisible(true);
    if (disableAnimation) {
        cover->setWidth(coverTarget);
        knob->setX(knobTarget);
        finish();
        return;
    }
    busy_ = true;
    // A quarter of 1500 is 375 ms, the time the cover takes. The knob's tween alone decides when
    // the change is over, through its onComplete.
    double quarter = kDurationMs * 0.25;
    plat::Transitions& transitions = *env_.platform.transitions;
    transitions.to(cover, widthTo(coverTarget), lasting(quarter));
    plat::TweenOptions move = lasting(quarter / 2, quarter / 3);
    move.onComplete = [finish](plat::DisplayObject*) { finish(); };
    // A cancelled move unlocks the switch and takes back the state announced early; currentStatus
    // was not yet changed and onChange is not called.
    move.onCancel = [this](plat::DisplayObject*) {
        busy_ = false;
        access().checked = currentStatus;
    };
    plat::TweenProps knobProps;
    knobProps.x = knobTarget;
    transitions.to(knob, knobProps, move);
}

Switch* newSwitch(Environment& env, SwitchOptions options) {
    return inParent(env, options.parent).add<Switch>(env, std::move(options));
}

}  // namespace vq

/*
 * Assembles a tappable rectangle from a background, an optional arrow, label, second label and
 * icon, all placed around the group's centre. A tap switches to the over colours at once and
 * starts a timer; when that fires, the normal colours return and the caller's onTap runs. options_
 * holds the normal colours throughout, so setColors updates it as well as the drawn objects.
 */
#include "toolkit/tap-button.h"

#include <algorithm>

#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"
#include "toolkit/button.h"
#include "toolkit/environment.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

constexpr const char* kArrowFile = "images/icon_arrow@3x.png";
constexpr double kArrowWidth = 14.8, kArrowHeight = 11;

}  // namespace

// id is copied out of options before they are moved into options_, which relies on id being
// declared ahead of it in the class.
TapButton::TapButton(plat::Display& display, Environment& env, TapButtonOptions options)
    : plat::Group(display), id(options.id), env_(env), options_(std::move(options)) {
    const TapButtonOptions& o = options_;
    const double w = o.width, h = o.height;
    background = newRect(0, 0, w, h);
    background->setHitTestable(true);
    background->setFillColor(o.fillColor);
    background->setStrokeColor(o.strokeColor);
    background->setStrokeWidth(o.strokeWidth);

    if (o.hasDisclosureIndicator) {
        disclosureIndicator = newImageRect(kArrowFile, kArrowWidth, kArrowHeight);
        disclosureIndicator->setScale(o.disclosureIndicatorScaleX, o.disclosureIndicatorScaleY);
        disclosureIndicator->setFillColor(o.disclosureIndicatorFillColor);
        disclosureIndicator->setAnchor(1, 0.5);
        // The arrow's right edge lies 5 units inside the button: at x = 145 for a width of 300.
        disclosureIndicator->setPosition(w / 2 - 5, 0);
    }

    const std::string font = o.font.empty() ? env.theme.fonts.light : o.font;
    // With a width of 300, a padding of 20 and an arrow, 260 units remain for the label.
    const double maxWidth = w - o.labelPadding - (disclosureIndicator ? 20 : 0);
    if (!o.label.empty()) {
        plat::TextOptions t{.text = o.label, .font = font, .fontSize = o.fontSize};
        // Alignment needs a text box of fixed width; the floor of 0 covers padding larger than the
        // button.
        if (o.align) {
            t.width = std::max(0.0, maxWidth);
            t.align = *o.align;
        }
        label = newText(t);
        label->setFillColor(o.labelColor);
        // A label without alignment is fitted to the width here; an aligned one only when
        // truncateAlignedLabel asks for it.
        if (!o.align || o.truncateAlignedLabel) adjustTextSize(*label, maxWidth);
        label->setPosition(o.labelOffsetX - (disclosureIndicator ? 5 : 0), o.labelOffsetY);
    }
    if (!o.subLabel.empty()) {
        subLabel = newText({.text = o.subLabel, .font = font, .fontSize = o.fontSize});
        subLabel->setFillColor(o.labelColor);
        subLabel->setAnchor(1, 0.5);
        // The second label ends 15 units before the arrow's left edge: 145 - 14.8 - 15 = 115.2 for
        // a width of 300 at scale 1. Without an arrow it ends where the arrow would.
        const double right =
            disclosureIndicator
                ? disclosureIndicator->x() - kArrowWidth * o.disclosureIndicatorScaleX - 15
                : w / 2 - 5;
        subLabel->setPosition(right, o.labelOffsetY);
    }
    if (!o.icon.empty()) {
        image = newImageRect(o.icon.path, o.icon.width, o.icon.height);
        image->setFillColor(o.imageFillColor);
        // iconLeft and iconTop measure from the button's edges to the icon's, while positions are
        // centres: width 300, iconLeft 10 and an icon 40 wide give -150 + 10 + 20 = -120. An axis
        // left unset is not moved.
        if (o.iconLeft) image->setX(-w / 2 + *o.iconLeft + o.icon.width / 2);
        if (o.iconTop) image->setY(-h / 2 + *o.iconTop + o.icon.height / 2);
    }

    o.position.apply(*this, w, h);
    access().role = plat::AccessRole::Button;
    access().name = o.accessibleName;
    // Without a callback no tap handler is installed, so the button neither flashes nor consumes
    // taps.
    if (o.onTap) {
        onTap = [this](const plat::TapEvent& e) {
            // Later taps of a multiple tap are consumed but not acted on, so a double tap calls
            // onTap once.
            if (e.numTaps == 1) tap(e);
            return true;
        };
    }
}

// The callback waits for the flash to end. The button may be removed in the meantime, so the timer
// holds a weak reference and then drops the tap silently. The event is captured by copy because
// the original reference does not last that long.
void TapButton::tap(const plat::TapEvent& event) {
    showColours(true);
    plat::WeakRef<TapButton> self(this);
    env_.platform.runtime->timerPerformWithDelay(kTapFlashMs,
                                                 [self, event](const plat::TimerEvent&) {
                                                     TapButton* button = self.get();
                                                     if (!button) return;
                                                     button->showColours(false);
                                                     plat::TapEvent e = event;
                                                     e.target = button;
                                                     // Comes last because the callback may remove the
                                                     // button; nothing after it touches the object.
                                                     if (button->options_.onTap)
                                                         button->options_.onTap(e);
                                                 });
}

// Storing the colours matters as much as applying them: showColours(false) reads options_, and
// would otherwise bring the old label colour back after the next tap. The arrow and icon keep
// their colours.
void TapButton::setColors(const plat::Color& fill, const plat::Color& stroke,
                          const plat::Color& labelColor) {
    options_.fillColor = fill;
    options_.strokeColor = stroke;
    options_.labelColor = labelColor;
    background->setFillColor(fill);
    background->setStrokeColor(stroke);
    if (label) label->setFillColor(labelColor);
    if (subLabel) subLabel->setFillColor(labelColor);
}

void TapButton::showColours(bool over) {
    const TapButtonOptions& o = options_;
    const plat::Color& c = over ? o.labelOverColor : o.labelColor;
    if (label) label->setFillColor(c);
    if (subLabel) subLabel->setFillColor(c);
    // With no over colour of its own the arrow keeps its normal one during the flash.
    if (disclosureIndicator)
        disclosureIndicator->setFillColor(
            over ? o.disclosureIndicatorOverFillColor.value_or(o.disclosureIndicatorFillColor)
                 : o.disclosureIndicatorFillColor);
    // An icon without an over colour is left alone on the way in; on the way out its normal colour
    // is set in either case.
    if (image && (!over || o.imageOverFillColor))
        image->setFillColor(over ? *o.imageOverFillColor : o.imageFillColor);
}

TapButton* newTapButton(Environment& env, TapButtonOptions options) {
    return inParent(env, options.parent).add<TapButton>(env, std::move(options));
}

}  // namespace vq

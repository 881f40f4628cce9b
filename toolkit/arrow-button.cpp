/*
 * Builds a tappable label with an arrow, laid out around the group's own origin so that the
 * placement can move it as a whole. The constructor creates the children, measures the label,
 * places both parts, sizes the background to them and installs the tap handler. A tap shows the
 * over colours at once and leaves the rest to a timer, which restores the colours and then calls
 * the caller's onTap.
 */
#include "toolkit/arrow-button.h"

#include <algorithm>

#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"
#include "toolkit/button.h"
#include "toolkit/environment.h"

namespace vq {

namespace {

constexpr const char* kArrowFile = "images/icon_arrow@3x.png";
constexpr double kArrowWidth = 14.8, kArrowHeight = 11;

plat::Text* newLabel(plat::Group& parent, const std::string& text, const std::string& font,
                     double size, plat::Color color) {
    plat::TextOptions t;
    t.text = text;
    t.font = font;
    t.fontSize = size;
    plat::Text* label = parent.newText(t);
    label->setFillColor(color);
    return label;
}

// Runs fn after the tap flash unless the control is gone by then.
template <class T>
void afterFlash(Environment& env, T* control, std::function<void(T&)> fn) {
    plat::WeakRef<T> weak(control);
    env.platform.runtime->timerPerformWithDelay(kTapFlashMs, [weak, fn](const plat::TimerEvent&) {
        if (T* c = weak.get()) fn(*c);
    });
}

}  // namespace

ArrowButton::ArrowButton(plat::Display& display, Environment& env, ArrowButtonOptions options)
    : plat::Group(display), env_(env), options_(std::move(options)) {
    // The parameter has been moved from by now, so everything below reads the member.
    const ArrowButtonOptions& o = options_;
    // Made first so that it lies behind the arrow and label; its size waits until the label has
    // been measured.
    background = newRect(0, 0, 0, 0);
    background->setHitTestable(true);
    background->setFillColor(o.fillColor);
    arrow = newImageRect(kArrowFile, kArrowWidth, kArrowHeight);
    arrow->setFillColor(o.arrowFillColor);
    label = newLabel(*this, o.label, o.font.empty() ? env.theme.fonts.light : o.font, o.fontSize,
                     o.labelColor);
    double lw = label->width();
    bool back = o.label == "VOLTAR";
    double contentWidth = kArrowWidth + 4 + lw;
    double h = std::max({kArrowHeight, label->height(), o.height});
    if (back) {
        // With a label 40 wide the content is 14.8 + 4 + 40 = 58.8, from -29.4 to 29.4: the
        // arrow's centre falls at -22 and the label's at 9.4. The other branch mirrors this, with
        // the label at -9.4 and the arrow at 22.
        arrow->setX(-contentWidth / 2 + kArrowWidth / 2);
        label->setX(arrow->x() + kArrowWidth / 2 + 4 + lw / 2);
    } else {
        // Any other label reads forward: the arrow turns to point right, after the label.
        arrow->setXScale(-1);
        label->setX(-contentWidth / 2 + lw / 2);
        arrow->setX(label->x() + lw / 2 + 4 + kArrowWidth / 2);
    }
    background->setSize(contentWidth, h);
    o.position.apply(*this, contentWidth, h);
    access().role = plat::AccessRole::Button;
    onTap = [this](const plat::TapEvent& e) {
        if (e.numTaps != 1) return true;
        label->setFillColor(options_.labelOverColor);
        arrow->setFillColor(options_.arrowOverColor);
        // The timer fires after this handler has returned, so it carries its own copy of the
        // event.
        plat::TapEvent event = e;
        event.target = this;
        afterFlash<ArrowButton>(env_, this, [event](ArrowButton& b) {
            b.label->setFillColor(b.options_.labelColor);
            b.arrow->setFillColor(b.options_.arrowFillColor);
            if (b.options_.onTap) b.options_.onTap(event);
        });
        return true;
    };
}

ArrowButton* newArrowButton(Environment& env, ArrowButtonOptions options) {
    return inParent(env, options.parent).add<ArrowButton>(env, std::move(options));
}

}  // namespace vq

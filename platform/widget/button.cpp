/*
 * Builds a button from a shape, optional pictures and a label, and turns touches on it into press,
 * release and general callbacks. The shape is the touch area and holds the focus during a press,
 * so moves and the end arrive even when the finger has left it. touch_ names the finger being
 * followed, and showOver switches every part between its two looks.
 */
#include "platform/widget/button.h"

#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/touch/touch.h"

namespace plat {

Button::Button(Display& display, Platform& platform, ButtonOptions options)
    : Group(display),
      id(options.id),
      onPress(std::move(options.onPress)),
      onRelease(std::move(options.onRelease)),
      onEvent(std::move(options.onEvent)),
      platform_(platform),
      style_(std::move(options)) {
    setPosition(style_.x, style_.y);
    access().role = AccessRole::Button;
    switch (style_.shape) {
        case ButtonShape::Rect:
            shape_ = newRect(0, 0, style_.width, style_.height);
            break;
        case ButtonShape::RoundedRect:
            shape_ = newRoundedRect(0, 0, style_.width, style_.height, style_.cornerRadius);
            break;
        case ButtonShape::Polygon:
            // Fewer than three vertices make no polygon, so the plain rectangle stands in.
            shape_ = style_.vertices.size() >= 3
                         ? static_cast<Shape*>(newPolygon(0, 0, style_.vertices))
                         : newRect(0, 0, style_.width, style_.height);
            break;
    }
    shape_->setStrokeWidth(style_.strokeWidth);
    shape_->setHitTestable(true);
    if (!style_.defaultFile.empty()) {
        // The fill turns transparent in both states so that only the picture shows; stroke colours
        // are kept.
        style_.fillDefault = style_.fillOver = {1, 1, 1, 0};
        defaultImage_ =
            newImageRect(style_.defaultFile, style_.baseDir, style_.width, style_.height);
        // An over picture counts only beside a default one, because showOver swaps the two.
        if (!style_.overFile.empty())
            overImage_ = newImageRect(style_.overFile, style_.baseDir, style_.width, style_.height);
    }
    TextOptions text;
    text.text = style_.label;
    text.font = style_.font;
    text.fontSize = style_.fontSize;
    text.align = Align::Center;
    label_ = newText(text);
    showOver(false);
    shape_->onTouch = [this](const TouchEvent& e) { return handleTouch(e); };
    // Text reaching past the shape can start a press too, yet handleTouch still focuses shape_ and
    // tests inside against it.
    label_->onTouch = shape_->onTouch;
}

void Button::setLabel(const std::string& text) {
    label_->setText(text);
}
const std::string& Button::label() const {
    return label_->text();
}

void Button::showOver(bool over) {
    shape_->setFillColor(over ? style_.fillOver : style_.fillDefault);
    shape_->setStrokeColor(over ? style_.strokeOver : style_.strokeDefault);
    label_->setFillColor(over ? style_.labelOver : style_.labelDefault);
    if (overImage_) {
        overImage_->setVisible(over);
        defaultImage_->setVisible(!over);
    }
}

bool Button::isInside(const TouchEvent& e) const {
    return shape_->hitsLocal(shape_->contentToLocal({e.x, e.y}));
}

bool Button::handleTouch(const TouchEvent& e) {
    ButtonEvent ev{toString(e.phase), isInside(e), e, this};
    switch (e.phase) {
        case TouchPhase::Began:
            if (platform_.touch) platform_.touch->setFocus(shape_, e.id);
            touch_ = e.id;
            pressed_ = true;
            showOver(true);
            if (onPress) onPress(ev);
            if (onEvent) onEvent(ev);
            return true;
        case TouchPhase::Moved:
            // Events from a finger other than the one that last began a press are refused.
            if (e.id != touch_) return false;
            showOver(ev.isInside);
            if (onEvent) onEvent(ev);
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            if (e.id != touch_) return false;
            touch_ = -1;
            pressed_ = false;
            if (!isRemoved()) showOver(false);
            // The focus is given back only while the shape still has it; after takeFocus the touch
            // belongs to another object, which must keep it.
            if (platform_.touch && platform_.touch->focus(e.id) == shape_)
                platform_.touch->setFocus(nullptr, e.id);
            // Sliding off before letting go calls off the release: an unscaled button 120 wide
            // centred at x = 100 spans 40 to 160, so ending at 170 skips onRelease, while onEvent
            // still gets "ended". A cancelled touch never fires it.
            const bool fires = e.phase == TouchPhase::Ended && ev.isInside;
            if (fires && onRelease) onRelease(ev);
            if (onEvent) onEvent(ev);
            return true;
        }
    }
    return false;
}

}  // namespace plat

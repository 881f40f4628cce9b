/*
 * Keeps the field's text and editing state and mirrors them in a background and one text object.
 * Changes of text pass through show(), which picks text or placeholder, and events pass through
 * emit(). edit(), submit() and endEditing() do nothing unless beginEditing() came first.
 */
#include "platform/widget/text-field.h"

#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"

namespace plat {

namespace {
constexpr double kInset = 6;
}

TextField::TextField(Display& display, Platform&, TextFieldOptions options)
    : Group(display),
      onUserInput(std::move(options.onUserInput)),
      text_(std::move(options.text)),
      placeholder_(std::move(options.placeholder)),
      returnKey_(std::move(options.returnKey)),
      textColor_(options.textColor),
      placeholderColor_(options.placeholderColor) {
    setPosition(options.x, options.y);
    background_ = newRect(0, 0, options.width, options.height);
    background_->setFillColor(options.backgroundColor);
    background_->setHitTestable(true);
    TextOptions t;
    t.font = options.font;
    t.fontSize = options.fontSize;
    shown_ = newText(t);
    shown_->setAnchor(0, 0.5);
    // x counts from the field's centre: a width of 200 puts the left edge at -100 and the text at
    // -94.
    shown_->setX(-options.width / 2 + kInset);
    show();
    background_->onTap = [this](const TapEvent&) {
        beginEditing();
        return true;
    };
}

void TextField::setText(const std::string& text) {
    text_ = text;
    show();
}

void TextField::show() {
    const bool empty = text_.empty();
    shown_->setText(empty ? placeholder_ : text_);
    shown_->setFillColor(empty ? placeholderColor_ : textColor_);
}

void TextField::emit(const char* phase) {
    if (onUserInput) onUserInput({phase, text_, this});
}

void TextField::beginEditing() {
    if (editing_) return;
    editing_ = true;
    emit("began");
}

void TextField::edit(const std::string& newText) {
    if (!editing_ || newText == text_) return;
    text_ = newText;
    show();
    emit("editing");
}

void TextField::submit() {
    if (!editing_) return;
    // Sent while editing_ is still true. If the handler calls endEditing() itself, the call below
    // finds nothing to do and "ended" is sent once.
    emit("submitted");
    endEditing();
}

void TextField::endEditing() {
    if (!editing_) return;
    editing_ = false;
    emit("ended");
}

}  // namespace plat

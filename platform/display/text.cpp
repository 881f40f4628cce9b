/*
 * Keeps a text and its measured layout in step. Setters that affect measurement go through
 * relayout(), which asks the display's fonts for a new layout and then reports the change;
 * alignment and colour report it without measuring again. Width and height read the stored layout,
 * so they are current once a setter returns.
 */
#include "platform/display/text.h"

#include <cmath>

#include "platform/display/display.h"
#include "platform/display/utf8.h"

namespace plat {

Text::Text(Display& display, const TextOptions& options)
    : DisplayObject(display, Kind::Text),
      text_(sanitizeUtf8(options.text)),
      font_(options.font),
      size_(options.fontSize > 0 && std::isfinite(options.fontSize) ? options.fontSize : 14),
      maxWidth_(options.width > 0 && std::isfinite(options.width) ? options.width : 0),
      align_(options.align) {
    setPosition(options.x, options.y);
    relayout();
}

void Text::relayout() {
    layout_ = display().fonts().layout(text_, font_, size_, maxWidth_);
    contentChanged();
}

void Text::setText(const std::string& text) {
    // Compared after cleaning, because text_ holds the cleaned form and raw invalid bytes would
    // not match it.
    std::string clean = sanitizeUtf8(text);
    if (clean == text_) return;
    text_ = std::move(clean);
    relayout();
}

void Text::setFont(const std::string& font) {
    if (font == font_) return;
    font_ = font;
    relayout();
}

void Text::setFontSize(double size) {
    if (size > 0 && assign(size_, size)) relayout();
}

void Text::setMaxWidth(double w) {
    // NaN and infinity are ignored; zero or less removes the limit.
    if (std::isfinite(w) && assign(maxWidth_, w > 0 ? w : 0)) relayout();
}

void Text::setAlign(Align a) {
    if (a == align_) return;
    align_ = a;
    contentChanged();
}

void Text::setFillColor(Color c) {
    if (c == color_) return;
    color_ = c;
    contentChanged();
}

const TextLayout& Text::layout() const {
    return layout_;
}
double Text::width() const {
    return maxWidth_ > 0 ? maxWidth_ : layout_.width;
}
double Text::height() const {
    return layout_.height;
}

}  // namespace plat

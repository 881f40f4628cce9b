#pragma once
#include <string>

#include "platform/display/color.h"
#include "platform/display/display-object.h"
#include "platform/display/font-engine.h"
#include "platform/display/text-options.h"

namespace plat {

// A text, laid out by the display's font engine. Its width is the maximum width when one
// is set, else the widest line; its height covers all lines. Invalid UTF-8 is kept as
// U+FFFD replacement characters.
class Text : public DisplayObject {
public:
    Text(Display& display, const TextOptions& options);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::string& font() const { return font_; }
    void setFont(const std::string& font);
    double fontSize() const { return size_; }
    void setFontSize(double size);
    double maxWidth() const { return maxWidth_; }
    void setMaxWidth(double w);
    Align align() const { return align_; }
    void setAlign(Align a);
    const Color& fillColor() const { return color_; }
    void setFillColor(Color c);
    void setFillColor(double r, double g, double b, double a = 1) { setFillColor({r, g, b, a}); }

    const TextLayout& layout() const;
    double width() const override;
    double height() const override;
    void setWidth(double) override {}
    void setHeight(double) override {}

private:
    void relayout();

    std::string text_;
    std::string font_;
    double size_;
    double maxWidth_;
    Align align_;
    Color color_;
    TextLayout layout_;
};

}  // namespace plat

#pragma once
// Port: text measurement and line breaking. The backend measures with the real font;
// tests use FixedFontEngine.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct TextLayout {
    std::vector<std::string> lines;  // after word wrap and explicit "\n"
    double width = 0;                // widest line, content units
    double height = 0;               // all lines
    double lineHeight = 0;
};

class FontEngine {
public:
    virtual ~FontEngine() = default;
    // maxWidth <= 0: no wrapping, only explicit line breaks. A word longer than maxWidth
    // is broken inside, over as many lines as it needs (see text-wrap.h). The text is
    // valid UTF-8.
    virtual TextLayout layout(std::string_view text, const std::string& font, double size,
                              double maxWidth) const = 0;
};

}  // namespace plat

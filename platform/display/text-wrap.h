#pragma once
// Line breaking shared by the font engines: each measures, this decides where lines end.
// One pass over the text, so its cost grows with the text's length and nothing more.
#include <string_view>

#include "platform/display/font-engine.h"

namespace plat {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // A run of text as drawn: wrapped lines are measured this way once they are made.
    virtual double width(std::string_view run) const = 0;
    // One code point alone; where lines break is decided by these sums.
    virtual double advance(char32_t codePoint) const = 0;
};

// Lines at every "\n"; with maxWidth > 0, also at the last space that fits, and inside a
// word wider than a line, between whole characters (a combining mark stays with the
// letter before it). The spaces a line breaks at are dropped. Every line holds at least
// one character, so a line narrower than any character still ends.
TextLayout wrapText(std::string_view text, double maxWidth, double lineHeight,
                    const TextMeasure& measure);

}  // namespace plat

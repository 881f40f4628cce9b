#include "platform/display/fixed-font-engine.h"

#include <algorithm>

namespace plat {
namespace {

// Code points of valid UTF-8, counted by their lead bytes.
std::size_t codePoints(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

TextLayout FixedFontEngine::layout(std::string_view text, const std::string&, double size,
                                   double maxWidth) const {
    TextLayout out;
    out.lineHeight = leading * size;
    const double cw = advance * size;
    auto widthOf = [&](std::string_view s) { return static_cast<double>(codePoints(s)) * cw; };

    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
        if (maxWidth <= 0 || widthOf(para) <= maxWidth) {
            out.lines.emplace_back(para);
        } else {
            std::string line;
            std::size_t pos = 0;
            while (pos <= para.size()) {
                std::size_t sp = para.find(' ', pos);
                if (sp == std::string_view::npos) sp = para.size();
                std::string word(para.substr(pos, sp - pos));
                const std::string candidate = line.empty() ? word : line + " " + word;
                if (widthOf(candidate) <= maxWidth || line.empty()) {
                    line = candidate;
                } else {
                    out.lines.push_back(line);
                    line = word;
                }
                pos = sp + 1;
            }
            out.lines.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    for (const auto& l : out.lines) out.width = std::max(out.width, widthOf(l));
    out.height = out.lineHeight * static_cast<double>(out.lines.size());
    return out;
}

}  // namespace plat

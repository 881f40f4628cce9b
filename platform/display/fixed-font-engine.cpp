/*
 * Lays text out without a real font: one fixed width per code point goes to wrapText(), which does
 * the breaking.
 */
#include "platform/display/fixed-font-engine.h"

#include <algorithm>

#include "platform/display/text-wrap.h"

namespace plat {
namespace {

class FixedMeasure final : public TextMeasure {
public:
    explicit FixedMeasure(double advance) : advance_(advance) {}
    // Code points of valid UTF-8, counted by their lead bytes.
    double width(std::string_view run) const override {
        const auto n = std::count_if(run.begin(), run.end(), [](char c) {
            // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter
            // counts once.
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        return static_cast<double>(n) * advance_;
    }
    double advance(char32_t) const override { return advance_; }

private:
    double advance_;
};

}  // namespace

TextLayout FixedFontEngine::layout(std::string_view text, const std::string&, double size,
                                   double maxWidth) const {
    // At size 20 the default factors give 10 units per code point and 24 per line.
    return wrapText(text, maxWidth, leading * size, FixedMeasure(advance * size));
}

}  // namespace plat

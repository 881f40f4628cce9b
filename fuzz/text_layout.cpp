// Arbitrary bytes as a text object's text, laid out at a random maximum width, then
// changed in place: what is shown must be UTF-8, every line must fit (or be one character
// with its marks) and wrapping drops nothing but the spaces it breaks at.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/display/display.h"
#include "platform/display/fixed-font-engine.h"
#include "platform/display/image-source.h"
#include "platform/display/utf8.h"
#include "platform/runtime/runtime.h"

namespace {

using fuzz::require;

// The text without its spaces and line breaks.
std::string printed(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\n') out += c;
    return out;
}

// One code point and only marks that join it.
bool oneCharacter(std::string_view line) {
    std::size_t i = 0, count = 0;
    while (i < line.size()) {
        const plat::CodePoint cp = plat::decodeUtf8(line, i);
        if (count++ > 0 && !plat::joinsPrevious(cp.value)) return false;
        i += cp.length;
    }
    return true;
}

void check(const plat::Text& t, const plat::FixedFontEngine& fonts, const std::string& given) {
    const std::string& shown = t.text();
    require(fuzz::isValidUtf8(shown), "text is UTF-8");
    require(!fuzz::isValidUtf8(given) || shown == given, "valid text is kept as given");
    require(plat::sanitizeUtf8(shown) == shown, "sanitising is idempotent");

    const plat::TextLayout& l = t.layout();
    const double cw = fonts.advance * t.fontSize();
    const double max = t.maxWidth();
    std::string joined;
    size_t breaks = 0;
    for (const std::string& line : l.lines) {
        require(fuzz::isValidUtf8(line), "line is UTF-8");
        require(line.find('\n') == std::string::npos, "no line holds a line break");
        const double w = static_cast<double>(fuzz::codePoints(line)) * cw;
        // Widths are sums of advances: the same sum taken in another order may differ in
        // its last bits.
        const double slack = 1e-9 * (w + 1);
        require(max <= 0 || w <= max + slack || oneCharacter(line),
                "line fits or is one character");
        require(w <= l.width + slack, "layout width covers every line");
        joined += line;
        joined += '\n';
    }
    for (char c : shown) breaks += c == '\n';
    require(l.lines.size() >= breaks + 1, "every line break starts a line");
    require(printed(joined) == printed(shown), "wrapping loses nothing but spaces");
    require(t.height() == l.lineHeight * static_cast<double>(l.lines.size()),
            "height covers all lines");
    if (max > 0) require(t.width() == max, "a set maximum is the width");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider in(bytes, size);
    plat::TextOptions options;
    // Half the inputs draw from the whole finite range, the others from widths near real ones,
    // where wrapping happens.
    options.width = in.ConsumeBool() ? in.ConsumeFloatingPoint<double>()
                                     : in.ConsumeFloatingPointInRange<double>(-10, 400);
    options.fontSize = in.ConsumeFloatingPointInRange<double>(-1, 64);
    const double nextWidth = in.ConsumeFloatingPoint<double>();
    const std::string second = in.ConsumeRandomLengthString(512);
    // Takes every byte left, so any further value must be drawn before it.
    options.text = in.ConsumeRemainingBytesAsString();

    // Declared before the display built from them, so they are destroyed after it.
    plat::Runtime runtime;
    plat::FixedFontEngine fonts;
    plat::MemoryImageSource images;
    plat::Display display(runtime, fonts, images);
    plat::Text* t = display.stage().newText(options);
    require(std::isfinite(t->fontSize()) && t->fontSize() > 0, "font size is usable");
    check(*t, fonts, options.text);
    // The same object is checked after each change, so a layout left over from the earlier width
    // or text would fail.
    t->setMaxWidth(nextWidth);
    check(*t, fonts, options.text);
    t->setText(second);
    check(*t, fonts, second);
    return 0;
}

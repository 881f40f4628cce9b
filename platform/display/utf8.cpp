/*
 * Decodes and repairs UTF-8 without keeping state: sanitizeUtf8 steps through a string by the
 * length decodeUtf8 reports, which is at least 1 even for bad input, so the walk always ends.
 */
#include "platform/display/utf8.h"

namespace plat {

CodePoint decodeUtf8(std::string_view s, std::size_t i) {
    constexpr CodePoint kInvalid{0xFFFD, 1, false};
    if (i >= s.size()) return kInvalid;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return {c, 1, true};
    std::size_t len = 0;
    char32_t cp = 0;
    // 0xC0 and 0xC1 could only start overlong two-byte forms; refusing them here leaves the later
    // overlong check just lengths 3 and 4.
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4, cp = c & 0x07;
    } else {
        return kInvalid;
    }
    if (i + len > s.size()) return kInvalid;
    for (std::size_t k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return kInvalid;
        // Each continuation byte adds six low bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return kInvalid;
    return {cp, len, true};
}

bool joinsPrevious(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200D;
}

std::string sanitizeUtf8(std::string_view s) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    // Only a first guess: each bad byte grows to three.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t ascii = i;
        while (ascii < s.size() && static_cast<unsigned char>(s[ascii]) < 0x80) ++ascii;
        out.append(s.substr(i, ascii - i));
        if ((i = ascii) == s.size()) break;
        const CodePoint cp = decodeUtf8(s, i);
        if (cp.valid)
            out.append(s.substr(i, cp.length));
        else
            out.append(kReplacement);
        // A bad sequence is skipped one byte at a time, so a cut-off E2 82 at the end gives two
        // replacements.
        i += cp.length;
    }
    return out;
}

}  // namespace plat

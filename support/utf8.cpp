/*
 * Splits text into whole characters and lowers case in place, without changing the text's length
 * in bytes.
 */
#include "support/utf8.h"

#include "platform/display/utf8.h"

namespace vq {

// The views point into the text behind s, which must outlive them.
std::vector<std::string_view> characters(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = plat::decodeUtf8(s, i).length;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

std::string lowerCase(std::string_view text, AccentedCapitals accented) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        } else if (accented == AccentedCapitals::Lower && c == 0xC3 && i + 1 < out.size()) {
            // "É" is C3 89 and "é" is C3 A9, so only the second byte moves, up by 0x20.
            auto n = static_cast<unsigned char>(out[i + 1]);
            if (n >= 0x80 && n <= 0x9E && n != 0x97) out[i + 1] = static_cast<char>(n + 0x20);
            ++i;
        }
    }
    return out;
}

}  // namespace vq

/*
 * Converts text between its encoded and plain forms: Base64 both ways, percent-decoding, HTML
 * escaping and substitution. The functions keep no state between calls. Base64 decoding is strict
 * and refuses malformed input as a whole, while percent-decoding copies through what it can't
 * read.
 */
#include "server/text-codec.h"

#include <array>

namespace vexa {

namespace {
constexpr const char* kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Gathers 6 bits per character and emits a byte once 8 are waiting, so "TWFu" gives "Man". Empty
// text decodes to an empty string, not nullopt.
std::optional<std::string> decodeBase64(const std::string& text) {
    std::array<int, 256> value;
    value.fill(-1);
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = i;
    std::string out;
    int bits = 0;
    int buffer = 0;
    size_t padding = 0;
    for (char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        int v = value[static_cast<unsigned char>(c)];
        // A character outside the alphabet, a line break included, or data after '=' refuses the
        // whole text.
        if (v < 0 || padding > 0) return std::nullopt;
        buffer = (buffer << 6) | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    // The length counts the padding: "TQ==" passes, "TQ" doesn't.
    if (padding > 2 || (text.size() % 4) != 0) return std::nullopt;
    return out;
}

std::string encodeBase64(const std::string& bytes) {
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Without the unsigned casts a byte of 0x80 or more could be sign-extended over its
        // neighbours' bits.
        unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out.push_back(kAlphabet[(n >> shift) & 63]);
    }
    // One or two bytes remain: "M" becomes "TQ==", "Ma" becomes "TWE=".
    if (i < bytes.size()) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string decodePercent(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]);
            int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                // Decoded output isn't scanned again: "%2541" gives "%41".
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::string escapeHtml(const std::string& text) {
    std::string out;
    // The '&' of an added entity isn't escaped again here, but a second call on the result would
    // do so.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty `from` matches everywhere, so the loop below would never advance.
    if (from.empty()) return;
    std::size_t at = text.find(from);
    if (at == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    // The search resumes in the old text after the match, so a `to` that contains `from` isn't
    // replaced again.
    for (; at != std::string::npos; at = text.find(from, done)) {
        out.append(text, done, at - done);
        out += to;
        done = at + from.size();
    }
    out.append(text, done, std::string::npos);
    text = std::move(out);
}

}  // namespace vexa

// The real encodings are Qt's; fuzz builds have no Qt. The file name logic only needs 32
// lower-case hex digits that depend on the address, so a plain FNV-1a spread over 128 bits
// stands in for the hash; the service client's query needs percent-encoding, written out.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/encoding.h"

namespace plat {

std::string md5Hex(std::string_view bytes) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    for (std::uint64_t seed : {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull}) {
        std::uint64_t h = seed;
        for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        for (int shift = 60; shift >= 0; shift -= 4) out += digits[(h >> shift) & 0xF];
    }
    return out;
}

std::string urlEscape(std::string_view text) {
    static const char* const digits = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~') {
            out += c;
        } else {
            out += '%';
            out += digits[b >> 4];
            out += digits[b & 0xF];
        }
    }
    return out;
}

}  // namespace plat

#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// One code point of UTF-8 read at a byte offset. An invalid sequence (a stray or missing
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF) reads as U+FFFD,
// one byte long, with valid false.
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 1;
    bool valid = false;
};
CodePoint decodeUtf8(std::string_view text, std::size_t at);

// A mark drawn onto the character before it (combining accents, variation selectors, the
// zero-width joiner), which a line break must not part from it.
bool joinsPrevious(char32_t codePoint);

// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view text);

}  // namespace plat

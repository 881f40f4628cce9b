#pragma once
#include <string>
#include <string_view>

namespace plat {

// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view text);

}  // namespace plat

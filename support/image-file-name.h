#pragma once
// The image cache's file name for a picture's address: the MD5 of the address in 32
// hexadecimal digits, ".", and the last four characters of its last path segment less
// one leading ".". Pure, so the fuzz target takes it alone.
#include <string>
#include <string_view>

namespace vq {

std::string imageFileName(std::string_view url);

}  // namespace vq

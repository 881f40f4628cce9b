#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// MD5 of the bytes, 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);

std::string base64Encode(std::string_view bytes);
// Absent when text is not Base64.
std::optional<std::string> base64Decode(std::string_view text);

// Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~),
// for one component of a query or path.
std::string urlEscape(std::string_view text);

}  // namespace plat

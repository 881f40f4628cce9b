#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace plat {

using Json = nlohmann::json;

// Absent when text is not valid JSON; never throws.
std::optional<Json> jsonDecode(std::string_view text);
// Compact form; invalid UTF-8 in strings is replaced, never thrown.
std::string jsonEncode(const Json& value);

}  // namespace plat

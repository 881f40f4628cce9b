#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace plat {

using Json = nlohmann::json;

// Copying or freeing a value recurses once per level: a few hundred kilobytes of
// brackets from outside would overflow the stack. No answer we read nests this deep.
constexpr int kMaxJsonDepth = 256;

// Whether no array or object of the text (strings aside) nests deeper than limit.
bool jsonNestsWithin(std::string_view text, int limit);
// Absent when text is not valid JSON or nests deeper than kMaxJsonDepth; never throws.
std::optional<Json> jsonDecode(std::string_view text);
// Compact form; invalid UTF-8 in strings is replaced, never thrown.
std::string jsonEncode(const Json& value);

}  // namespace plat

#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/data/json-fwd.h"

namespace plat {

// Copying or freeing a value recurses once per level: a few hundred kilobytes of
// brackets from outside would overflow the stack. No answer we read nests this deep.
constexpr int kMaxJsonDepth = 256;

// Absent when text is not exactly one JSON value (blanks around it aside) or nests
// deeper than maxDepth; never throws.
std::optional<Json> jsonDecode(std::string_view text, int maxDepth = kMaxJsonDepth);
// Compact form; invalid UTF-8 in strings is replaced, never thrown.
std::string jsonEncode(const Json& value);

}  // namespace plat

#pragma once
// Tolerant readers for service answers. The service writes numbers as numbers or as
// numeric texts, uses false or leaves a field out for "none", and sometimes sends the
// wrong type; every reader answers the empty value instead of throwing.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace vq::read {

using Json = nlohmann::json;  // complete where a file reads fields: include <nlohmann/json.hpp>

// The value under key, or null when j is not an object or the field is absent, null or false.
const Json* field(const Json& j, std::string_view key);

// A number, or a text that reads wholly as one.
std::optional<double> number(const Json& value);
std::optional<double> number(const Json& j, std::string_view key);
int integer(const Json& j, std::string_view key, int fallback = 0);

// A text; a number is written in decimal ("8", "2.5"); anything else is "".
std::string text(const Json& value);
std::string text(const Json& j, std::string_view key);

// True only for true, a non-zero number or the texts "true" / "1".
bool flag(const Json& j, std::string_view key);

// The array under key, or an empty array.
const Json& list(const Json& j, std::string_view key);

}  // namespace vq::read

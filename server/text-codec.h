#pragma once
// Decoders for what clients send in headers: Base64 and percent-encoding.
#include <optional>
#include <string>

namespace vexa {

std::optional<std::string> decodeBase64(const std::string& text);
std::string encodeBase64(const std::string& bytes);
std::string decodePercent(const std::string& text);
std::string escapeHtml(const std::string& text);

}  // namespace vexa

#pragma once
// Decoders for what clients send in headers (Base64 and percent-encoding), and the text
// substitutions of the answers.
#include <optional>
#include <string>

namespace vexa {

std::optional<std::string> decodeBase64(const std::string& text);
std::string encodeBase64(const std::string& bytes);
std::string decodePercent(const std::string& text);
std::string escapeHtml(const std::string& text);
// Every `from` in text by `to`, left to right, in one pass (an answer of thousands of
// addresses would otherwise move its tail once for each).
void replaceAll(std::string& text, const std::string& from, const std::string& to);

}  // namespace vexa

#pragma once
// UTF-8 text helpers shared by every rung.
#include <string>
#include <string_view>
#include <vector>

namespace vq {

// Whole UTF-8 characters, so that cuts and comparisons never split an accented letter.
// A byte of an invalid sequence (as the display reads it) counts as a character of its own.
std::vector<std::string_view> characters(std::string_view s);

// Whether lowerCase also lowers the accented capitals of Portuguese (U+00C0..U+00DE but the
// multiplication sign), so "NOTÍCIAS" and "Notícias" compare equal; input validation keeps
// them, so that they fail its character sets.
enum class AccentedCapitals { Lower, Keep };

// Lower case for A to Z, and for the accented capitals unless told to keep them.
std::string lowerCase(std::string_view text, AccentedCapitals accented = AccentedCapitals::Lower);

}  // namespace vq

#pragma once
// Decimal numbers read and written the same way whatever the user's locale: a Brazilian
// desktop's LC_NUMERIC writes "2,5", which strtod and printf would follow.
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The whole text as one finite number ("640.5", "-3", "1e3", "+2"), blanks around it
// allowed; nothing for anything else, a comma decimal included.
std::optional<double> parseDecimal(std::string_view text);

// Shortest form with at most `digits` significant digits ("2.5", "8", "1e+20"), as %.Ng.
std::string formatDecimal(double value, int digits = 15);
// A fixed number of decimals ("12.50"), as %.Nf.
std::string formatFixed(double value, int decimals);

}  // namespace plat

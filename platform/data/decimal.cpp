/*
 * Reads and writes doubles through the charconv functions, which ignore the locale; both
 * formatters go through write() and differ only in format.
 */
#include "platform/data/decimal.h"

#include <charconv>
#include <cmath>

namespace plat {

std::optional<double> parseDecimal(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars takes no sign of its own for positive numbers.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use: "2,5" gives 2 with end at the comma,
    // so the end check rejects it. It does accept "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {

std::string write(double value, std::chars_format format, int precision) {
    char buffer[512];  // the widest double in fixed form has 309 digits
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    // Text too long for the buffer, such as 1e300 with 300 decimals, comes back empty.
    if (ec != std::errc()) return {};
    return std::string(buffer, end);
}

}  // namespace

std::string formatDecimal(double value, int digits) {
    return write(value, std::chars_format::general, digits);
}

std::string formatFixed(double value, int decimals) {
    return write(value, std::chars_format::fixed, decimals);
}

}  // namespace plat

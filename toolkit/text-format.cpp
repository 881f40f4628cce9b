/*
 * Formats numbers and dates as Portuguese text, shortens text to a measured limit and checks typed
 * input against a set of characters. Its functions share no mutable state, so they can be called
 * in any order. Months and minutes given as text pass through one strict number parser, which
 * decides between a name or a padded digit and a plain fallback. Shortening and checking go by
 * whole UTF-8 characters, because an accented letter takes more than one byte.
 */
#include "toolkit/text-format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "support/image-file-name.h"
#include "support/utf8.h"

namespace vq {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Spaces around the number are dropped, then the rest must be one whole int: " 08 " gives 8, while
// "8a", "+8", blank text or a value too large for int gives none.
std::optional<int> toInt(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

constexpr std::array<std::string_view, 12> kMonths{"Janeiro",  "Fevereiro", "Março",    "Abril",
                                                   "Maio",     "Junho",     "Julho",    "Agosto",
                                                   "Setembro", "Outubro",   "Novembro", "Dezembro"};

// The letters are listed in lower case, so the caller lowers its text before comparing. "username"
// has no line of its own: it takes the last set, as an unknown kind does.
std::string_view charset(std::string_view kind) {
    if (kind == "password") return "abcdefghijklmnopqrswtuvxyz0123456789._-@!#$%()*+?";
    if (kind == "email") return "abcdefghijklmnopqrswtuvxyz0123456789._-@";
    if (kind == "text") return "abcdefghijklmnopqrswtuvxyz 'áéíóúàèìòùãiõñêîôûäëïöü-.";
    if (kind == "name") return "abcdefghijklmnopqrswtuvxyz 'áéíóúàèìòùãiõñêîôûäëïöüç-.123456789";
    if (kind == "phone") return "0123456789+ -()";
    if (kind == "birthday") return "0123456789/";
    return "abcdefghijklmnopqrswtuvxyz0123456789._-";
}

}  // namespace

std::string comma_value(std::string_view value) {
    size_t firstDigit = 0;
    while (firstDigit < value.size() && !isDigit(value[firstDigit])) ++firstDigit;
    if (firstDigit == value.size()) return std::string(value);
    size_t runEnd = firstDigit + 1;
    while (runEnd < value.size() && isDigit(value[runEnd])) ++runEnd;

    // The head keeps the first digit, so a lone leading group is never preceded by ".".
    std::string out(value.substr(0, firstDigit + 1));
    std::string_view run = value.substr(firstDigit + 1, runEnd - firstDigit - 1);
    // Groups are counted from the right. For 12345 the run after the first digit is "2345", so a
    // lead of 1 completes the head as "12" and ".345" follows.
    const size_t lead = run.size() % 3;
    out += run.substr(0, lead);
    for (size_t i = lead; i < run.size(); i += 3) {
        out += '.';
        out += run.substr(i, 3);
    }
    out += value.substr(runEnd);
    return out;
}

std::string comma_value(long long value) {
    return comma_value(std::to_string(value));
}

std::string getFilenameFromURL(std::string_view url) {
    return imageFileName(url);
}

std::string_view monthName(int month) {
    return month >= 1 && month <= 12 ? kMonths[static_cast<size_t>(month - 1)] : std::string_view{};
}

std::string formatDatetime(std::string_view day, std::string_view month, std::string_view hour,
                           std::string_view min) {
    auto m = toInt(month);
    std::string name = m ? std::string(monthName(*m)) : std::string();
    // Only the first letter is a capital, and "Março"'s cedilla is already lower case.
    if (!name.empty())
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    std::string out(day);
    out += " de ";
    out += name;
    out += " às ";
    out += hour;
    out += ':';
    // Two minute digits, as every time the app shows: "11:07", never "11:7".
    if (min.size() == 1 && toInt(min)) out += '0';
    out += min;
    return out;
}

std::string formatDateToMonthYear(std::string_view month, std::string_view year) {
    auto m = toInt(month);
    std::string_view name = m ? monthName(*m) : std::string_view{};
    if (name.empty()) return std::string(year);
    return std::string(name) + " " + std::string(year);
}

std::string truncateToWidth(std::string text, double maxWidth,
                            const std::function<double(const std::string&)>& width) {
    double current = width(text);
    // Each pass guesses the cut from how far the text is over the limit. With 20 characters
    // measuring 200 and a limit of 150, the ratio is 0.75 and the cut is 5 + 3 = 8, leaving 12
    // characters and the dots. The extra 3 makes room for the dots, or removes those of the pass
    // before. A cut as long as the text leaves "..." alone, which is returned even if it is still
    // too wide.
    for (int pass = 0; pass < 99 && current - maxWidth > 1; ++pass) {
        const double ratio = current > 0 ? maxWidth / current : 0;
        auto chars = characters(text);
        const long n = static_cast<long>(chars.size());
        const long cut = static_cast<long>(std::ceil(static_cast<double>(n) * (1 - ratio) + 3));
        std::string kept;
        for (long i = 0; i < n - cut; ++i) kept += chars[static_cast<size_t>(i)];
        text = kept + "...";
        current = width(text);
    }
    return text;
}

Validation validateString(const std::optional<std::string>& text,
                          std::optional<std::string_view> kind, std::optional<int> minLength,
                          bool lengthOnly) {
    // The order of the checks decides the code: a missing text with a minimum length is too short
    // (1), not outside the set (2). With lengthOnly and no minimum, even a missing text passes.
    if (minLength && (!text || static_cast<long>(characters(*text).size()) < *minLength))
        return {false, 1};
    if (lengthOnly) return {};
    if (!text) return {false, 2};  // nothing to check a set against

    const std::string_view k = kind.value_or("username");
    // Both sides are split into characters first; comparing bytes would let halves of two allowed
    // accented letters pass as a third.
    const auto allowed = characters(charset(k));
    const std::string lowered = lowerCase(*text, AccentedCapitals::Keep);
    for (auto ch : characters(lowered)) {
        bool found = false;
        for (auto a : allowed) found = found || a == ch;
        if (!found) return {false, 2};
    }
    if (k == "email") {
        const auto ats = std::count(lowered.begin(), lowered.end(), '@');
        const bool hasDot = lowered.find('.') != std::string::npos;
        // The count of "@" is tested first, so an empty text stops there and front() is not called
        // on it. The dot may stand anywhere: "a.b@c" passes.
        if (ats != 1 || !hasDot || lowered.front() == '.' || lowered.front() == '@')
            return {false, 3};
    }
    return {};
}

}  // namespace vq

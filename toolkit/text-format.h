#pragma once
// Formatting and validation in Brazilian Portuguese, free of any display object.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vq {

// Thousands separated by ".": 1234567 -> "1.234.567", 1234.5 -> "1.234.5".
// A value without any digit is returned as it is.
std::string comma_value(std::string_view value);
std::string comma_value(long long value);

// The image cache's file name: MD5 of the address, ".", and the last four characters
// of its last path segment less one leading ".".
std::string getFilenameFromURL(std::string_view url);

// "27 de agosto às 13:08": day, hour and minute as given; month as a number or numeric
// text (an unknown month leaves its name empty).
std::string formatDatetime(std::string_view day, std::string_view month, std::string_view hour,
                           std::string_view min);
// "Março 2015"; an unknown month gives the year alone.
std::string formatDateToMonthYear(std::string_view month, std::string_view year);
// The month's name from 1 to 12, empty otherwise.
std::string_view monthName(int month);

// Shortens text with "..." until width(text) <= maxWidth + 1, in at most 99 passes.
std::string truncateToWidth(std::string text, double maxWidth,
                            const std::function<double(const std::string&)>& width);

struct Validation {
    bool ok = true;
    int code = 0;  // 1 too short, 2 a character outside the kind's set, 3 not an e-mail form
};

// kind: "password", "username", "email", "text", "name", "phone", "birthday"; any other
// (or none) checks as "username".
Validation validateString(const std::optional<std::string>& text,
                          std::optional<std::string_view> kind = std::nullopt,
                          std::optional<int> minLength = std::nullopt, bool lengthOnly = false);

}  // namespace vq

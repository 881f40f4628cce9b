// Cache file names, number grouping, dates (raw and read from a date record), shortening
// and form validation, all from one input.
#include <fuzzer/FuzzedDataProvider.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "content/date-record.h"
#include "fuzz/fuzz_check.h"
#include "toolkit/text-format.h"

namespace {

using fuzz::require;

// Upper-case A to F fail here, so a hash written in capitals breaks the file name check.
bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Applied to both sides of a comparison, because the input may hold dots of its own that grouping
// must not be blamed for.
std::string withoutDots(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
    return s;
}

// The name must be 32 hex digits, a dot and then an extension that may be empty. Every check works
// from the result, so the hash itself is never recomputed.
void fileName(const std::string& url) {
    const std::string name = vq::getFilenameFromURL(url);
    // The size test comes first: it guarantees the 32 characters the scan reads and the dot at
    // index 32.
    require(
        name.size() >= 33 && std::all_of(name.begin(), name.begin() + 32, isHex) && name[32] == '.',
        "file name is a hash and a dot");
    require(name.find('/') == std::string::npos, "file name has no '/'");
    const std::string ext = name.substr(33);
    // Comparing sizes first keeps the unsigned subtraction from wrapping when the extension is
    // longer than the address. An empty extension passes.
    require(url.size() >= ext.size() && url.compare(url.size() - ext.size(), ext.size(), ext) == 0,
            "extension ends the address");
    // The limit is in bytes: four characters of at most four UTF-8 bytes each make 16.
    require(ext.size() <= 16, "extension is at most four characters");
    // Bytes that were broken in the address may stay broken in the name; a valid address must not
    // have a character cut in half.
    require(!fuzz::isValidUtf8(url) || fuzz::isValidUtf8(name), "extension keeps whole characters");
}

// Covers both overloads of comma_value: free text, where digits may sit anywhere, and a number,
// whose exact shape can be checked.
void grouping(const std::string& text, long long number) {
    const std::string out = vq::comma_value(text);
    require(withoutDots(out) == withoutDots(text), "grouping only adds dots");
    if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        require(out == text, "no digit, no change");

    // -?d{1,3}(.ddd)*
    const std::string n = vq::comma_value(number);
    require(withoutDots(n) == std::to_string(number), "number keeps its digits");
    const size_t head = n.find('.');
    // The minus sign is not part of the leading group. For -1234567, shown as "-1.234.567", the
    // first dot is at 2, and taking off the sign leaves a group of 1.
    const size_t firstGroup = (head == std::string::npos ? n.size() : head) - (number < 0);
    require(firstGroup >= 1 && firstGroup <= 3, "leading group of one to three digits");
    // Each dot must be followed by three characters and then another dot or the end. In
    // "1.234.567" the dot at 1 leads to the one at 5, and 5 + 4 is the size, 9.
    for (size_t dot = head; dot != std::string::npos; dot = n.find('.', dot + 1))
        require(dot + 4 == n.size() || n[dot + 4] == '.', "groups of three after the first");
}

// The four parts are arbitrary text, not real dates, so the checks look at where each part lands
// and not at what it means.
void dates(const std::string& day, const std::string& month, const std::string& hour,
           const std::string& min, const std::string& recordText) {
    // One broken part is enough to break the whole date, so UTF-8 is demanded of the result only
    // when all four parts have it.
    const bool valid = fuzz::isValidUtf8(day) && fuzz::isValidUtf8(month) &&
                       fuzz::isValidUtf8(hour) && fuzz::isValidUtf8(min);
    const std::string full = vq::formatDatetime(day, month, hour, min);
    // A one-digit minute shows with its zero.
    const bool oneDigit = min.size() == 1 && min[0] >= '0' && min[0] <= '9';
    // With hour "9" and minute "5" the date must end in " às 9:05"; a minute of "15", "" or "x" is
    // expected unchanged.
    const std::string tail = " às " + hour + ":" + (oneDigit ? "0" : "") + min;
    require(full.rfind(day + " de ", 0) == 0, "date starts with the day");
    require(full.size() >= tail.size() &&
                full.compare(full.size() - tail.size(), tail.size(), tail) == 0,
            "date ends with the time");
    require(!valid || fuzz::isValidUtf8(full), "date stays UTF-8");
    // The hour text serves as the year here: any text will do, as it only has to come out at the
    // end.
    const std::string monthYear = vq::formatDateToMonthYear(month, hour);
    require(monthYear.size() >= hour.size() &&
                monthYear.compare(monthYear.size() - hour.size(), hour.size(), hour) == 0,
            "month and year ends with the year");

    // The same formatting over what the service sends.
    auto j = vq::read::Json::parse(recordText, nullptr, false);
    // Parsing runs with exceptions off, so text that is not JSON arrives as a discarded value and
    // ends the check.
    if (j.is_discarded()) return;
    const vq::DateRecord d = vq::DateRecord::fromJson(j);
    const std::string shown = vq::formatDatetime(d.day.text, d.month.text, d.hour.text, d.min.text);
    // No condition on validity is needed here: the JSON parser refuses strings that are not UTF-8,
    // so the record's texts start out valid.
    require(fuzz::isValidUtf8(shown), "record date stays UTF-8");
    (void)vq::formatDateToMonthYear(d.month.text, d.year.text);
    (void)d.sortKey();
}

// The measure is linear in code points, which lets the result's width be worked out again without
// a font.
void shortening(const std::string& text, double maxWidth, double advance) {
    auto width = [advance](const std::string& s) {
        return advance * static_cast<double>(fuzz::codePoints(s));
    };
    const std::string out = vq::truncateToWidth(text, maxWidth, width);
    // Text returned unchanged is accepted at any width; the checks below apply to a result that
    // was altered.
    if (out == text) return;
    require(out.size() >= 3 && out.compare(out.size() - 3, 3, "...") == 0, "shortened ends in ...");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    require(text.rfind(out.substr(0, out.size() - 3), 0) == 0, "shortened keeps a prefix");
    if (!fuzz::isValidUtf8(text)) return;
    require(fuzz::isValidUtf8(out), "shortening keeps whole characters");
    // One unit over the maximum is tolerated, and a bare "..." is accepted at any width. With an
    // advance of 10 and a maximum of 20, "..." measures 30 and still passes.
    require(width(out) <= maxWidth + 1 || out == "...", "shortened fits");
}

void validation(FuzzedDataProvider& in, const std::string& text) {
    static const char* const kinds[] = {"password", "username", "email",   "text",
                                        "name",     "phone",    "birthday"};
    std::optional<std::string> value;
    if (in.ConsumeBool()) value = text;
    std::optional<std::string_view> kind;
    // The range includes its upper end: 0 to 6 choose a kind, and 7 leaves it unset.
    const auto pick = in.ConsumeIntegralInRange<size_t>(0, std::size(kinds));
    if (pick < std::size(kinds)) kind = kinds[pick];
    std::optional<int> minLength;
    // Any int can come out, negative and huge minimums included.
    if (in.ConsumeBool()) minLength = in.ConsumeIntegral<int>();
    const bool lengthOnly = in.ConsumeBool();

    const vq::Validation v = vq::validateString(value, kind, minLength, lengthOnly);
    require(v.code >= 0 && v.code <= 3 && v.ok == (v.code == 0), "ok exactly when no code");
    if (lengthOnly && !minLength) require(v.ok, "length only without a minimum passes");
    if (v.ok && !lengthOnly) {
        require(value.has_value(), "a missing text never passes the set check");
        // An unset kind compares unequal to "email", so it needs no test of its own.
        if (kind == "email")
            require(std::count(value->begin(), value->end(), '@') == 1 &&
                        value->find('.') != std::string::npos,
                    "an e-mail has one @ and a dot");
    }
}

}  // namespace

// Splits one input into all the arguments. The order of the draws decides which bytes feed which
// argument, so changing it gives saved inputs another meaning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider in(bytes, size);
    const std::string a = in.ConsumeRandomLengthString(256);
    const std::string b = in.ConsumeRandomLengthString(64);
    const std::string c = in.ConsumeRandomLengthString(64);
    const std::string d = in.ConsumeRandomLengthString(64);
    const long long number = in.ConsumeIntegral<long long>();
    // Negative widths are drawn on purpose, while the advance stays above zero so that longer text
    // is always wider.
    const double maxWidth = in.ConsumeFloatingPointInRange<double>(-1000, 5000);
    const double advance = in.ConsumeFloatingPointInRange<double>(0.01, 50);
    // Must run before the remaining bytes are taken: its draws would otherwise find nothing left
    // and give the same values each time.
    validation(in, a);
    const std::string record = in.ConsumeRemainingBytesAsString();

    fileName(a);
    grouping(a, number);
    dates(a, b, c, d, record);
    shortening(a, maxWidth, advance);
    return 0;
}

/*
 * Tables of inputs and expected results for the text helpers: thousands separators, Portuguese
 * dates, cutting to a width, checking typed input and naming files after addresses. The cases are
 * independent, so a new one can go in at any place. Many hold accented letters, because lengths
 * and cuts must count characters where UTF-8 uses two bytes.
 */
#include <gtest/gtest.h>

#include "toolkit/text-format.h"

namespace vq {
namespace {

TEST(KtAux, CommaValue) {
    // Dots are set in threes from the end of a run of digits and the text around it is kept.
    // "1234.5" becomes "1.234.5": the first dot is added, the second is the input's own.
    struct {
        const char* in;
        const char* out;
    } cases[] = {{"0", "0"},
                 {"7", "7"},
                 {"999", "999"},
                 {"1000", "1.000"},
                 {"100000", "100.000"},
                 {"1234567", "1.234.567"},
                 {"-1234", "-1.234"},
                 {"1234.5", "1.234.5"},
                 {"R$ 12345", "R$ 12.345"},
                 {"", ""},
                 {"abc", "abc"}};
    for (const auto& c : cases) EXPECT_EQ(comma_value(c.in), c.out) << c.in;
    // The integer overload must give the same grouping as the text one, sign included.
    EXPECT_EQ(comma_value(1234567LL), "1.234.567");
    EXPECT_EQ(comma_value(-1000LL), "-1.000");
}

TEST(KtAux, Dates) {
    // Only the minutes are padded: hour "9" stays "9" while minute "5" becomes "05". Months are
    // read with or without a leading zero.
    struct Case {
        const char *day, *month, *hour, *min, *shown;
    } cases[] = {
        {"27", "8", "13", "08", "27 de agosto às 13:08"},
        {"29", "12", "11", "7", "29 de dezembro às 11:07"},  // two minute digits
        {"1", "03", "9", "5", "1 de março às 9:05"},
        {"1", "03", "20", "0", "1 de março às 20:00"},
        {"1", "03", "20", "45", "1 de março às 20:45"},
        {"1", "13", "9", "5", "1 de  às 9:05"},  // unknown month: no name
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatDatetime(c.day, c.month, c.hour, c.min), c.shown) << c.shown;
    // The month opens the text here and takes a capital, unlike in the dates above.
    EXPECT_EQ(formatDateToMonthYear("3", "2015"), "Março 2015");
    EXPECT_EQ(formatDateToMonthYear("12", "2016"), "Dezembro 2016");
    // A month outside 1 to 12, or no number at all, leaves the year alone, without a leading
    // space.
    for (const char* bad : {"0", "13", "", "x", "-1"})
        EXPECT_EQ(formatDateToMonthYear(bad, "2015"), "2015");
}

TEST(KtAux, TruncateToWidth) {
    // One unit per character, so the expected cuts are easy to follow.
    auto chars = [](const std::string& s) {
        double n = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "canção", 8 bytes,
        // counts as 6.
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    struct {
        const char* in;
        double max;
        const char* out;
    } cases[] = {
        {"curto", 10, "curto"},
        {"onze letras", 10, "onze letras"},  // 11 <= 10 + 1: untouched
        {"doze letras!", 9.5, "doze l..."},  // cut = ceil(12 * (1 - 9.5/12) + 3) = 6
        {"canção de ninar", 9.5, "canção..."},
        {"qualquer", -5, "..."},  // gives up on "..." after the last pass
    };
    // "canção de ninar" has 15 characters, more than 9.5 + 1, and loses ceil(15 * (1 - 9.5/15) +
    // 3) = 9, which leaves "canção" and the dots.
    for (const auto& c : cases) EXPECT_EQ(truncateToWidth(c.in, c.max, chars), c.out) << c.in;
}

TEST(KtAux, ValidateString) {
    // Code 1 is too short, 2 a character outside the kind's set or an absent text with no minimum,
    // 3 a malformed e-mail address. Length is judged first: an absent text with a minimum of 3
    // gives 1, not 2. With lengthOnly the character set is not checked, so "çç!" passes as a
    // username.
    struct {
        std::optional<std::string> text;
        std::optional<std::string_view> kind;
        std::optional<int> min;
        bool lengthOnly;
        bool ok;
        int code;
    } cases[] = {
        {"JOANA", "name", std::nullopt, false, true, 0},
        {"Conceição", "name", std::nullopt, false, true, 0},
        {"Çedilha", "text", std::nullopt, false, false, 2},
        {"ação", "text", std::nullopt, false, false, 2},  // no ç in text
        {"abc0", "name", std::nullopt, false, false, 2},  // name has no 0
        {"O'Neil-Sá", "text", std::nullopt, false, true, 0},
        {"12.34", "phone", std::nullopt, false, false, 2},
        {"+55 (11) 9999-0000", "phone", std::nullopt, false, true, 0},
        {"01/02/1990", "birthday", std::nullopt, false, true, 0},
        {"joão", std::nullopt, std::nullopt, false, false, 2},  // username set
        {"joao_99", "unknown", std::nullopt, false, true, 0},
        {"fan@vexa.com", "email", std::nullopt, false, true, 0},
        {".fan@vexa.com", "email", std::nullopt, false, false, 3},
        {"@vexa.com", "email", std::nullopt, false, false, 3},
        {"a@b@vexa.com", "email", std::nullopt, false, false, 3},
        {"fan@vexa", "email", std::nullopt, false, false, 3},
        {"ab", "username", 3, false, false, 1},
        {std::nullopt, "username", 3, false, false, 1},
        {"çç!", "username", 3, true, true, 0},  // length only
        {"ção", "text", 4, false, false, 1},    // characters, not bytes
        {"p@ss(1)?", "password", 8, false, true, 0},
        {std::nullopt, "username", std::nullopt, false, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(absent)"));
        const Validation v = validateString(c.text, c.kind, c.min, c.lengthOnly);
        EXPECT_EQ(v.ok, c.ok);
        EXPECT_EQ(v.code, c.code);
    }
}

TEST(KtAux, FilenameFromURL) {
    // The endings fit the last four characters of the address, less anything up to a slash or dot,
    // behind one dot: "x/ab" gives ".ab" and "?v=2" gives ".?v=2".
    struct {
        const char* url;
        const char* ext;
    } cases[] = {{"http://x/a/capa.jpg", ".jpg"},
                 {"http://x/a/capa.jpeg", ".jpeg"},
                 {"http://x/capa.png", ".png"},
                 {"http://x/foto", ".foto"},
                 {"http://x/capa.jpg?v=2", ".?v=2"},
                 {"http://x/ab", ".ab"},
                 {"http://x/.", "."},
                 {"http://x/dir/", "."},
                 {"http://x/ação.jpé", ".jpé"}};
    for (const auto& c : cases) {
        const std::string name = getFilenameFromURL(c.url);
        // 32 hex digits of the digest and at least the dot. It is an ASSERT because substr(32)
        // throws on a name shorter than 32.
        ASSERT_GE(name.size(), 33u) << c.url;
        EXPECT_EQ(name.substr(32), c.ext) << c.url;
        // A slash would turn the name into a path with folders.
        EXPECT_EQ(name.find('/'), std::string::npos);
    }
    // The digest is of the whole address, query included.
    EXPECT_EQ(getFilenameFromURL("abc").substr(0, 32), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_NE(getFilenameFromURL("http://x/capa.jpg?v=1"),
              getFilenameFromURL("http://x/capa.jpg?v=2"));
}

}  // namespace
}  // namespace vq

/*
 * Checks small text helpers of the server: the written form of faults, Base64 and percent
 * decoding, placeholder replacement and the request log's line. The tests share no state and need
 * no running service.
 */
#include <gtest/gtest.h>

#include "server/fault.h"
#include "server/request-log.h"
#include "server/text-codec.h"

namespace vexa {
namespace {

TEST(Faults, TextFormsRoundTrip) {
    struct Case {
        std::string text;
        Fault fault;
    };
    const Case cases[] = {
        {"500", {Fault::Kind::Status500, 0}},
        {"not-json", {Fault::Kind::NotJson, 0}},
        {"no-envelope", {Fault::Kind::NoEnvelope, 0}},
        {"drop", {Fault::Kind::Drop, 0}},
        {"404", {Fault::Kind::Status404, 0}},
        {"stall", {Fault::Kind::Stall, 0}},
        {"not-media", {Fault::Kind::NotMedia, 0}},
        {"delay:50+stall", {Fault::Kind::Stall, 50}},
        {"delay:250", {Fault::Kind::None, 250}},
        {"delay:100+drop", {Fault::Kind::Drop, 100}},
        {"none", {}},
    };
    // Checked in both directions, so each text must be the very form faultName writes, with the
    // delay before the fault.
    for (const Case& c : cases) {
        EXPECT_EQ(parseFault(c.text), c.fault) << c.text;
        EXPECT_EQ(faultName(c.fault), c.text);
    }
    // Refused are an unknown status, a delay that is missing, negative, too large or followed by
    // other characters, and a plus with nothing after it.
    for (const char* bad : {"", "501", "delay:", "delay:-5", "delay:9999999", "delay:1x", "drop+"})
        EXPECT_FALSE(parseFault(bad)) << bad;
}

TEST(TextCodec, Base64AndPercentDecoding) {
    for (std::string s : {"", "a", "ab", "abc", "key:secret", "\xff\x00\x10"})
        EXPECT_EQ(decodeBase64(encodeBase64(s)), s);
    // In turn: a length that isn't a multiple of four, padding before the end and a character
    // outside the alphabet.
    EXPECT_FALSE(decodeBase64("abc"));
    EXPECT_FALSE(decodeBase64("ab=c"));
    EXPECT_FALSE(decodeBase64("a*bc"));
    // Hex digits count in either case. An incomplete or invalid escape stays as written, and a
    // plus is not turned into a space.
    EXPECT_EQ(decodePercent("a%3Ab%2fc%"), "a:b/c%");
    EXPECT_EQ(decodePercent("%zz+"), "%zz+");
}

TEST(TextCodec, ReplaceAllSubstitutesEveryPlaceOnce) {
    struct Case {
        const char *text, *to, *expected;
    } cases[] = {
        {"{base}/a {base}/b", "http://h", "http://h/a http://h/b"},
        {"{base}{base}", "x", "xx"},
        {"no place", "x", "no place"},
        {"{base}", "{base}{base}", "{base}{base}"},  // what it puts in is not looked at again
        {"{bas{base}e}", "", "{base}"},
        {"", "x", ""},
    };
    // In the nested row, removing the inner {base} leaves a new {base} behind, which must stay:
    // the search goes on after the replacement.
    for (const Case& c : cases) {
        std::string text = c.text;
        replaceAll(text, "{base}", c.to);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace vexa

namespace vexa {
namespace {

TEST(RequestLogLines, SecretsAreMaskedAndControlCharactersEscaped) {
    RequestLog log;
    // The user value carries a line break that would otherwise start a second, made-up log line.
    // Written as %0A, it keeps one request on one line.
    log.add({"GET",
             "/json/",
             "getNews",
             {{"type", "getNews"}, {"password", "s3cret"}, {"user", "a\nGET /forged"}},
             200,
             ""});
    const std::string line = log.records().at(0).line();
    EXPECT_EQ(line, "GET /json/?password=***&type=getNews&user=a%0AGET /forged -> 200");
}

}  // namespace
}  // namespace vexa

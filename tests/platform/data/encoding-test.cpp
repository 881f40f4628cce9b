#include <gtest/gtest.h>

#include "platform/data/encoding.h"
#include "platform/data/json.h"

namespace plat {
namespace {

TEST(Md5Hex, KnownDigestsInLowerCase) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"http://example.com/a.jpg", "6c1fd52c961019f29e4aff02e2387768"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& c : cases) EXPECT_EQ(md5Hex(c.in), c.out) << c.in;
}

TEST(Base64, RoundTripsBinaryAndRejectsGarbage) {
    const std::string binary("\x00\xff\x10key:secret", 13);
    EXPECT_EQ(base64Encode("key:secret"), "a2V5OnNlY3JldA==");
    EXPECT_EQ(base64Decode(base64Encode(binary)), binary);
    EXPECT_EQ(base64Decode(""), std::string());
    EXPECT_FALSE(base64Decode("not*base64!"));
}

TEST(UrlEscape, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(urlEscape("a-b_c.d~e"), "a-b_c.d~e");
    EXPECT_EQ(urlEscape("a b&c=d/e?f#g+"), "a%20b%26c%3Dd%2Fe%3Ff%23g%2B");
    EXPECT_EQ(urlEscape("notícias"), "not%C3%ADcias");
    // Bytes that are not UTF-8 (a Latin-1 "í") are escaped as they are, not replaced.
    EXPECT_EQ(urlEscape("not\xED"
                        "cias"),
              "not%EDcias");
}

TEST(Json, DecodesValidTextOnly) {
    auto v = jsonDecode(R"({"getNews":[{"id":"7"}]})");
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)["getNews"][0]["id"], "7");
    for (const char* bad : {"", "{", "<html>", "{\"a\":}", "[1,]"})
        EXPECT_FALSE(jsonDecode(bad)) << bad;
}

TEST(Json, RefusesAnyTextAfterTheValue) {
    using namespace std::string_literals;
    // The reader stopped at a NUL byte, taking what came before it as the whole text.
    for (const std::string& bad : {"{\"a\":1} x"s, "{\"a\":1}\0"s, "{\"a\":1}\0junk"s,
                                   "{\"a\":1}\0{}"s, "{\"a\":\"b\0\"}"s, "\0{\"a\":1}"s, "{}{}"s})
        EXPECT_FALSE(jsonDecode(bad)) << ::testing::PrintToString(bad);
    EXPECT_TRUE(jsonDecode(" {\"a\":1} \r\n\t"));
    EXPECT_TRUE(jsonDecode("{\"a\":\"\\u0000\"}"));  // an escaped NUL is a character
}

TEST(Json, RefusesNestingThatWouldOverflowTheStack) {
    auto nested = [](int levels) {
        return "{\"getNews\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
    };
    ASSERT_TRUE(jsonDecode(nested(kMaxJsonDepth - 1)));
    EXPECT_FALSE(jsonDecode(nested(kMaxJsonDepth)));
    // A few hundred kilobytes of brackets used to crash the first copy of the value.
    EXPECT_FALSE(jsonDecode(nested(300000)));
    // Brackets inside texts are no nesting.
    EXPECT_TRUE(jsonDecode("{\"t\":\"" + std::string(1000, '[') + "\\\"\"}"));
}

TEST(Json, EncodesCompactlyAndSurvivesInvalidUtf8) {
    EXPECT_EQ(jsonEncode(Json{{"a", 1}}), R"({"a":1})");
    EXPECT_NO_THROW(jsonEncode(Json(std::string("\xff\xfe"))));
}

}  // namespace
}  // namespace plat

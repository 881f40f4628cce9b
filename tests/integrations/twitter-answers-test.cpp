/*
 * Checks how Twitter's JSON answers become the app's own values, with no client or service
 * running. Each test feeds literal answers to one reader and compares the result, and most inputs
 * are malformed on purpose. Bad input costs only the part it spoils: a date loses one field, a
 * profile field keeps its old value, a timeline skips one entry. The token is the exception, since
 * an answer is either accepted whole or gives none.
 */
#include "integrations/twitter-answers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vq::test {
namespace {

using read::Json;

TEST(TwitterAnswers, CreatedAtGivesTheDateWithItsTextsAndTheMonthAsANumber) {
    // An empty text stands for a part that must be absent. The parts are read independently: "xx"
    // as the day loses the day but keeps month 8 and year 2008, and a time without seconds still
    // leaves the year found. Month names match by exact case, so "aug" gives no month. The offset
    // is not applied: 00:00:09 -0300 stays day 05, hour 00.
    struct Case {
        const char* createdAt;
        const char *day, *year, *hour, *min, *sec;
        int month;  // 0: absent
    } cases[] = {
        {"Wed Aug 27 13:08:45 +0000 2008", "27", "2008", "13", "08", "45", 8},
        {"Mon Jan 05 00:00:09 -0300 2026", "05", "2026", "00", "00", "09", 1},
        {"Fri Dec 31 23:59:59 +0000 1999", "31", "1999", "23", "59", "59", 12},
        {"Wed aug 27 13:08:45 +0000 2008", "27", "2008", "13", "08", "45", 0},
        {"Wed Aug 27 13:08 +0000 2008", "27", "2008", "13", "08", "", 8},
        {"Wed Aug 27", "27", "", "", "", "", 8},
        {"", "", "", "", "", "", 0},
        {"Wed Aug xx 13:08:45 +0000 2008", "", "2008", "13", "08", "45", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.createdAt);
        twitter::TweetTime t = twitter::tweetTime(c.createdAt);
        EXPECT_EQ(t.date.day.text, c.day);
        EXPECT_EQ(t.date.day.present, *c.day != '\0');
        EXPECT_EQ(t.date.year.text, c.year);
        EXPECT_EQ(t.date.hour.text, c.hour);
        EXPECT_EQ(t.date.min.text, c.min);
        EXPECT_EQ(t.sec, c.sec);
        EXPECT_EQ(t.date.month.present, c.month != 0);
        // An absent month also has the value 0, so the number alone already tells it from January,
        // which is 1.
        EXPECT_EQ(t.date.month.value, c.month);
    }
    // The minute keeps its leading zero as a text and reads as 8.
    EXPECT_EQ(twitter::tweetTime("Wed Aug 27 13:08:45 +0000 2008").date.min.value, 8);
}

TEST(TwitterAnswers, OnlyABearerAnswerWithAHeaderSafeTokenGivesAToken) {
    // The token ends up in a request header, so its characters matter as much as its presence. The
    // JSON parser turns \r\n in the raw string into a real line break, which would end the header
    // line and begin another; a space is refused too. The number 42 is not converted to text, and
    // a token type with a trailing space does not count as bearer.
    struct Case {
        const char* answer;
        std::optional<std::string> token;
    } cases[] = {
        {R"({"token_type":"bearer","access_token":"AAAA%2Fb-c.d_e~f+g/h="})",
         "AAAA%2Fb-c.d_e~f+g/h="},
        {R"({"token_type":"mac","access_token":"abc"})", std::nullopt},
        {R"({"token_type":"Bearer ","access_token":"abc"})", std::nullopt},
        {R"({"token_type":"bearer"})", std::nullopt},
        {R"({"token_type":"bearer","access_token":""})", std::nullopt},
        {R"({"token_type":"bearer","access_token":42})", std::nullopt},
        {R"({"token_type":"bearer","access_token":"abc\r\nX-Evil: 1"})", std::nullopt},
        {R"({"token_type":"bearer","access_token":"two words"})", std::nullopt},
        {R"({"errors":[{"code":99}]})", std::nullopt},
        {R"(["bearer","abc"])", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(twitter::bearerToken(Json::parse(c.answer)), c.token);
    }
}

TEST(TwitterAnswers, AnAccountAnswerCopiesOnlyTheFieldsItCarries) {
    // The profile as configured, before an answer. Cases that expect it back show that an answer
    // with nothing usable changes nothing.
    const TwitterArtistInfo initial{"Velimar Quostra", "VelimarQuostra1", "", std::nullopt};
    // Fields are judged one by one. A follower count may come as text, so "12" gives 12, but -5 is
    // refused; a name that is a number or null leaves the old one. An account inside an array is
    // not looked for.
    struct Case {
        const char* answer;
        TwitterArtistInfo expected;
    } cases[] = {
        {R"({"name":"V Q","screen_name":"vq","profile_image_url":"http://a/p.png",
             "followers_count":482317})",
         {"V Q", "vq", "http://a/p.png", 482317}},
        {R"({"followers_count":"12"})", {"Velimar Quostra", "VelimarQuostra1", "", 12}},
        {R"({"name":7,"screen_name":null,"followers_count":-5})", initial},
        {R"({"errors":[{"code":50,"message":"User not found."}]})", initial},
        {R"([{"name":"V Q"}])", initial},
        {R"("V Q")", initial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // readAccount() writes into the profile it is given, so each case starts from a new copy
        // and cannot see the fields set by the case before.
        TwitterArtistInfo info = initial;
        twitter::readAccount(Json::parse(c.answer), info);
        EXPECT_EQ(info.profileName, c.expected.profileName);
        EXPECT_EQ(info.profileHandler, c.expected.profileHandler);
        EXPECT_EQ(info.profileAvatarURL, c.expected.profileAvatarURL);
        EXPECT_EQ(info.followersCount, c.expected.followersCount);
    }
}

TEST(TwitterAnswers, ATimelineBecomesPostsWithTheAccountsProfile) {
    const TwitterArtistInfo info{"Velimar Quostra", "VelimarQuostra1", "http://a/p.png", 10};
    // Four entries give two posts. The one without id_str and the bare string are skipped, while
    // id 20 stays although it has no text and its date is a number. The id is required because
    // paging sends the last one as max_id.
    Json answer = Json::parse(R"([
        {"id_str":"30","text":"Boa noite","created_at":"Wed Aug 27 13:08:45 +0000 2008"},
        {"text":"sem id"},
        "not a tweet",
        {"id_str":"20","created_at":7}
    ])");
    TwitterPostList posts = twitter::readTimeline(answer, info);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].name, "twitter");
    EXPECT_EQ(posts[0].id, "30");
    EXPECT_EQ(posts[0].content, "Boa noite");
    EXPECT_EQ(posts[0].profileName, "Velimar Quostra");
    EXPECT_EQ(posts[0].profileHandler, "VelimarQuostra1");
    EXPECT_EQ(posts[0].profileAvatarURL, "http://a/p.png");
    EXPECT_EQ(posts[0].datetime.day.text, "27");
    EXPECT_EQ(posts[0].sec, "45");
    EXPECT_EQ(posts[1].id, "20");
    EXPECT_EQ(posts[1].content, "");
    // The unreadable date costs the post its date parts only, not its place in the list.
    EXPECT_FALSE(posts[1].datetime.day.present);

    // An error answer is an object, not an array, and reads as a timeline with no posts.
    EXPECT_TRUE(twitter::readTimeline(Json::parse(R"({"errors":[]})"), info).empty());
}

}  // namespace
}  // namespace vq::test

/*
 * Feeds hand-written JSON through the steps that turn a service answer into what the screens use.
 * openEnvelope first decides whether the text is JSON and holds the operation's key, and the
 * functions of answers then read the data inside into records, lists and groups. Most tests call
 * answers directly on parsed JSON, so a failure there does not involve the envelope. Odd values
 * are expected to become empty fields or dropped items, not errors. No server is needed, and apart
 * from the numeric locale set by one test the cases share no state.
 */
#include <gtest/gtest.h>

#include "content/answers.h"
#include "content/envelope.h"
#include "tests/harness/numeric-locale.h"

namespace vq {
namespace {

using Json = read::Json;

// Missing means the JSON could be read but the key is absent, null or false; NotJson covers text
// that cannot be parsed and also bare values such as 42. The difference matters to the client,
// which offers to send again after NotJson and reports a failure to most callers after Missing.
TEST(Envelope, OpensOnlyTheOperationsKey) {
    struct Case {
        std::string text;
        Envelope::Kind kind;
    } cases[] = {
        {R"({"getNews":[]})", Envelope::Kind::Present},
        {R"({"getNews":false})", Envelope::Kind::Missing},
        {R"({"getNews":null})", Envelope::Kind::Missing},
        {R"({"getVideos":[]})", Envelope::Kind::Missing},
        {R"([1,2])", Envelope::Kind::Missing},
        {R"("getNews")", Envelope::Kind::NotJson},
        {R"(42)", Envelope::Kind::NotJson},
        {"<html>erro</html>", Envelope::Kind::NotJson},
        {R"({"getNews":[)", Envelope::Kind::NotJson},
        {"", Envelope::Kind::NotJson},
        // Nesting deep enough to overflow the stack on copy is no answer of ours.
        {"{\"getNews\":" + std::string(300000, '[') + std::string(300000, ']') + "}",
         Envelope::Kind::NotJson},
    };
    for (const auto& c : cases) {
        // The message is cut to 40 characters because one of the cases is 600000 brackets long.
        EXPECT_EQ(openEnvelope("getNews", c.text).kind, c.kind) << c.text.substr(0, 40);
    }
    // An empty list is a present answer, and data is the value under the key, without the object
    // around it.
    EXPECT_EQ(openEnvelope("getNews", R"({"getNews":[]})").data, Json::array());
}

// The replacement works on whole "&#8211;" entities in a single pass. In "&&#8211;#8211;" the
// entity in the middle becomes a dash, and what is left around it is not joined into a new one.
// Without its semicolon, or with other digits, the text stays as it came, and so does accented
// text.
TEST(Envelope, ReplacesTheDashEntityBeforeDecoding) {
    auto env = openEnvelope("getNews", R"({"getNews":[{"title":"Show &#8211; Recife &#8211;"}]})");
    ASSERT_EQ(env.kind, Envelope::Kind::Present);
    EXPECT_EQ(answers::news(env.data).at(0)->title, "Show - Recife -");
    struct Case {
        const char* title;
        const char* read;
    } cases[] = {
        {"&#8211;Recife", "-Recife"},           {"&#8211;&#8211;", "--"},
        {"&&#8211;#8211;", "&-#8211;"},  // only whole entities, each once
        {"&#8211 e &#821;", "&#8211 e &#821;"}, {"sem traÃ§o", "sem traÃ§o"},
    };
    for (const Case& c : cases) {
        // The title is pasted into the JSON unescaped, so the titles in the table must hold no
        // quotes or backslashes.
        auto e =
            openEnvelope("getNews", std::string(R"({"getNews":[{"title":")") + c.title + R"("}]})");
        ASSERT_EQ(e.kind, Envelope::Kind::Present) << c.title;
        EXPECT_EQ(answers::news(e.data).at(0)->title, c.read) << c.title;
    }
}

// Dates keep both forms: "07" reads as the value 7 with the text "07", and the number 3 gets the
// text "3". For text fields a number becomes its digits, while false, null and objects become
// empty.
TEST(Records, ReadNumbersAndNumericTextsAlikeAndWrongTypesAsEmpty) {
    auto news = answers::news(Json::parse(R"([{
        "date": {"day": "07", "month": 3, "year": "2026"},
        "image": {"url": "http://h/a.jpg", "width": "300", "height": 200.5},
        "title": 12, "summary": false, "content": {"x": 1}, "webURL": null, "extra": 1
    }, 17, "texto", {"image": "", "date": "qualquer"}])"));
    // Of the four items 17 and "texto" go, so news[1] below is the fourth item of the answer.
    ASSERT_EQ(news.size(), 2u);  // items that are not objects are dropped
    const NewsItem& first = *news[0];
    EXPECT_EQ(first.date.day.value, 7);
    EXPECT_EQ(first.date.day.text, "07");
    EXPECT_EQ(first.date.month.text, "3");
    EXPECT_EQ(first.date.year.value, 2026);
    // An hour that was not sent is marked as not present, which keeps it apart from midnight.
    EXPECT_FALSE(first.date.hour.present);
    ASSERT_TRUE(first.image);
    EXPECT_EQ(first.image->width, 300);
    EXPECT_EQ(first.image->height, 200.5);
    EXPECT_EQ(first.title, "12");
    EXPECT_EQ(first.summary, "");
    EXPECT_EQ(first.content, "");
    EXPECT_EQ(first.webURL, "");
    // An empty text in place of the image object means there is no picture.
    EXPECT_FALSE(news[1]->image);
    // A date sent as free text is kept whole, so it can still be shown.
    EXPECT_EQ(news[1]->date.plainText, "qualquer");
}

TEST(Records, ReadDecimalTextsWithAPointOnABrazilianDesktop) {
    // Set before the answer is parsed, so the reading below runs where C's number functions expect
    // a decimal comma.
    vqtest::NumericLocale brazil(vqtest::kBrazil);
    ASSERT_TRUE(brazil.ok()) << vqtest::kBrazil << " is missing: tools/setup makes it";
    auto news = answers::news(Json::parse(R"([{
        "image": {"url": "http://h/a.jpg", "width": "640.5", "height": "360.25"}
    }])"));
    ASSERT_EQ(news.size(), 1u);
    ASSERT_TRUE(news[0]->image);
    // Read up to the comma C expects there, the picture would be 640 by 360.
    EXPECT_EQ(news[0]->image->width, 640.5);
    EXPECT_EQ(news[0]->image->height, 360.25);
    // Writing has to ignore the locale as well: "2,5" would be wrong here.
    EXPECT_EQ(read::text(Json(2.5)), "2.5");
}

// In these cases just a literal false turns hasLyric off; null and the text "no" leave it on. A
// false shop address becomes an empty one. The dvd list is a text instead of an array and must not
// disturb the reading of the albums.
TEST(Records, SongsKeepTheirNoneValues) {
    auto albums = answers::discography(Json::parse(R"({"album": [{
        "title": "Mar", "barcode": 7891, "HasRadio": "true",
        "radios": {"deezer": "http://d/1", "spotify": ""},
        "musics": [
            {"title": "A", "buyMusicURL": false, "hasLyric": false, "duration": {"min": 3, "sec": "07"}},
            {"title": "B", "buyMusicURL": "http://s/b", "hasLyric": null},
            {"title": "C", "hasLyric": "no"},
            7
        ]}], "dvd": "none"})"))
                      .album;
    ASSERT_EQ(albums.size(), 1u);
    const Album& album = *albums[0];
    EXPECT_EQ(album.barcode, "7891");
    EXPECT_TRUE(album.hasRadio);
    EXPECT_EQ(album.radios.at("deezer"), "http://d/1");
    // A radio with an empty address stays in the map and is not dropped.
    EXPECT_EQ(album.radios.at("spotify"), "");
    // Unlike news items, a song that is not an object is kept as an empty record, so the songs
    // hold the positions they were sent in.
    ASSERT_EQ(album.musics.size(), 4u);
    EXPECT_EQ(album.musics[0].buyMusicURL, "");
    EXPECT_FALSE(album.musics[0].hasLyric);
    EXPECT_EQ(album.musics[0].duration.min, "3");
    // Durations are kept as text, which preserves the leading zero of "07".
    EXPECT_EQ(album.musics[0].duration.sec, "07");
    EXPECT_EQ(album.musics[1].buyMusicURL, "http://s/b");
    EXPECT_TRUE(album.musics[1].hasLyric);
    EXPECT_TRUE(album.musics[2].hasLyric);
    EXPECT_EQ(album.musics[3].title, "");  // not a song record: an empty one
}

// Builds one event as the service sends it. The default of 21:00 serves the cases where the time
// of day does not matter.
Json event(const char* name, int day, int month, int year, int hour = 21, int min = 0) {
    return {
        {"name", name},
        {"date", {{"day", day}, {"month", month}, {"year", year}, {"hour", hour}, {"min", min}}}};
}

// The list arrives out of order. Within March 2026 the 5th comes before the 20th, and on the 5th
// the order is 18:00, 18:05, 22:30. March 2027 is a group of its own, so the key must include the
// year.
TEST(Shaping, EventsGroupedByYearAndMonthInTimeOrder) {
    Json list = {event("b", 20, 3, 2026),
                 event("next year", 1, 3, 2027),
                 event("late", 5, 3, 2026, 22, 30),
                 event("early", 5, 3, 2026, 18, 0),
                 event("early, later minute", 5, 3, 2026, 18, 5),
                 event("jan", 9, 1, 2026),
                 event("last year", 9, 12, 2025),
                 event("bad month", 9, 13, 2026),
                 {{"name", "no year"}, {"date", {{"day", 2}, {"month", 3}}}},
                 "not an event"};
    auto grouping = answers::events(list);
    struct Case {
        YearMonth month;
        std::vector<std::string> names;
    } cases[] = {
        {{2026, 3}, {"early", "early, later minute", "late", "b"}},
        {{2027, 3}, {"next year"}},
        {{2026, 1}, {"jan"}},
        {{2025, 12}, {"last year"}},
    };
    // Exactly four groups shows that month 13, the date without a year and the bare text were
    // dropped and opened no group of their own.
    EXPECT_EQ(grouping.size(), std::size(cases));
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const auto& e : grouping[c.month]) names.push_back(e->name);
        EXPECT_EQ(names, c.names) << c.month.year << "-" << c.month.month;
    }
}

// HasRadio counts when it is true or 1, and not when it is false or absent. The albums left keep
// their order.
TEST(Shaping, RadioAlbumsKeepOnlyThoseWithRadioInOrder) {
    auto albums = answers::radioAlbums(Json::parse(R"({"album": [
        {"title": "1", "HasRadio": true}, {"title": "2", "HasRadio": false},
        {"title": "3"}, {"title": "4", "HasRadio": 1}]})"));
    ASSERT_EQ(albums.size(), 2u);
    EXPECT_EQ(albums[0]->title, "1");
    EXPECT_EQ(albums[1]->title, "4");
}

// Pages count from one, so page 3 of 10 starts after 20 items and stops at the end of the list
// with 21 to 25. A page past the end, page 0 and a page size of 0 all give an empty slice.
TEST(Shaping, PageSlices) {
    std::vector<int> list(25);
    for (int i = 0; i < 25; ++i) list[i] = i + 1;
    struct Case {
        int num, page;
        std::vector<int> expected;
    } cases[] = {
        {10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {10, 3, {21, 22, 23, 24, 25}},
        {10, 4, {}},
        {10, 0, {}},
        {0, 1, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(pageSlice(list, c.num, c.page), c.expected) << c.page;
}

// The first song alone decides. "later only" is dropped although its second song has a preview,
// and "ok too" stays although its second song is empty. A missing or empty song list drops the
// album.
TEST(Shaping, PreviewAlbumsNeedAPreviewOnTheFirstSong) {
    auto albums = answers::previewAlbums(Json::parse(R"([
        {"title": "ok", "musics": [{"previewURL": "http://p/1.mp3"}]},
        {"title": "later only", "musics": [{"previewURL": ""}, {"previewURL": "http://p/2.mp3"}]},
        {"title": "no songs", "musics": []},
        {"title": "absent"},
        {"title": "first absent", "musics": [{"title": "x"}]},
        {"title": "ok too", "musics": [{"previewURL": "http://p/3.mp3"}, {}]}])"));
    ASSERT_EQ(albums.size(), 2u);
    EXPECT_EQ(albums[0]->title, "ok");
    EXPECT_EQ(albums[1]->title, "ok too");
}

// Two posts in a row from the same network are not merged: each gets its own group, with the
// network's profile repeated on it.
TEST(Shaping, FeedGivesOneGroupPerPostWithItsNetworkProfile) {
    auto groups = answers::socialFeed(Json::parse(R"({
        "posts": [{"network": "twitter", "content": "1", "image": ""},
                  {"network": "twitter", "content": "2", "image": {"url": "http://i/p.png", "width": "320"}},
                  {"network": "facebook", "content": "3"}],
        "networkInfo": {"twitter": {"profileName": "Velimar", "profileHandler": "@vq",
                                    "profileAvatarURL": "http://i/a.png"}}})"));
    ASSERT_EQ(groups.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(groups[i]->network, "twitter");
        EXPECT_EQ(groups[i]->profileHandler, "@vq");
        ASSERT_EQ(groups[i]->posts.size(), 1u);
    }
    EXPECT_FALSE(groups[0]->posts[0]->image);
    EXPECT_EQ(groups[1]->posts[0]->image->width, 320);
    // The answer has no profile for facebook, so the group's profile fields are empty, but the
    // post is still there.
    EXPECT_EQ(groups[2]->profileName, "");
    EXPECT_EQ(groups[2]->posts[0]->content, "3");
    // With no posts there are no groups, and the absent networkInfo does no harm.
    EXPECT_TRUE(answers::socialFeed(Json::parse(R"({"posts": []})")).empty());
}

TEST(Shaping, ProfileAndFeaturedAlbum) {
    auto profile = answers::profile(Json::parse(
        R"({"description": "Bio", "awards": {"gold": "3", "platinum": 1}, "likesFacebook": "1200"})"));
    EXPECT_EQ(profile.awards.gold, 3);
    EXPECT_EQ(profile.awards.platinum, 1);
    // An award that was not sent counts as zero.
    EXPECT_EQ(profile.awards.doublePlatinum, 0);
    EXPECT_EQ(profile.likesFacebook, 1200);
    EXPECT_FALSE(profile.image);
    // An array in place of the profile object is read as a profile with nothing known.
    EXPECT_FALSE(answers::profile(Json::array()).likesFacebook);

    auto album = answers::featuredAlbum(Json::parse(R"({"title": "Mar", "image": {
        "thumbnail": {"url": "http://i/t.jpg", "width": 320}, "@2x": {"url": "http://i/2.jpg", "width": 640},
        "@3x": "broken"}})"));
    EXPECT_EQ(album.title, "Mar");
    // The sizes are kept by name. "@3x" holds a text instead of a picture, so it is left out and
    // two remain.
    EXPECT_EQ(album.image.size(), 2u);
}

}  // namespace
}  // namespace vq

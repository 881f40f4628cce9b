// The service operations without HTTP: envelopes, shapes, paging and refusals.
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "server/content-server.h"
#include "server/operations.h"

namespace vexa {
namespace {

using nlohmann::json;

// Loads content and settings from the default locations afresh for each test, then calls
// runOperation directly. Several expectations are taken from the same content_ that the operations
// read.
class Operations : public ::testing::Test {
protected:
    // Both loaders share one error string, which the assertion prints. A fatal failure in SetUp
    // keeps the test body from running, so no test works on content that failed to load.
    void SetUp() override {
        std::string error;
        auto content = loadContent(ContentServer::defaultDataDir(), error);
        auto settings = loadSettings(ContentServer::defaultSettingsPath(), error);
        ASSERT_TRUE(content && settings) << error;
        content_ = std::move(*content);
        settings_ = *settings;
    }

    // Completes a request with store and os, and with the loaded credentials unless told not to.
    // Params is taken by value, so the additions stay out of the const tables the tests pass in.
    OperationResult run(Params params, bool withCredentials = true) {
        if (withCredentials) {
            params.emplace("user", settings_.serverKey);
            params.emplace("password", settings_.serverPass);
        }
        params.emplace("store", "apple");
        params.emplace("os", "ios");
        // The date is a fixed argument, not today's, so an answer that depends on it is the same
        // on every run.
        return runOperation(content_, params, settings_, Date{2026, 6, 15});
    }

    Content content_;
    Settings settings_;
};

// Looks at presence only: a key holding null or an empty string still counts. A value that is not
// an object contains no key.
bool hasKeys(const json& item, const std::vector<const char*>& keys) {
    for (const char* key : keys)
        if (!item.contains(key)) return false;
    return true;
}

TEST_F(Operations, EveryOperationAnswersItsEnvelopeWithItsShape) {
    struct Case {
        Params params;
        std::function<bool(const json&)> shape;
    };
    // The keys are copied: a captured initializer_list would outlive the array behind it.
    auto listOf = [](std::initializer_list<const char*> keys) {
        return [keys = std::vector<const char*>(keys)](const json& v) {
            // An empty array has to fail here, or the loop would have nothing to check and any set
            // of keys would pass.
            if (!v.is_array() || v.empty()) return false;
            for (const json& item : v)
                if (!hasKeys(item, keys)) return false;
            return true;
        };
    };
    // The lyric row borrows the first key of the loaded lyrics, so at least one must exist. The
    // rows expecting exactly 10 albums or posts need that many in the content.
    const Case cases[] = {
        {{{"type", "getNews"}, {"num", "10"}, {"page", "1"}},
         listOf({"date", "title", "summary", "content", "webURL"})},
        {{{"type", "getVideos"}, {"num", "10"}, {"page", "1"}},
         listOf({"date", "image", "title", "videoURL"})},
        {{{"type", "getEvents"}, {"num", "-1"}}, listOf({"name", "date", "address"})},
        {{{"type", "getPhotos"}, {"num", "10"}, {"page", "1"}}, listOf({"date", "image", "title"})},
        {{{"type", "getPreviewAlbums"}, {"num", "10"}, {"page", "1"}},
         listOf({"title", "artist", "image", "date", "barcode", "musics", "radios", "HasRadio"})},
        {{{"type", "getOtherArtists"}}, listOf({"name", "imageURL"})},
        {{{"type", "getDiscography"}, {"media", "album"}, {"num", "10"}, {"page", "1"}},
         [](const json& v) {
             return v["album"].size() == 10 && v["dvd"].empty() && v["single"].empty();
         }},
        {{{"type", "getSocialFeed"}, {"num", "10"}, {"page", "1"}},
         [](const json& v) {
             return v["posts"].size() == 10 && v["posts"][0].contains("datetime") &&
                    hasKeys(v["networkInfo"]["twitter"],
                            {"profileName", "profileHandler", "profileAvatarURL"});
         }},
        {{{"type", "getProfile"}},
         [](const json& v) {
             return hasKeys(v, {"description", "awards", "image", "likesFacebook"});
         }},
        {{{"type", "getFeaturedAlbum"}},
         [](const json& v) {
             return hasKeys(v, {"title", "subtitle", "artist", "description", "barcode",
                                "buyDiscURL", "buyDigitalAlbumURL"}) &&
                    hasKeys(v["image"], {"thumbnail", "@1x", "@2x", "@3x"});
         }},
        {{{"type", "getLyric"}, {"musicid", content_.lyrics.begin().key()}},
         [](const json& v) { return v.contains("lyric"); }},
    };
    for (const Case& c : cases) {
        std::string type = c.params.find("type")->second;
        OperationResult r = run(c.params);
        ASSERT_EQ(r.status, 200) << type << " " << r.body.dump();
        // The requested type must be the sole key of the body. The check is fatal because [] on a
        // non-const object would insert a null for a missing key, and the shape would then be
        // tested on that.
        ASSERT_TRUE(r.body.is_object() && r.body.size() == 1 && r.body.contains(type)) << type;
        EXPECT_TRUE(c.shape(r.body[type])) << type << ": " << r.body[type].dump().substr(0, 300);
    }
}

TEST_F(Operations, PagesCountFromOneAndMinusOneMeansAll) {
    const size_t total = content_.news.size();
    struct Case {
        std::string num, page;
        size_t expected;
        size_t firstIndex;
    };
    // The first index is (page - 1) * num, so one per page at page 5 gives index 4. The table
    // holds for 20 to 30 news items: with 24, page 3 has 24 - 20 = 4 and page 4 is past the end.
    // With num -1 the page number has no effect.
    const Case cases[] = {
        {"10", "1", 10, 0},          {"10", "2", 10, 10},
        {"10", "3", total - 20, 20}, {"10", "4", 0, 0},  // past the end: an empty list
        {"10", "999", 0, 0},         {"1", "5", 1, 4},
        {"-1", "1", total, 0},       {"-1", "7", total, 0},
    };
    for (const Case& c : cases) {
        OperationResult r = run({{"type", "getNews"}, {"num", c.num}, {"page", c.page}});
        const json& list = r.body["getNews"];
        ASSERT_EQ(list.size(), c.expected) << c.num << "/" << c.page;
        if (c.expected > 0) {
            EXPECT_EQ(list[0]["title"], content_.news[c.firstIndex]["title"]);
        }
    }
    // page may be left out, as the app does when it asks for everything
    EXPECT_EQ(run({{"type", "getDiscography"}, {"media", "album"}, {"num", "-1"}})
                  .body["getDiscography"]["album"]
                  .size(),
              content_.discography["album"].size());
}

TEST_F(Operations, CredentialsOtherThanTheShippedOnesAreRefused) {
    const Params cases[] = {
        {},
        {{"user", settings_.serverKey}},
        {{"user", settings_.serverKey}, {"password", "wrong"}},
        {{"user", "other"}, {"password", settings_.serverPass}},
        {{"user", settings_.serverKey}, {"password", settings_.serverPass + " "}},
    };
    for (const Params& credentials : cases) {
        Params params = credentials;
        // The rest of the request is valid, so only the credentials can cause the 403. The last
        // row, the right password plus a space, shows that the value is not trimmed before it is
        // compared.
        params.emplace("type", "getNews");
        params.emplace("num", "10");
        OperationResult r = run(params, false);
        EXPECT_EQ(r.status, 403);
        EXPECT_FALSE(r.body.contains("getNews"));
    }
}

TEST_F(Operations, MalformedRequestsAreClientErrors) {
    // run() adds valid credentials, so these requests get past the 403 to the parameter checks. 0
    // and -2 are the neighbours of -1, which means all. The two long numbers exceed a 32-bit int
    // (2147483647) and must be refused, not wrapped.
    const Params cases[] = {
        {{"num", "10"}},        // no type
        {{"type", ""}},         // empty type
        {{"type", "getNews"}},  // no num
        {{"type", "getNews"}, {"num", "ten"}},
        {{"type", "getNews"}, {"num", "10.5"}},
        {{"type", "getNews"}, {"num", "0"}},
        {{"type", "getNews"}, {"num", "-2"}},
        {{"type", "getNews"}, {"num", "100000000000"}},  // huge page
        {{"type", "getNews"}, {"num", "10"}, {"page", "0"}},
        {{"type", "getNews"}, {"num", "10"}, {"page", "x"}},
        {{"type", "getNews"}, {"num", "10"}, {"page", "99999999999"}},
        {{"type", "getDiscography"}, {"num", "10"}, {"media", "vinyl"}},
        {{"type", "getLyric"}},
        {{"type", "getLyric"}, {"musicid", ""}},
    };
    for (const Params& params : cases) {
        OperationResult r = run(params);
        EXPECT_EQ(r.status, 400) << r.body.dump();
        EXPECT_TRUE(r.body.contains("error"));
    }
}

TEST_F(Operations, UnknownThingsAnswerWithoutData) {
    OperationResult unknown = run({{"type", "getWeather"}});
    EXPECT_EQ(unknown.status, 200);
    EXPECT_FALSE(unknown.body.contains("getWeather"));

    // A lyric key nobody has: the envelope holds false, which the app reads as none.
    OperationResult lyric = run({{"type", "getLyric"}, {"musicid", "0000-1"}});
    EXPECT_EQ(lyric.body, json({{"getLyric", false}}));
}

TEST_F(Operations, PreviewAlbumsAllHaveSomePreview) {
    // Copied, not bound to a reference: the result of run() is a temporary that is gone after this
    // statement.
    const json list = run({{"type", "getPreviewAlbums"}, {"num", "-1"}}).body["getPreviewAlbums"];
    ASSERT_FALSE(list.empty());
    bool firstTrackWithout = false;
    for (const json& album : list) {
        bool any = false;
        // A missing previewURL reads as an empty string, so both count as no preview. An album
        // whose second track alone has a URL passes this check and still sets firstTrackWithout
        // below.
        for (const json& song : album["musics"]) any = any || !song.value("previewURL", "").empty();
        EXPECT_TRUE(any) << album["title"];
        firstTrackWithout = firstTrackWithout || album["musics"][0].value("previewURL", "").empty();
    }
    // One is left for the app to drop: its first track has none.
    EXPECT_TRUE(firstTrackWithout);
}

}  // namespace
}  // namespace vexa

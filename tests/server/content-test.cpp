// Relative sample dates and what the sample content must exercise in the app.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "server/content-server.h"
#include "server/content.h"
#include "server/operations.h"

namespace vexa {
namespace {

using nlohmann::json;

// Each row pairs a fixed today with a record as written and the date it must become, so the
// results don't hang on the clock.
TEST(ResolveDates, RelativeRecordsBecomeDatesOfTheRightDay) {
    struct Case {
        Date today;
        json written;
        json expected;
    };
    // Days back cross month ends by the calendar: 10 March less 10 days is 28 February in 2026.
    // Months carry into years: month 11 plus 14 is 25, which is January two years on. A "day" too
    // large for its month is cut to the last one (31 becomes 28 in February 2026), whereas
    // "relDay" runs over: 28 April plus 5 is 3 May.
    const Case cases[] = {
        {{2026, 3, 10}, {{"ago", 0}}, {{"day", 10}, {"month", 3}, {"year", 2026}}},
        {{2026, 3, 10}, {{"ago", 10}}, {{"day", 28}, {"month", 2}, {"year", 2026}}},
        {{2024, 3, 1}, {{"ago", 1}}, {{"day", 29}, {"month", 2}, {"year", 2024}}},
        {{2026, 1, 3}, {{"ago", 5}}, {{"day", 29}, {"month", 12}, {"year", 2025}}},
        // months and days run on across the turn of the month and of the year
        {{2026, 1, 20},
         {{"relMonth", -3}, {"day", 12}},
         {{"day", 12}, {"month", 10}, {"year", 2025}}},
        {{2026, 12, 20}, {{"relMonth", 2}, {"day", 3}}, {{"day", 3}, {"month", 2}, {"year", 2027}}},
        {{2026, 11, 20},
         {{"relMonth", 14}, {"day", 3}},
         {{"day", 3}, {"month", 1}, {"year", 2028}}},
        {{2026, 5, 20},
         {{"relMonth", 2}, {"day", 31}},
         {{"day", 31}, {"month", 7}, {"year", 2026}}},
        {{2026, 1, 20},
         {{"relMonth", 1}, {"day", 31}},
         {{"day", 28}, {"month", 2}, {"year", 2026}}},
        {{2026, 4, 28},
         {{"relMonth", 0}, {"relDay", 5}},
         {{"day", 3}, {"month", 5}, {"year", 2026}}},
        {{2026, 12, 31}, {{"relDay", 2}}, {{"day", 2}, {"month", 1}, {"year", 2027}}},
        {{2026, 4, 2},
         {{"relMonth", 0}, {"relDay", -6}},
         {{"day", 27}, {"month", 3}, {"year", 2026}}},
        {{2026, 4, 2},
         {{"relYear", 1}, {"month", 2}, {"day", 29}},
         {{"day", 28}, {"month", 2}, {"year", 2027}}},
        // hours and minutes stay; "text" writes numeric texts
        {{2026, 4, 2},
         {{"relMonth", 0}, {"day", 9}, {"hour", 21}, {"min", 0}, {"text", true}},
         {{"day", "9"}, {"month", "4"}, {"year", "2026"}, {"hour", "21"}, {"min", "0"}}},
    };
    // The record stands once under a key and once in a list, because resolveDates has to find
    // dates at either place inside a value.
    for (const Case& c : cases) {
        json value = {{"date", c.written}, {"list", json::array({c.written})}};
        resolveDates(value, c.today);
        EXPECT_EQ(value["date"], c.expected) << c.written.dump();
        EXPECT_EQ(value["list"][0], c.expected);
    }
    // A date without relative fields, and a text that merely mentions a year, must come through
    // unchanged.
    json plain = {{"date", {{"day", 1}, {"month", 2}, {"year", 2015}}}, {"other", "Anos 2010"}};
    json copy = plain;
    resolveDates(copy, {2026, 1, 1});
    EXPECT_EQ(copy, plain);
}

// Records marked "text" resolve to numeric strings, so a date field may hold either form. A string
// that doesn't start with a number makes stoi throw and fails the test.
int number(const json& v) {
    return v.is_string() ? std::stoi(v.get<std::string>()) : v.get<int>();
}

// Loads the service's default content anew for each test, with its dates still relative.
class SampleContent : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs on empty content and
    // the move below is reached only with a value.
    void SetUp() override {
        std::string error;
        auto loaded = loadContent(ContentServer::defaultDataDir(), error);
        ASSERT_TRUE(loaded) << error;
        content = std::move(*loaded);
    }
    Content content;
};

// The agenda opens on the current month and steps on month by month: whatever today is,
// the months ahead have shows, some in the next year, and one day has three.
TEST_F(SampleContent, EventsFillTheAgendaOnAnyDay) {
    // The first and last day of a year, one in the middle and a leap day: the places where
    // relative months and days are likeliest to go astray.
    for (Date today :
         {Date{2026, 1, 1}, Date{2026, 6, 15}, Date{2026, 12, 31}, Date{2028, 2, 29}}) {
        // A copy for each day, since resolveDates rewrites its value in place. On a shared one the
        // second day would find the dates already fixed by the first.
        json events = content.events;
        resolveDates(events, today);
        // Months counted on one line, so that differences hold across the year: December 2026 is
        // 24323 and January 2027 is 24324.
        const int now = today.year * 12 + today.month - 1;
        int thisMonth = 0, nextTwoMonths = 0, nextYear = 0;
        std::map<std::tuple<int, int, int>, int> perDay;
        std::set<int> monthsAhead;
        for (const json& e : events) {
            const json& d = e["date"];
            int y = number(d["year"]), m = number(d["month"]), day = number(d["day"]);
            // Checked before anything is counted, as a day outside its month would spoil the
            // tallies below.
            ASSERT_GE(day, 1);
            ASSERT_LE(day, daysInMonth(y, m));
            ASSERT_TRUE(d.contains("hour") && d.contains("min"));
            const int month = y * 12 + m - 1;
            // Comparisons add as 0 or 1 here, and one event can raise several of the counts.
            thisMonth += month == now;
            nextTwoMonths += month > now && month <= now + 2;
            nextYear += y == today.year + 1;
            // The window is this month and the four after it. Four different months out of these
            // five are asked for below, so one may stay empty.
            if (month >= now && month <= now + 4) monthsAhead.insert(month);
            // A day not seen yet starts at 0, so its first event makes it 1.
            ++perDay[{y, m, day}];
        }
        EXPECT_GE(thisMonth, 1) << today.month;
        EXPECT_GE(thisMonth + nextTwoMonths, 4) << today.month;
        EXPECT_GE(nextYear, 2) << today.month;
        EXPECT_GE(monthsAhead.size(), 4u) << today.month;
        int most = 0;
        for (auto& [day, n] : perDay) most = std::max(most, n);
        EXPECT_GE(most, 3) << "a day with three events";
    }
}

TEST_F(SampleContent, ListsHaveTheirVariety) {
    EXPECT_GE(content.news.size(), 25u);
    int withImage = 0, crlf = 0, nbsp = 0;
    for (const json& n : content.news) {
        // Counts the items that have the field at all. Some must have it and some must lack it, so
        // that the app meets both cases.
        withImage += n.contains("image");
        std::string s = n["summary"];
        // Summaries that begin with a line break or with a no-break space (two bytes in UTF-8)
        // must both occur, as leading blanks the app has to cope with.
        crlf += s.starts_with("\r\n");
        nbsp += s.starts_with("\xc2\xa0");
    }
    EXPECT_GT(withImage, 0);
    EXPECT_LT(withImage, static_cast<int>(content.news.size()));
    EXPECT_GT(crlf, 0);
    EXPECT_GT(nbsp, 0);

    EXPECT_EQ(content.videos.size(), 15u);
    EXPECT_EQ(content.photos.size(), 12u);
    // Holds the different album sizes. An album without "images" counts as 0, just like one with
    // an empty list.
    std::set<size_t> photoCounts;
    for (const json& a : content.photos)
        photoCounts.insert(a.value("images", json::array()).size());
    EXPECT_TRUE(photoCounts.contains(0) && photoCounts.contains(1) && photoCounts.contains(30));

    EXPECT_EQ(content.otherArtists.size(), 6u);
    int withoutApp = 0;
    // A missing link and an empty one count alike.
    for (const json& a : content.otherArtists) withoutApp += a.value("appURL", "").empty();
    EXPECT_GE(withoutApp, 1);

    std::set<std::string> networks;
    for (const json& p : content.social["posts"]) networks.insert(p["network"]);
    EXPECT_EQ(content.social["posts"].size(), 25u);
    EXPECT_EQ(networks, (std::set<std::string>{"facebook", "instagram", "twitter"}));
    // Each network that posts must also have its entry in networkInfo.
    for (const std::string& n : networks) EXPECT_TRUE(content.social["networkInfo"].contains(n));
}

TEST_F(SampleContent, DiscographyCoversEveryMix) {
    const json& d = content.discography;
    EXPECT_EQ(d["album"].size(), 12u);
    EXPECT_EQ(d["dvd"].size(), 3u);
    EXPECT_EQ(d["single"].size(), 4u);
    int hasRadio = 0, allLyricFalse = 0, noLyricField = 0;
    std::set<std::string> buyForms;
    std::set<size_t> radioCounts;
    // The three media share one record form, so the tallies run over all of them together.
    for (const char* media : {"album", "dvd", "single"}) {
        for (const json& a : d[media]) {
            hasRadio += a.value("HasRadio", false);
            size_t services = 0;
            // A service with an empty link is not counted, so radioCounts holds how many usable
            // links an album has.
            for (auto& [k, v] : a["radios"].items()) services += !v.get<std::string>().empty();
            radioCounts.insert(services);
            // Both start true and a single track can clear them: allFalse needs an explicit false
            // on every track, noneHas needs the field absent from every track. An album without
            // tracks would count for both.
            bool allFalse = true, noneHas = true;
            int n = 0;
            for (const json& song : a["musics"]) {
                ++n;
                allFalse = allFalse && song.contains("hasLyric") && song["hasLyric"] == false;
                noneHas = noneHas && !song.contains("hasLyric");
                // Presence is tested first, because operator[] on a const json must not be given a
                // missing key.
                if (!song.contains("buyMusicURL"))
                    buyForms.insert("absent");
                else if (song["buyMusicURL"] == false)
                    buyForms.insert("false");
                else if (song["buyMusicURL"] == "")
                    buyForms.insert("empty");
                else
                    buyForms.insert("link");
                // every track that may have a lyric has one under its key
                if (song.value("hasLyric", true) != false) {
                    // Track numbers start at 1 and follow the order of the list: the third track
                    // of barcode 123 has the key "123-3". Moving a track therefore means renaming
                    // its lyric.
                    std::string key = a["barcode"].get<std::string>() + "-" + std::to_string(n);
                    EXPECT_TRUE(content.lyrics.contains(key)) << key;
                }
            }
            allLyricFalse += allFalse;
            noLyricField += noneHas;
        }
    }
    EXPECT_EQ(hasRadio, 11);
    EXPECT_GE(allLyricFalse, 1);
    EXPECT_GE(noLyricField, 1);
    // Absent, false, empty and link must each occur at least once.
    EXPECT_EQ(buyForms.size(), 4u);
    EXPECT_TRUE(radioCounts.contains(1) && radioCounts.contains(9));
}

TEST_F(SampleContent, FeaturedAlbumHasTheFourWidths) {
    // A set, so two images of one width pass, but a width beyond the four expected fails.
    std::set<int> widths;
    for (auto& [key, image] : content.featuredAlbum["image"].items())
        widths.insert(image["width"].get<int>());
    EXPECT_EQ(widths, (std::set<int>{320, 640, 1080, 1242}));
    const json& awards = content.profile["awards"];
    EXPECT_TRUE(awards.contains("gold") && awards.contains("platinum") &&
                awards.contains("doublePlatinum"));
}

}  // namespace
}  // namespace vexa

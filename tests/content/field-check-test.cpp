// The field table's rules: each broken record is named with its field and value.
#include "content/field-check.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/app-requests.h"
#include "content/record-fields.h"

namespace vq {
namespace {

using read::Json;
namespace F = fields;

// Breaks no rule, so a case can change one field and expect one problem. 29 February 2024 is a
// leap day: setting the day to 30 leaves the calendar although 30 is an ordinary day number.
Json newsItem() {
    return Json::parse(R"({"date": {"day": 29, "month": 2, "year": 2024},
        "image": {"url": "http://h/media/img/a-640x360.jpg", "width": 640, "height": 360},
        "title": "Show", "summary": "Resumo", "content": "Texto", "webURL": "http://h/news/1"})");
}

// The date parts are strings, which pass just as the news item's numbers do, but the minute must
// have two digits: "05" passes and "5" is a problem. An empty image and webURL are valid here and
// hand back no address.
Json post() {
    return Json::parse(R"({"network": "twitter",
        "datetime": {"day": "3", "month": "4", "year": "2026", "hour": "9", "min": "05"},
        "content": "Oi", "image": "", "webURL": ""})");
}

// Holds both ways of saying there is no link: false for buyMusicURL and an empty string for
// deezer. Neither is a problem nor adds an address, so the album yields three: the cover, the
// preview and spotify.
Json album() {
    return Json::parse(R"({"title": "Maré", "artist": "V", "barcode": "789",
        "image": {"url": "https://h/c.jpg", "width": 600, "height": 600},
        "date": {"day": 1, "month": 8, "year": 2026},
        "musics": [{"title": "Um", "previewURL": "http://h/a.wav", "buyMusicURL": false,
                    "hasLyric": true, "duration": {"min": "3", "sec": "07"}}],
        "radios": {"deezer": "", "spotify": "http://h/radio/spotify"}, "HasRadio": true})");
}

TEST(FieldCheck, WholeRecordsPassAndHandBackTheirAddresses) {
    FieldReport report;
    checkRecord(newsItem(), F::news::record, "news 1", report);
    checkRecord(post(), F::post::record, "post 1", report);
    checkRecord(album(), F::album::record, "album 1", report);
    for (const auto& p : report.problems)
        ADD_FAILURE() << p.record << " " << p.field << " " << p.value;
    // Two come from the news item, none from the post and three from the album, in the order the
    // records were checked, so index 2 is the album cover. ASSERT ends the test on a short list,
    // before the indexing below.
    ASSERT_EQ(report.addresses.size(), 5u);
    EXPECT_EQ(report.addresses[0].field, "image.url");
    ASSERT_TRUE(report.addresses[0].declared);
    EXPECT_EQ(report.addresses[0].declared->width, 640);
    EXPECT_EQ(report.addresses[1].kind, F::Kind::PageURL);
    // Reported names count list items from 1, so musics[1] is the element a JSON pointer reaches
    // as /musics/0.
    EXPECT_EQ(report.addresses[3].field, "musics[1].previewURL");
    EXPECT_EQ(report.addresses[3].kind, F::Kind::AudioURL);
    EXPECT_EQ(report.addresses[4].field, "radios.spotify");
}

// One rule broken per case: the problem names the field and the value as written.
TEST(FieldCheck, EachBrokenRuleIsNamed) {
    struct Case {
        const F::Record* table;
        Json (*make)();
        const char* pointer;  // the field to break, as a JSON pointer
        Json value;           // its new value; null removes it
        const char* field;
        const char* value_shown;
    };
    // A default Json is null, which the loop below takes as the signal to erase the field. So this
    // table can't test a field that is present with the value null.
    const Json absent;
    const Case cases[] = {
        {&F::news::record, newsItem, "/date/month", 13, "date.month", "13"},
        {&F::news::record, newsItem, "/date/month", 0, "date.month", "0"},
        {&F::news::record, newsItem, "/date/day", 30, "date.day", "30"},  // 30 February
        {&F::news::record, newsItem, "/date/year", "20x6", "date.year", "\"20x6\""},
        {&F::news::record, newsItem, "/title", absent, "title", "(absent)"},
        {&F::news::record, newsItem, "/title", "", "title", "\"\""},
        {&F::news::record, newsItem, "/title", Json::array(), "title", "[]"},
        {&F::news::record, newsItem, "/webURL", "ftp://h/news/1", "webURL", "\"ftp://h/news/1\""},
        {&F::news::record, newsItem, "/image/width", 640.5, "image.width", "640.5"},
        {&F::news::record, newsItem, "/image/height", absent, "image.height", "(absent)"},
        {&F::news::record, newsItem, "/image/url", "", "image.url", "\"\""},
        {&F::news::record, newsItem, "/image", "capa.jpg", "image", "\"capa.jpg\""},
        {&F::post::record, post, "/datetime/min", "5", "datetime.min", "\"5\""},
        {&F::post::record, post, "/datetime/min", 7, "datetime.min", "7"},
        {&F::post::record, post, "/datetime/min", "60", "datetime.min", "\"60\""},
        {&F::post::record, post, "/datetime/hour", 24, "datetime.hour", "24"},
        {&F::post::record, post, "/network", "orkut", "network", "\"orkut\""},
        {&F::album::record, album, "/musics/0/duration/sec", "7", "musics[1].duration.sec",
         "\"7\""},
        {&F::album::record, album, "/musics/0/hasLyric", "false", "musics[1].hasLyric",
         "\"false\""},
        {&F::album::record, album, "/musics/0/previewURL", "a.wav", "musics[1].previewURL",
         "\"a.wav\""},
        {&F::album::record, album, "/musics", Json::object(), "musics", "{}"},
        {&F::album::record, album, "/radios/deezer", "deezer.com", "radios.deezer",
         "\"deezer.com\""},
    };
    for (const Case& c : cases) {
        Json record = c.make();
        const Json::json_pointer at(c.pointer);
        // Erasing goes through the parent: /date/month splits into the object at /date and the key
        // month.
        if (c.value.is_null())
            record[at.parent_pointer()].erase(at.back());
        else
            record[at] = c.value;
        FieldReport report;
        checkRecord(record, *c.table, "item", report);
        // Exactly one, so a bad part must not set off a second complaint: month 13 is reported as
        // date.month with nothing said about the day, which no longer has a month to be checked
        // against.
        ASSERT_EQ(report.problems.size(), 1u) << c.pointer << " = " << c.value.dump();
        EXPECT_EQ(report.problems[0].field, c.field) << c.pointer;
        EXPECT_EQ(report.problems[0].value, c.value_shown) << c.pointer;
        EXPECT_FALSE(report.problems[0].fanSees.empty());
    }
}

// A post shows its time as written: the report quotes what the fan reads.
TEST(FieldCheck, APostsMinuteIsQuotedAsTheFanReadsIt) {
    Json late = post();
    // A plain 5 carries no leading zero, so with the hour "9" the fan reads 9:5 instead of 9:05.
    // The quotes in the search text are part of the message.
    late["datetime"]["min"] = 5;
    FieldReport report;
    checkRecord(late, F::post::record, "post", report);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].fanSees.find("\"9:5\""), std::string::npos)
        << report.problems[0].fanSees;
}

// The minute rule depends on the table: a post's bare 7 is a problem, while an event's bare 0
// passes. A lyric's author given as false and a like count written as a string pass too.
TEST(FieldCheck, EventsPadTheirMinuteAndOptionalFieldsMayBeNone) {
    FieldReport report;
    checkRecord(Json::parse(R"({"name": "Show", "date": {"day": 9, "month": 4, "year": 2026,
        "hour": 21, "min": 0}, "address": {"name": "Teatro", "city": "Manaus", "state": "AM"}})"),
                F::event::record, "event", report);
    checkRecord(Json::parse(R"({"lyric": "La la", "author": false})"), F::lyric::record, "lyric",
                report);
    checkRecord(Json::parse(R"({"description": "Bio", "likesFacebook": "1200",
        "image": {"url": "http://h/p.jpg", "width": 300, "height": 300}})"),
                F::profile::record, "profile", report);
    for (const auto& p : report.problems)
        ADD_FAILURE() << p.record << " " << p.field << " " << p.value;
}

// Covers both century rules: 2000 divides by 400 and keeps its 29 February, while 1900 divides by
// 100 but not by 400 and has none. Day 0 and month 13 must give false, not wrap into a
// neighbouring month or year.
TEST(FieldCheck, RealDates) {
    struct Case {
        int day, month, year;
        bool real;
    } cases[] = {{29, 2, 2024, true},  {29, 2, 2026, false}, {29, 2, 2000, true},
                 {29, 2, 1900, false}, {31, 4, 2026, false}, {31, 12, 2026, true},
                 {0, 1, 2026, false},  {1, 13, 2026, false}};
    for (const Case& c : cases)
        EXPECT_EQ(isRealDate(c.day, c.month, c.year), c.real)
            << c.day << "/" << c.month << "/" << c.year;
}

// The requests the checker walks and the export writes are the ones the app's lists send.
TEST(FieldCheck, EveryListRequestAsksForTheScreensPageSize) {
    for (const auto& r : requests::all) {
        if (r.paged) {
            EXPECT_EQ(r.num, requests::kPageSize) << r.operation;
        }
        // The paging field is looked up among the keys of the record's own table, so renaming a
        // key there without changing the request fails here.
        if (r.shape == requests::Shape::RecordList) {
            bool found = false;
            for (const auto* f : r.record->fields) found = found || f->key == r.pagedBy;
            EXPECT_TRUE(found) << r.operation << " pages by a field its record lacks";
        }
    }
}

}  // namespace
}  // namespace vq

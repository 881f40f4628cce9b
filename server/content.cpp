/*
 * Loads the sample data files into one Content and turns their relative dates into calendar dates.
 * loadContent reads the files one after another and stops at the first that fails, then checks and
 * repairs the shapes that request handlers rely on. resolveDates is a separate, later step: it
 * walks a JSON value and hands relative date records to resolveDate, with the day to count from
 * given by the caller. Nothing is kept here between calls, so content loaded once can be resolved
 * for different days, provided a copy is resolved.
 */
#include "server/content.h"

#include <algorithm>
#include <fstream>

namespace vexa {

using nlohmann::json;

namespace {

// Parsing runs with exceptions off, so malformed text comes back as a discarded value. That value
// has neither the list nor the object type, so the one type test below catches syntax errors and
// wrong shapes alike.
bool readJson(const std::string& dir, const char* name, json::value_t type, json& out,
              std::string& error) {
    std::string path = dir + "/" + name;
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    out = json::parse(in, nullptr, false);
    if (out.type() != type) {
        error = path + " is not the expected JSON " +
                (type == json::value_t::array ? "list" : "object");
        return false;
    }
    return true;
}

// A number written as text or with a fraction counts as absent: "ago": "3" gives the fallback, not
// 3.
int intField(const json& object, const char* key, int fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

bool isRelativeDate(const json& object) {
    return object.contains("ago") || object.contains("relDay") || object.contains("relMonth") ||
           object.contains("relYear");
}

// When a record holds several relative keys, the first in the order ago, relYear, relDay, relMonth
// decides.
void resolveDate(json& date, const Date& today) {
    Date resolved;
    if (date.contains("ago")) {
        resolved = addDays(today, -intField(date, "ago", 0));
    } else if (date.contains("relYear")) {
        resolved.year = today.year + intField(date, "relYear", 0);
        resolved.month = std::clamp(intField(date, "month", 1), 1, 12);
        resolved.day = intField(date, "day", 1);
    } else if (date.contains("relDay")) {
        resolved = addDays(today, intField(date, "relDay", 0));
    } else {
        // Months run on across the turn of the year, as the agenda's arrows do.
        const int months = today.year * 12 + (today.month - 1) + intField(date, "relMonth", 0);
        // Counting months from year 0 carries across years: November 2025 with relMonth 3 is 24300
        // + 10 + 3 = 24313, so year 2026 and month 2. The second form rounds down for negative
        // counts, where plain division would round toward zero and give a month below 1.
        resolved.year = months >= 0 ? months / 12 : (months - 11) / 12;
        resolved.month = months - resolved.year * 12 + 1;
        resolved.day = intField(date, "day", 1);
    }
    // Needs a valid month first, hence the earlier clamp; day 31 becomes 30 in a 30-day month.
    resolved.day = std::clamp(resolved.day, 1, daysInMonth(resolved.year, resolved.month));

    bool asText = date.value("text", false);
    json out = json::object();
    auto put = [&](const char* key, int number) {
        out[key] = asText ? json(std::to_string(number)) : json(number);
    };
    put("day", resolved.day);
    put("month", resolved.month);
    put("year", resolved.year);
    for (const char* key : {"hour", "min"}) {
        if (date.contains(key)) put(key, intField(date, key, 0));
    }
    // Replaced last, since the steps above still read the old record. Keys other than the date,
    // hour and min are dropped, and with them the relative ones, so a second pass leaves the
    // result alone.
    date = std::move(out);
}

}  // namespace

std::optional<Content> loadContent(const std::string& dir, std::string& error) {
    Content c;
    const auto list = json::value_t::array;
    const auto object = json::value_t::object;
    bool ok = readJson(dir, "news.json", list, c.news, error) &&
              readJson(dir, "events.json", list, c.events, error) &&
              readJson(dir, "videos.json", list, c.videos, error) &&
              readJson(dir, "photos.json", list, c.photos, error) &&
              readJson(dir, "discography.json", object, c.discography, error) &&
              readJson(dir, "lyrics.json", object, c.lyrics, error) &&
              readJson(dir, "social.json", object, c.social, error) &&
              readJson(dir, "other-artists.json", list, c.otherArtists, error) &&
              readJson(dir, "profile.json", object, c.profile, error) &&
              readJson(dir, "featured-album.json", object, c.featuredAlbum, error) &&
              readJson(dir, "twitter.json", object, c.twitter, error);
    if (!ok) return std::nullopt;
    // Handlers read items as records; anything else in a list is a data error, found here
    // rather than on a request.
    for (const auto& [name, items] : {std::pair{"news", &c.news},
                                      {"events", &c.events},
                                      {"videos", &c.videos},
                                      {"photos", &c.photos},
                                      {"other-artists", &c.otherArtists}}) {
        for (const json& item : *items) {
            if (!item.is_object()) {
                error = std::string(name) + ".json holds an item that is not an object";
                return std::nullopt;
            }
        }
    }
    // Indexing a missing key inserts null, so an absent list and one of the wrong type both end up
    // as an empty list.
    for (const char* media : {"album", "dvd", "single"}) {
        if (!c.discography[media].is_array()) c.discography[media] = json::array();
    }
    if (!c.social["posts"].is_array()) c.social["posts"] = json::array();
    if (!c.social["networkInfo"].is_object()) c.social["networkInfo"] = json::object();
    if (!c.twitter["tweets"].is_array()) c.twitter["tweets"] = json::array();
    if (!c.twitter["user"].is_object()) c.twitter["user"] = json::object();
    return c;
}

void resolveDates(json& value, const Date& today) {
    if (value.is_object()) {
        if (isRelativeDate(value)) {
            resolveDate(value, today);
            return;
        }
        for (auto& [key, child] : value.items()) resolveDates(child, today);
    } else if (value.is_array()) {
        for (auto& child : value) resolveDates(child, today);
    }
}

}  // namespace vexa

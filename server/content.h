#pragma once
// The sample content, as read from the data directory. Addresses in it hold the
// placeholder "{base}" and many dates are written relative to today; both are filled
// in per answer (resolveDates, and the HTTP layer for the base).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/calendar.h"

namespace vexa {

struct Content {
    nlohmann::json news;           // list
    nlohmann::json events;         // list
    nlohmann::json videos;         // list
    nlohmann::json photos;         // list
    nlohmann::json discography;    // {album, dvd, single}
    nlohmann::json lyrics;         // lyric key -> lyric
    nlohmann::json social;         // {posts, networkInfo}
    nlohmann::json otherArtists;   // list
    nlohmann::json profile;        // record
    nlohmann::json featuredAlbum;  // record
    nlohmann::json twitter;        // {user, tweets}
};

std::optional<Content> loadContent(const std::string& dir, std::string& error);

// Turns every relative date record below `value` into day/month/year for `today`:
// {"ago": N} is N days before today; {"relDay": N} N days after it; {"relMonth": k,
// "day"} a day of the month k months from now, across the turn of the year;
// {"relYear": y, "month", "day"} a date y years on. "text": true writes the numbers as
// numeric texts.
void resolveDates(nlohmann::json& value, const Date& today);

}  // namespace vexa

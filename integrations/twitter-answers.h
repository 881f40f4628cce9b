#pragma once
// What the Twitter API answers, read into the app's records. Pure functions: the
// client, the fuzz target and the tests call them directly. Every reader answers the
// empty value for a field that is absent or of the wrong type, never throws.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/date-record.h"
#include "content/json-read.h"

namespace vq {

// The artist's account as the profile screen reads it.
struct TwitterArtistInfo {
    std::string profileName, profileHandler, profileAvatarURL;
    std::optional<double> followersCount;
};

// A timeline post in the app's social-post form.
struct TwitterPost {
    std::string name = "twitter";
    std::string profileName, profileHandler, profileAvatarURL;
    std::string id;
    std::string content;
    DateRecord datetime;
    std::string sec;  // the time's seconds, as the API wrote them
};

using TwitterPostList = std::vector<TwitterPost>;

namespace twitter {

// The access token of a token answer: only a "bearer" answer whose token is one
// header-safe word counts; anything else is no token.
std::optional<std::string> bearerToken(const read::Json& answer);

// Copies the account fields an answer carries into info. An answer that is not an
// object leaves info as it was, and so does each field that is absent or mistyped.
void readAccount(const read::Json& answer, TwitterArtistInfo& info);

struct TweetTime {
    DateRecord date;  // day, year, hour and min keep their texts; month is a number
    std::string sec;
};

// "Wed Aug 27 13:08:45 +0000 2008": the parts at the blanks are weekday, month, day,
// time, offset and year; the offset is ignored. Missing parts stay absent.
TweetTime tweetTime(std::string_view createdAt);

// The tweets of a timeline answer as posts carrying the account fields of info, in the
// answer's order. Entries that are not tweets (no object, no id) are left out.
TwitterPostList readTimeline(const read::Json& answer, const TwitterArtistInfo& info);

}  // namespace twitter
}  // namespace vq

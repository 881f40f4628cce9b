/*
 * Turns decoded Twitter JSON into a token, account details and posts, checking types before values
 * are used. readTimeline() calls tweetTime() for each tweet it keeps, and tweetTime() cuts the
 * date with splitAt(). The pieces are views into the caller's text and are copied into strings
 * before they go into a result.
 */
#include "integrations/twitter-answers.h"

#include <array>
#include <nlohmann/json.hpp>

namespace vq::twitter {

namespace {

// An empty text gives one empty part, never an empty list, and two separators in a row leave an
// empty part between them: "a::b" cut at ':' is "a", "" and "b".
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

int monthNumber(std::string_view abbreviation) {
    static constexpr std::array<std::string_view, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (size_t i = 0; i < kMonths.size(); ++i)
        if (kMonths[i] == abbreviation) return static_cast<int>(i) + 1;
    // 0 means no match, so tweetTime() can test the result as a condition and leave the month out;
    // "Aug" at index 7 gives 8.
    return 0;
}

// A token goes into a request header: control characters or blanks in it could end the
// header and start another.
bool isHeaderSafeWord(const std::string& text) {
    if (text.empty()) return false;
    // Printable ASCII without the blank passes. A byte above 127 fails either way: it is negative
    // where char is signed and above '~' where it is not.
    for (char c : text)
        if (c < '!' || c > '~') return false;
    return true;
}

const read::Json* stringField(const read::Json& j, std::string_view key) {
    const read::Json* v = read::field(j, key);
    return v && v->is_string() ? v : nullptr;
}

}  // namespace

std::optional<std::string> bearerToken(const read::Json& answer) {
    const read::Json* type = stringField(answer, "token_type");
    const read::Json* token = stringField(answer, "access_token");
    if (!type || *type != "bearer" || !token) return std::nullopt;
    std::string value = token->get<std::string>();
    if (!isHeaderSafeWord(value)) return std::nullopt;
    return value;
}

void readAccount(const read::Json& answer, TwitterArtistInfo& info) {
    if (!answer.is_object()) return;
    if (const read::Json* v = stringField(answer, "name")) info.profileName = v->get<std::string>();
    if (const read::Json* v = stringField(answer, "screen_name"))
        info.profileHandler = v->get<std::string>();
    if (const read::Json* v = stringField(answer, "profile_image_url"))
        info.profileAvatarURL = v->get<std::string>();
    if (auto n = read::number(answer, "followers_count"); n && *n >= 0) info.followersCount = *n;
}

TweetTime tweetTime(std::string_view createdAt) {
    // For "Wed Aug 27 13:08:45 +0000 2008", part 2 is "27", part 5 is "2008" and part 3 is cut
    // again into "13", "08" and "45". An index past the end gives an empty text, so a short date
    // is not read out of bounds.
    std::vector<std::string_view> parts = splitAt(createdAt, ' ');
    auto part = [&](size_t i) { return i < parts.size() ? std::string(parts[i]) : std::string(); };
    std::vector<std::string_view> clock = splitAt(parts.size() > 3 ? parts[3] : "", ':');
    auto clockPart = [&](size_t i) {
        return i < clock.size() ? std::string(clock[i]) : std::string();
    };

    read::Json fields = {
        {"day", part(2)}, {"year", part(5)}, {"hour", clockPart(0)}, {"min", clockPart(1)}};
    if (int month = monthNumber(part(1))) fields["month"] = month;
    return {DateRecord::fromJson(fields), clockPart(2)};
}

TwitterPostList readTimeline(const read::Json& answer, const TwitterArtistInfo& info) {
    TwitterPostList posts;
    if (!answer.is_array()) return posts;
    for (const read::Json& tweet : answer) {
        std::string id = read::text(tweet, "id_str");
        // Paging continues from the id and repeats are recognised by it, so a tweet without one is
        // skipped.
        if (id.empty()) continue;
        TwitterPost post;
        post.profileName = info.profileName;
        post.profileHandler = info.profileHandler;
        post.profileAvatarURL = info.profileAvatarURL;
        post.id = std::move(id);
        post.content = read::text(tweet, "text");
        TweetTime time = tweetTime(read::text(tweet, "created_at"));
        post.datetime = std::move(time.date);
        post.sec = std::move(time.sec);
        posts.push_back(std::move(post));
    }
    return posts;
}

}  // namespace vq::twitter

/*
 * Answers the token, profile and timeline requests from stored content, as JSON with Twitter-style
 * error bodies. A client first trades the configured key and secret for the bearer token, then
 * sends that token with each of the other two requests. Those check the token, then that
 * screen_name is present, then that it names the stored account, and the first failure decides the
 * error. Requests change nothing in the object.
 */
#include "server/twitter-api.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "server/text-codec.h"

namespace vexa {

using nlohmann::json;

namespace {

// `status` is the HTTP status and `code` the API's own number inside the body:
// {"errors":[{"code":89,"message":"..."}]}.
HttpAnswer twitterError(int status, int code, const std::string& message) {
    return {status, "application/json; charset=utf-8",
            json{{"errors", json::array({json{{"code", code}, {"message", message}}})}}.dump()};
}

// std::tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string paramOr(const Params& params, const std::string& name, const std::string& fallback) {
    auto it = params.find(name);
    return it == params.end() ? fallback : it->second;
}

// The whole text must be decimal digits that fit 64 bits. Empty text, "-5", "12a" and an
// overflowing number all give nullopt.
std::optional<unsigned long long> parseId(const std::string& text) {
    unsigned long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Content and settings are held by reference and must outlive this object; the token is its own
// copy.
TwitterApi::TwitterApi(const Content& content, const Settings& settings, std::string bearerToken)
    : content_(content), settings_(settings), bearerToken_(std::move(bearerToken)) {}

HttpAnswer TwitterApi::token(const std::string& authorization, const Params& params) const {
    const std::string prefix = "Basic ";
    std::optional<std::string> decoded;
    if (authorization.starts_with(prefix))
        decoded = decodeBase64(authorization.substr(prefix.size()));
    // A missing prefix, bad Base64 and a missing colon all end as npos, which is tested first so
    // that `decoded` is never read while empty. The split comes before percent-decoding, so a key
    // may hold a colon written as %3A.
    size_t colon = decoded ? decoded->find(':') : std::string::npos;
    if (colon == std::string::npos ||
        decodePercent(decoded->substr(0, colon)) != settings_.twitterKey ||
        decodePercent(decoded->substr(colon + 1)) != settings_.twitterPass)
        return twitterError(403, 99, "Unable to verify your credentials");
    if (paramOr(params, "grant_type", "") != "client_credentials")
        return twitterError(400, 170, "Missing required parameter: grant_type");
    return {200, "application/json; charset=utf-8",
            json{{"token_type", "bearer"}, {"access_token", bearerToken_}}.dump()};
}

bool TwitterApi::authorized(const std::string& authorization) const {
    // The match is exact, including the case of "Bearer" and the single space.
    return authorization == "Bearer " + bearerToken_;
}

bool TwitterApi::isArtist(const Params& params) const {
    std::string name = paramOr(params, "screen_name", "");
    // Screen names compare without regard to case, so "ArTist" matches "artist".
    return lower(name) == lower(content_.twitter["user"].value("screen_name", ""));
}

HttpAnswer TwitterApi::usersShow(const std::string& authorization, const Params& params) const {
    if (!authorized(authorization)) return twitterError(401, 89, "Invalid or expired token.");
    if (!params.contains("screen_name"))
        return twitterError(400, 38, "screen_name parameter is missing.");
    if (!isArtist(params)) return twitterError(404, 50, "User not found.");
    return {200, "application/json; charset=utf-8", content_.twitter["user"].dump()};
}

HttpAnswer TwitterApi::userTimeline(const std::string& authorization, const Params& params,
                                    long long nowSeconds) const {
    if (!authorized(authorization)) return twitterError(401, 89, "Invalid or expired token.");
    if (!params.contains("screen_name"))
        return twitterError(400, 38, "screen_name parameter is missing.");
    if (!isArtist(params)) return twitterError(404, 34, "Sorry, that page does not exist.");

    int count = 20;
    if (params.contains("count")) {
        auto n = parseId(paramOr(params, "count", ""));
        // Text that isn't a number is refused, "-1" included, while "0" becomes 1 and "500"
        // becomes 200.
        if (!n) return twitterError(400, 44, "count parameter is invalid.");
        // Like the real API, an out-of-range count is clamped rather than refused.
        count = static_cast<int>(std::clamp<unsigned long long>(*n, 1, 200));
    }
    // Empty means no upper limit, which a plain 0 couldn't express.
    std::optional<unsigned long long> maxId;
    if (params.contains("max_id")) {
        maxId = parseId(paramOr(params, "max_id", ""));
        if (!maxId) return twitterError(400, 44, "max_id parameter is invalid.");
    }
    bool trimUser =
        paramOr(params, "trim_user", "") == "1" || paramOr(params, "trim_user", "") == "true";

    const json& user = content_.twitter["user"];
    json tweets = json::array();
    // Tweets are stored newest first; max_id is inclusive, as in the real API.
    for (const json& stored : content_.twitter["tweets"]) {
        // Only tweets already accepted count towards the limit, not those skipped below.
        if (static_cast<int>(tweets.size()) >= count) break;
        std::string idText = stored.value("id_str", "");
        auto id = parseId(idText);
        // A stored tweet without a numeric id is left out. With max_id 100, ids 120, 100 and 90
        // yield 100 and 90.
        if (!id || (maxId && *id > *maxId)) continue;
        // An age of 90 minutes puts the tweet 5400 seconds before `nowSeconds`; a missing age
        // means now. The 60LL keeps the product in 64 bits.
        long long at = nowSeconds - 60LL * stored.value("agoMinutes", 0);
        json tweet = {
            {"created_at", twitterTimestamp(at)}, {"id", *id},          {"id_str", idText},
            {"text", stored.value("text", "")},   {"retweeted", false}, {"lang", "pt"}};
        // A trimmed user carries just its two id fields, with the number 0 if the stored id can't
        // be parsed.
        tweet["user"] = trimUser ? json{{"id", parseId(user.value("id_str", "0")).value_or(0)},
                                        {"id_str", user.value("id_str", "")}}
                                 : user;
        tweets.push_back(std::move(tweet));
    }
    return {200, "application/json; charset=utf-8", tweets.dump()};
}

}  // namespace vexa

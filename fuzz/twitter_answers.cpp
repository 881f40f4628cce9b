// Answers of the Twitter API (token, account, timeline) and tweet dates, as they come
// from outside the process.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "integrations/twitter-answers.h"
#include "platform/data/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using fuzz::require;
    const std::string text(reinterpret_cast<const char*>(bytes), size);

    // The whole input is also a created_at text.
    const auto time = vq::twitter::tweetTime(text);
    // Zero is let through as well: it marks a date without a known month, which the next check
    // ties to the present flag.
    require(time.date.month.value >= 0 && time.date.month.value <= 12, "a month from 1 to 12");
    require(time.date.month.present == (time.date.month.value != 0), "a month is a known one");

    const auto decoded = plat::jsonDecode(text);
    if (!decoded) return 0;
    if (auto token = vq::twitter::bearerToken(*decoded)) {
        require(!token->empty(), "a token is not empty");
        // Refuses spaces, control characters and DEL, so no line break can split the header. Bytes
        // from 0x80 up fail whether char is signed or not.
        for (char c : *token) require(c > ' ' && c < 0x7F, "a token fits in one header");
    }

    // The name is set beforehand so that a value which is not an object can be seen to leave it
    // alone.
    vq::TwitterArtistInfo info{"Velimar Quostra", "VelimarQuostra1", "", std::nullopt};
    vq::twitter::readAccount(*decoded, info);
    if (!decoded->is_object()) require(info.profileName == "Velimar Quostra", "only objects count");
    if (info.followersCount) require(*info.followersCount >= 0, "no negative follower count");

    // Reads with the info as the account step left it, since both get the same value.
    const auto posts = vq::twitter::readTimeline(*decoded, info);
    // Tweets may be skipped, but none invented; anything other than an array must give no posts.
    require(posts.size() <= (decoded->is_array() ? decoded->size() : 0), "one post per tweet");
    for (const auto& post : posts) {
        require(!post.id.empty(), "every post has an id");
        require(post.name == "twitter", "every post is a tweet");
    }
    return 0;
}

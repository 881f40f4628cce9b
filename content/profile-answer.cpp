/*
 * Turns the service's profile object into a plain value for the caller to copy from.
 */
#include "content/profile-answer.h"
#include "content/record-fields.h"

namespace vq {

namespace F = fields::profile;
namespace W = fields::profile::awardCounts;

ProfileAnswer ProfileAnswer::fromJson(const read::Json& item) {
    ProfileAnswer profile;
    profile.description = read::text(item, F::description.key);
    if (const auto* a = read::field(item, F::awards.key)) {
        // Filled by position; a count that is missing or unreadable becomes 0.
        profile.awards = {read::integer(*a, W::gold.key), read::integer(*a, W::platinum.key),
                          read::integer(*a, W::doublePlatinum.key)};
    }
    profile.image = RemoteImage::fromField(item, F::image.key);
    // Stays optional, so an unknown count can be told apart from a real 0.
    profile.likesFacebook = read::number(item, F::likesFacebook.key);
    return profile;
}

}  // namespace vq

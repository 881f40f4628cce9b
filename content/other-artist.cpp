/*
 * Builds a shared record for another artist from one JSON object.
 */
#include "content/other-artist.h"
#include "content/record-fields.h"

namespace vq {

namespace F = fields::otherArtist;

std::shared_ptr<OtherArtist> OtherArtist::fromJson(const read::Json& item) {
    // Filled by position: name, imageURL, appURL must stay in the order the struct declares them.
    return std::make_shared<OtherArtist>(OtherArtist{read::text(item, F::name.key),
                                                     read::text(item, F::imageURL.key),
                                                     read::text(item, F::appURL.key)});
}

}  // namespace vq

#include "content/other-artist.h"

namespace vq {

std::shared_ptr<OtherArtist> OtherArtist::fromJson(const read::Json& item) {
    return std::make_shared<OtherArtist>(OtherArtist{
        read::text(item, "name"), read::text(item, "imageURL"), read::text(item, "appURL")});
}

}  // namespace vq

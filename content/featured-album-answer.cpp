/*
 * Reads the featured album's texts, links and picture variants from one JSON object.
 */
#include "content/featured-album-answer.h"

#include <nlohmann/json.hpp>

namespace vq {

FeaturedAlbumAnswer FeaturedAlbumAnswer::fromJson(const read::Json& item) {
    FeaturedAlbumAnswer album;
    album.title = read::text(item, "title");
    album.subtitle = read::text(item, "subtitle");
    album.artist = read::text(item, "artist");
    album.description = read::text(item, "description");
    album.barcode = read::text(item, "barcode");
    album.buyDiscURL = read::text(item, "buyDiscURL");
    album.buyDigitalAlbumURL = read::text(item, "buyDigitalAlbumURL");
    // When image is missing or is not an object, the list stays empty and the texts are still
    // returned.
    if (const auto* variants = read::field(item, "image"); variants && variants->is_object()) {
        for (const auto& [key, value] : variants->items()) {
            // A variant that yields no RemoteImage is left out, so the list can lack a key that
            // the answer had, even "thumbnail".
            if (auto image = RemoteImage::fromJson(value)) album.image.emplace_back(key, *image);
        }
    }
    return album;
}

}  // namespace vq

#include "content/featured-album-answer.h"
#include "content/record-fields.h"

#include <nlohmann/json.hpp>

namespace vq {

namespace F = fields::featuredAlbum;

FeaturedAlbumAnswer FeaturedAlbumAnswer::fromJson(const read::Json& item) {
    FeaturedAlbumAnswer album;
    album.title = read::text(item, F::title.key);
    album.subtitle = read::text(item, F::subtitle.key);
    album.artist = read::text(item, F::artist.key);
    album.description = read::text(item, F::description.key);
    album.barcode = read::text(item, F::barcode.key);
    album.buyDiscURL = read::text(item, F::buyDiscURL.key);
    album.buyDigitalAlbumURL = read::text(item, F::buyDigitalAlbumURL.key);
    if (const auto* variants = read::field(item, F::image.key); variants && variants->is_object()) {
        for (const auto& [key, value] : variants->items()) {
            if (auto image = RemoteImage::fromJson(value)) album.image.emplace_back(key, *image);
        }
    }
    return album;
}

}  // namespace vq

/*
 * Builds a shared photo album, with its nested pictures, from one JSON object.
 */
#include "content/photo.h"

#include <nlohmann/json.hpp>

namespace vq {

std::shared_ptr<PhotoAlbum> PhotoAlbum::fromJson(const read::Json& item) {
    auto album = std::make_shared<PhotoAlbum>();
    if (const auto* d = read::field(item, "date")) album->date = DateRecord::fromJson(*d);
    album->image = RemoteImage::fromField(item, "image");
    album->title = read::text(item, "title");
    for (const auto& entry : read::list(item, "images")) {
        // An entry is added even if neither picture can be read, so positions match the service's
        // array.
        album->images.push_back(
            {RemoteImage::fromField(entry, "thumbnail"), RemoteImage::fromField(entry, "full")});
    }
    return album;
}

}  // namespace vq

#include "content/photo.h"
#include "content/record-fields.h"

#include <nlohmann/json.hpp>

namespace vq {

namespace F = fields::photo;
namespace E = fields::photo::entry;

std::shared_ptr<PhotoAlbum> PhotoAlbum::fromJson(const read::Json& item) {
    auto album = std::make_shared<PhotoAlbum>();
    if (const auto* d = read::field(item, F::date.key)) album->date = DateRecord::fromJson(*d);
    album->image = RemoteImage::fromField(item, F::image.key);
    album->title = read::text(item, F::title.key);
    for (const auto& entry : read::list(item, F::images.key)) {
        album->images.push_back({RemoteImage::fromField(entry, E::thumbnail.key),
                                 RemoteImage::fromField(entry, E::full.key)});
    }
    return album;
}

}  // namespace vq

/*
 * Fills the album record from JSON and picks the picture variant whose width is nearest the
 * screen's. Assigning replaces the whole record, then stores the chosen variant's key, which
 * find() can turn back into the picture.
 */
#include "service/class-featuredAlbum.h"

#include <cmath>
#include <limits>

#include "app/context.h"

namespace vq {

void FeaturedAlbum::clear() {
    title.clear();
    subtitle.clear();
    artist.clear();
    description.clear();
    barcode.clear();
    buyDiscURL.clear();
    buyDigitalAlbumURL.clear();
    image.clear();
    imageKey.clear();
}

void FeaturedAlbum::assign(const read::Json& data, double screenPixelWidth) {
    // Clearing first matters for the pictures: they are appended below, so old variants would
    // otherwise stay.
    clear();
    title = read::text(data, "title");
    subtitle = read::text(data, "subtitle");
    artist = read::text(data, "artist");
    description = read::text(data, "description");
    barcode = read::text(data, "barcode");
    buyDiscURL = read::text(data, "buyDiscURL");
    buyDigitalAlbumURL = read::text(data, "buyDigitalAlbumURL");
    if (const read::Json* images = read::field(data, "image"); images && images->is_object())
        for (const auto& [key, value] : images->items())
            if (auto img = RemoteImage::fromJson(value)) image.emplace_back(key, *img);
    imageKey = chooseImageKey(image, screenPixelWidth);
}

// For a 750-pixel screen, widths 320, 640 and 1080 lie 430, 110 and 330 away, so 640 wins. A
// missing width counts as 0, the first of equals stays, and no variants give an empty key.
std::string FeaturedAlbum::chooseImageKey(const std::vector<std::pair<std::string, RemoteImage>>& variants,
                                          double screenPixelWidth) {
    std::string best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const auto& [key, img] : variants) {
        double d = std::abs(img.width.value_or(0) - screenPixelWidth);
        if (d < bestDistance) {
            bestDistance = d;
            best = key;
        }
    }
    return best;
}

// The pointer leads into `image`, so clear() or assign() invalidates it.
const RemoteImage* FeaturedAlbum::find(const std::string& key) const {
    for (const auto& [k, img] : image)
        if (k == key) return &img;
    return nullptr;
}

}  // namespace vq

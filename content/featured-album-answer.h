#pragma once
// The featured album as the service answers it; the app-wide featured album copies from it.
#include <string>
#include <utility>
#include <vector>

#include "content/remote-image.h"

namespace vq {

struct FeaturedAlbumAnswer {
    std::string title, subtitle, artist, description, barcode, buyDiscURL, buyDigitalAlbumURL;
    // The picture variants ("thumbnail", "@1x", "@2x", "@3x") in the order of the answer.
    std::vector<std::pair<std::string, RemoteImage>> image;

    static FeaturedAlbumAnswer fromJson(const read::Json& item);
};

}  // namespace vq

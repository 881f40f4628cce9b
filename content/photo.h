/*
 * Holds a photo album and its pictures, in lists that share the albums by pointer.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/date-record.h"
#include "content/remote-image.h"

namespace vq {

// Either size may be absent on its own, so test each before use.
struct PhotoEntry {
    std::optional<RemoteImage> thumbnail, full;
};

struct PhotoAlbum {
    DateRecord date;
    std::optional<RemoteImage> image;
    std::string title;
    std::vector<PhotoEntry> images;  // empty when the service sends none
    // Not read from the JSON, so a new album starts as false.
    bool hasShown = false;

    static std::shared_ptr<PhotoAlbum> fromJson(const read::Json& item);
};

using PhotoAlbumList = std::vector<std::shared_ptr<PhotoAlbum>>;

}  // namespace vq

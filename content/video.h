/*
 * Holds one video entry as read from JSON, in lists that share the items by pointer.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/date-record.h"
#include "content/remote-image.h"

namespace vq {

struct Video {
    DateRecord date;
    std::optional<RemoteImage> image;
    std::string title, subTitle, videoURL;
    // Not read from the JSON, so a new video starts as false.
    bool hasShown = false;

    static std::shared_ptr<Video> fromJson(const read::Json& item);
};

using VideoList = std::vector<std::shared_ptr<Video>>;

}  // namespace vq

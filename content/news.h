/*
 * Holds one news entry as read from JSON, in lists that share the items by pointer.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/date-record.h"
#include "content/remote-image.h"

namespace vq {

struct NewsItem {
    DateRecord date;
    std::optional<RemoteImage> image;
    std::string title, summary, content, webURL;
    // Not read from the JSON, so a new item starts as false.
    bool hasShown = false;

    static std::shared_ptr<NewsItem> fromJson(const read::Json& item);
};

using NewsList = std::vector<std::shared_ptr<NewsItem>>;

}  // namespace vq

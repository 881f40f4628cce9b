#include "content/news.h"

namespace vq {

std::shared_ptr<NewsItem> NewsItem::fromJson(const read::Json& item) {
    auto news = std::make_shared<NewsItem>();
    if (const auto* d = read::field(item, "date")) news->date = DateRecord::fromJson(*d);
    news->image = RemoteImage::fromField(item, "image");
    news->title = read::text(item, "title");
    news->summary = read::text(item, "summary");
    news->content = read::text(item, "content");
    news->webURL = read::text(item, "webURL");
    return news;
}

}  // namespace vq

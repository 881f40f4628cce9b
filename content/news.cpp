/*
 * Builds a shared news item from one JSON object, taking the keys from the field table so that
 * reader and table cannot drift apart.
 */
#include "content/news.h"
#include "content/record-fields.h"

namespace vq {

namespace F = fields::news;

std::shared_ptr<NewsItem> NewsItem::fromJson(const read::Json& item) {
    auto news = std::make_shared<NewsItem>();
    // Without a usable date value the item keeps its default-built DateRecord.
    if (const auto* d = read::field(item, F::date.key)) news->date = DateRecord::fromJson(*d);
    news->image = RemoteImage::fromField(item, F::image.key);
    news->title = read::text(item, F::title.key);
    news->summary = read::text(item, F::summary.key);
    news->content = read::text(item, F::content.key);
    news->webURL = read::text(item, F::webURL.key);
    return news;
}

}  // namespace vq

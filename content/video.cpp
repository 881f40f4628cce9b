/*
 * Builds a shared video record from one JSON object, with keys from the field table.
 */
#include "content/video.h"
#include "content/record-fields.h"

namespace vq {

namespace F = fields::video;

std::shared_ptr<Video> Video::fromJson(const read::Json& item) {
    auto video = std::make_shared<Video>();
    // Without a usable date value the video keeps its default-built DateRecord.
    if (const auto* d = read::field(item, F::date.key)) video->date = DateRecord::fromJson(*d);
    video->image = RemoteImage::fromField(item, F::image.key);
    video->title = read::text(item, F::title.key);
    video->subTitle = read::text(item, F::subTitle.key);
    video->videoURL = read::text(item, F::videoURL.key);
    return video;
}

}  // namespace vq

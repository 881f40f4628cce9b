#include "content/video.h"

namespace vq {

std::shared_ptr<Video> Video::fromJson(const read::Json& item) {
    auto video = std::make_shared<Video>();
    if (const auto* d = read::field(item, "date")) video->date = DateRecord::fromJson(*d);
    video->image = RemoteImage::fromField(item, "image");
    video->title = read::text(item, "title");
    video->subTitle = read::text(item, "subTitle");
    video->videoURL = read::text(item, "videoURL");
    return video;
}

}  // namespace vq

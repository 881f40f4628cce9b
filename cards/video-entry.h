#pragma once
// videoEntry: one video of the list: the thumbnail at the left (52/135 of the screen
// width, kept in proportion), and beside it the title, the subtitle and "Publicado em
// d/m/a" on a white card. No buttons: the list takes the taps. The card's origin is its
// top-left corner.
#include <string>

#include "platform/display/group.h"

namespace plat {
class Text;
}

namespace vq {

struct Environment;
struct Video;

class VideoCard : public plat::Group {
public:
    // sizeEstimate: measure only; the thumbnail shows when cached and is never fetched.
    VideoCard(plat::Display& display, Environment& env, const Video& item, bool sizeEstimate);

    plat::DisplayObject* image = nullptr;  // the thumbnail or its placeholder; null without one
    plat::Text* title = nullptr;
    plat::Text* subTitle = nullptr;  // null when the video has none
    plat::Text* published = nullptr;
    std::string videoURL;
};

VideoCard* videoEntry(Environment& env, plat::Group& parent, const Video& item, bool sizeEstimate);

}  // namespace vq

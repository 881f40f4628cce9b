#pragma once
// photoEntry: one photo album of the list, at a fixed height: the cover cropped into a
// dark frame with two strokes above it (the top photo of a pile), and beside it the
// title, the date and "N fotos". The card's origin is its top-left corner.
#include <string>

#include "platform/display/group.h"

namespace plat {
class Text;
}

namespace vq {

struct Environment;
struct PhotoAlbum;

// The card's height (345 design pixels), which the album list uses as its row height
// without building a card.
inline constexpr double kPhotoCardHeight = 1150.0 / 9.0;

class PhotoCard : public plat::Group {
public:
    PhotoCard(plat::Display& display, Environment& env, const PhotoAlbum& item);

    plat::DisplayObject* image = nullptr;  // the cover or its placeholder; null without one
    plat::Text* lbTitle = nullptr;
    plat::Text* lbDate = nullptr;
    plat::Text* lbNumOfImages = nullptr;
};

// "1 foto", "0 fotos", "12 fotos".
std::string photoCountText(std::size_t count);

PhotoCard* photoEntry(Environment& env, plat::Group& parent, const PhotoAlbum& item);

}  // namespace vq

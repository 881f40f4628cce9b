#pragma once
// previewEntry: one album of the previews list: cover, the play mark, the first track's
// title, the album title and the artist on a white band. It has no action of its own:
// the list turns a tap on its background into opening the player.
#include "platform/display/group.h"

namespace plat {
class DisplayObject;
class Line;
class Rect;
}  // namespace plat

namespace vq {

struct Album;
struct Environment;

class PreviewCard : public plat::Group {
public:
    explicit PreviewCard(plat::Display& display) : plat::Group(display) {}
    plat::Rect* background = nullptr;  // white and touchable; the list tints it while tapped
    plat::DisplayObject* _image = nullptr;
    plat::Line* _line = nullptr;
};

PreviewCard* previewEntry(Environment& env, const Album& album, plat::Group* parent = nullptr);

}  // namespace vq

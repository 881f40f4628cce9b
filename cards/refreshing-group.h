#pragma once
// newRefreshingGroup: the band a paged list shows above its content while a pull-down
// refresh runs: a light-grey strip as wide as the screen, a small turning loading image
// and "Carregando...". Its origin is its top-left corner.
#include "platform/display/group.h"

namespace plat {
class Image;
class Rect;
}  // namespace plat

namespace vq {

struct Environment;

class RefreshingGroup : public plat::Group {
public:
    static constexpr double kSpinnerSize = 20;
    static constexpr double kSpinnerCentre = 20;  // below the band's top
    static constexpr double kTextGap = 4;
    static constexpr double kBottomGap = 10;

    explicit RefreshingGroup(plat::Display& display) : plat::Group(display) {}

    plat::Rect* background = nullptr;
    plat::Image* spinner = nullptr;
    plat::Text* label = nullptr;
};

RefreshingGroup* newRefreshingGroup(Environment& env, plat::Group& parent);

}  // namespace vq

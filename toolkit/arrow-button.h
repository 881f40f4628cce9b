#pragma once
// newArrowButton: "VOLTAR" with the left arrow, or another label followed by the arrow
// turned to point right; a single tap flashes the over colours, then onTap.
#include <functional>
#include <optional>
#include <string>

#include "platform/display/color.h"
#include "platform/display/group.h"
#include "platform/touch/touch-event.h"
#include "toolkit/placement.h"
#include "toolkit/theme.h"

namespace plat {
class Image;
class Rect;
class Text;
}  // namespace plat

namespace vq {

struct Environment;

struct ArrowButtonOptions {
    plat::Group* parent = nullptr;
    Placement position;  // left, else right; y, else top
    double height = 0;
    std::string label = "VOLTAR";
    plat::Color labelColor = Palette{}.black;
    plat::Color labelOverColor = Palette{}.pressedGrey;
    std::string font;  // APP_CONFIG.fontLight when empty
    double fontSize = 14;
    plat::Color fillColor = Palette{}.white;
    plat::Color arrowFillColor = Palette{}.black;
    plat::Color arrowOverColor = Palette{}.pressedGrey;
    std::function<void(const plat::TapEvent&)> onTap;
};

class ArrowButton : public plat::Group {
public:
    ArrowButton(plat::Display& display, Environment& env, ArrowButtonOptions options);

    plat::Rect* background = nullptr;
    plat::Text* label = nullptr;
    plat::Image* arrow = nullptr;

private:
    Environment& env_;
    ArrowButtonOptions options_;
};

ArrowButton* newArrowButton(Environment& env, ArrowButtonOptions options);

}  // namespace vq

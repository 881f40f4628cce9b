#pragma once
// What a general button is made of, and newButton, which makes one. A caller that only
// builds buttons (or fills their options in) includes this, not the Button class, so
// the class's changes do not rebuild it.
#include <functional>
#include <optional>
#include <string>

#include "platform/display/accessible.h"
#include "platform/display/color.h"
#include "platform/display/text-options.h"
#include "platform/touch/touch-event.h"
#include "toolkit/placement.h"
#include "toolkit/theme.h"

namespace plat {
class Group;
class ScrollView;
}  // namespace plat

namespace vq {

struct Environment;
class Button;

// Which side of the label a control's picture stands on.
enum class IconSide { Left, Right };

struct ButtonOptions {
    plat::Group* parent = nullptr;  // the stage when absent
    std::string id;  // also the button's display name (UI scripts tap it by that name)
    // What a screen reader calls it; empty: its label. A button without text needs one.
    std::string accessibleName;
    plat::AccessRole accessibleRole = plat::AccessRole::Button;
    Placement position;
    double width = 0, height = 0;  // minimum size; the button grows to its content
    plat::Color backgroundColor = Palette{}.white;
    std::optional<plat::Color> backgroundOverColor;
    double backgroundStrokeWidth = 0;
    plat::Color backgroundStrokeColor = Palette{}.clear;
    plat::Color backgroundStrokeOverColor = Palette{}.clear;
    std::string label;  // "" for none
    std::string labelFont;
    double labelFontSize = 12;
    plat::Color labelColor = Palette{}.white;
    plat::Color labelOverColor = Palette{}.white;
    Padding labelPadding;
    bool labelTruncate = false;
    bool labelWrap = false;  // ignored when labelTruncate is on
    plat::Align labelAlign = plat::Align::Left;
    std::optional<double> labelLineSpacing;  // present: the label is a multi-line text block
    std::string imageFile, imageOverFile;    // "" for none
    std::optional<plat::Color> imageColor, imageOverColor;
    std::optional<double> imageWidth, imageHeight;
    Padding imagePadding;
    IconSide imagePosition = IconSide::Left;
    double imageScaleX = 1, imageScaleY = 1;
    std::function<void(const plat::TouchEvent&)> onRelease;  // touch ended inside
    std::function<void(const plat::TouchEvent&)> onEvent;    // every touch event
    std::function<void(const plat::TapEvent&)> onTap;
    // The list the button lies in: it takes the touch over once the finger moves (the
    // hand-off of toolkit/scroll-handoff.h); the button then does not fire.
    plat::ScrollView* scrollView = nullptr;
};

Button* newButton(Environment& env, ButtonOptions options);

}  // namespace vq

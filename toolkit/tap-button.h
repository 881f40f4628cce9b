#pragma once
// newTapButton: a fixed-size tap target (a rectangle with a label, an optional sub-label on
// the right, an icon and a disclosure arrow). A single tap shows the over colours for
// 50 ms (kTapFlashMs), then the normal colours, then calls onTap; other taps are ignored.
// The segmented control's segments are tap buttons too (restyled with setColors).
#include <functional>
#include <optional>
#include <string>

#include "platform/display/color.h"
#include "platform/display/group.h"
#include "platform/display/text-options.h"
#include "platform/touch/touch-event.h"
#include "toolkit/image-catalogue.h"
#include "toolkit/placement.h"
#include "toolkit/theme.h"

namespace plat {
class Image;
class Rect;
class Text;
}  // namespace plat

namespace vq {

struct Environment;

struct TapButtonOptions {
    plat::Group* parent = nullptr;  // the stage when absent
    std::string id;
    std::string accessibleName;  // what a screen reader calls it; empty: its label
    double width = 0, height = 0;
    Placement position;
    plat::Color fillColor = Palette{}.white;
    plat::Color strokeColor = Palette{}.black;
    double strokeWidth = 0;
    bool hasDisclosureIndicator = false;
    plat::Color disclosureIndicatorFillColor = Palette{}.disclosureGrey;
    std::optional<plat::Color> disclosureIndicatorOverFillColor;  // the fill colour when absent
    double disclosureIndicatorScaleX = 1, disclosureIndicatorScaleY = 1;
    std::string label;  // "" for none
    double labelOffsetX = 0, labelOffsetY = 0;
    plat::Color labelColor = Palette{}.black;
    plat::Color labelOverColor = Palette{}.pressedGrey;
    double labelPadding = 10;
    // Given: the label is a box of the maximum width, aligned so.
    std::optional<plat::Align> align;
    // Whether an aligned label is cut with "..." to one line (a label without align
    // always is); off, it wraps in its box.
    bool truncateAlignedLabel = true;
    std::string subLabel;  // "" for none
    std::string font;      // the theme's light font when empty
    double fontSize = 14;
    ImageRecord icon;                         // empty: none
    std::optional<double> iconTop, iconLeft;  // place the icon's edges instead of centring it
    plat::Color imageFillColor = Palette{}.white;
    std::optional<plat::Color> imageOverFillColor;
    std::function<void(const plat::TapEvent&)> onTap;  // without it taps are ignored
};

class TapButton : public plat::Group {
public:
    TapButton(plat::Display& display, Environment& env, TapButtonOptions options);

    plat::Rect* background = nullptr;
    plat::Text* label = nullptr;
    plat::Text* subLabel = nullptr;
    plat::Image* image = nullptr;
    plat::Image* disclosureIndicator = nullptr;
    std::string id;

    // What a single tap does: the flash, then onTap with the button as target.
    void tap(const plat::TapEvent& event);
    // New normal colours (the segmented control's selected look).
    void setColors(const plat::Color& fill, const plat::Color& stroke, const plat::Color& label);

private:
    void showColours(bool over);

    Environment& env_;
    TapButtonOptions options_;
};

TapButton* newTapButton(Environment& env, TapButtonOptions options);

}  // namespace vq

#pragma once
// newButton: the app's general button: a background rectangle with a label (one line, or a
// text block), a picture beside it, pressed colours, and release, touch and tap callbacks.
// Its origin is its centre.
#include <functional>
#include <optional>
#include <string>

#include "platform/display/color.h"
#include "platform/display/group.h"
#include "platform/display/text-options.h"
#include "platform/touch/touch-event.h"
#include "toolkit/placement.h"
#include "toolkit/theme.h"

namespace plat {
class Image;
class Rect;
class ScrollView;
}  // namespace plat

namespace vq {

struct Environment;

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

class Button : public plat::Group {
public:
    static constexpr const char* _widgetType = "buttonKT";

    Button(plat::Display& display, Environment& env, ButtonOptions options);

    plat::Rect* background = nullptr;
    plat::DisplayObject* label = nullptr;
    plat::Image* image = nullptr;
    plat::Image* imageOver = nullptr;
    std::string id;

    bool isPressed() const { return pressed_; }
    void setPressed(bool pressed);
    // Drops the pressed look, e.g. when an enclosing scroll view takes the touch over.
    void _loseFocus() { setPressed(false); }

private:
    struct Size {
        double width, height;
    };
    // The constructor's steps, in order.
    void addPictures(plat::Group& content);
    void addLabel(plat::Group& content);
    Size placeContent();  // positions picture and label; the background's size
    void addBackground(Size size);
    void wireInput();
    bool handleTouch(const plat::TouchEvent& event);

    Environment& env_;
    ButtonOptions options_;
    bool pressed_ = false;
    bool focused_ = false;
};

Button* newButton(Environment& env, ButtonOptions options);

// Where a control is made: its `parent` option, else the stage. A control is built inside
// its parent (not moved there afterwards): an object not yet owned cannot be inserted.
plat::Group& inParent(Environment& env, plat::Group* parent);

// The tap-style flash: over colours for 50 ms, then normal colours, then onTap.
inline constexpr double kTapFlashMs = 50;

}  // namespace vq

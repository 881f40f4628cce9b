#pragma once
// newButton: the app's general button: a background rectangle with a label (one line, or a
// text block), a picture beside it, pressed colours, and release, touch and tap callbacks.
// Its origin is its centre. Its options are in toolkit/button-options.h.
#include <string>

#include "platform/display/group.h"
#include "platform/touch/touch-event.h"
#include "toolkit/button-options.h"

namespace plat {
class Image;
class Rect;
}  // namespace plat

namespace vq {

struct Environment;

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

// The tap-style flash: over colours for 50 ms, then normal colours, then onTap.
inline constexpr double kTapFlashMs = 50;

}  // namespace vq

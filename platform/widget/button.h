#pragma once
// The platform's standard button: a shape with a label that shows its "over" colours
// while pressed. A press starts on touch-down; a release fires only when the finger is
// lifted over the button; a touch taken over by someone else ends in "cancelled". The
// whole shape takes touches, also where its fill is transparent.
#include "platform/display/group.h"
#include "platform/platform.h"
#include "platform/widget/button-options.h"

namespace plat {

class Image;
class Shape;
class Text;

class Button : public Group {
public:
    Button(Display& display, Platform& platform, ButtonOptions options);

    void setLabel(const std::string& text);
    const std::string& label() const;
    bool isPressed() const { return pressed_; }
    Shape* shape() const { return shape_; }
    Text* labelText() const { return label_; }

    std::string id;
    std::function<void(const ButtonEvent&)> onPress;
    std::function<void(const ButtonEvent&)> onRelease;
    std::function<void(const ButtonEvent&)> onEvent;

private:
    bool handleTouch(const TouchEvent& e);
    bool isInside(const TouchEvent& e) const;
    void showOver(bool over);

    Platform& platform_;
    ButtonOptions style_;
    Shape* shape_ = nullptr;
    Text* label_ = nullptr;
    Image* defaultImage_ = nullptr;
    Image* overImage_ = nullptr;
    bool pressed_ = false;
    int touch_ = -1;
};

}  // namespace plat

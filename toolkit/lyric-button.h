#pragma once
// newLyricButton: the amber "LETRA" tag with a point on its left side; pressed it fades,
// and a release inside it calls onRelease.
#include <functional>

#include "platform/display/color.h"
#include "platform/display/group.h"
#include "platform/touch/touch-event.h"
#include "toolkit/placement.h"

namespace plat {
class Polygon;
class Text;
}  // namespace plat

namespace vq {

struct Environment;

struct LyricButtonOptions {
    int id = 0;
    Placement position;
    double width = 46, height = 16;
    std::function<void(const plat::TouchEvent&)> onRelease;
    std::function<void(const plat::TouchEvent&)> onEvent;
};

class LyricButton : public plat::Group {
public:
    LyricButton(plat::Display& display, Environment& env, LyricButtonOptions options);

    int id = 0;
    plat::Polygon* shape = nullptr;
    plat::Text* label = nullptr;
    bool isPressed = false;

private:
    void setPressed(bool pressed);

    LyricButtonOptions options_;
    plat::Color amber_;
};

LyricButton* newLyricButton(Environment& env, plat::Group& parent, LyricButtonOptions options);

}  // namespace vq

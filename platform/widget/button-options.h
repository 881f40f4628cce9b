#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/display/color.h"
#include "platform/display/geometry.h"
#include "platform/files/directory.h"
#include "platform/touch/touch-event.h"

namespace plat {

class Button;

// What the callbacks receive. phase is "began", "moved", "ended" or "cancelled";
// touch is the raw event, for handing it over to a scroll view.
struct ButtonEvent {
    std::string phase;
    bool isInside = true;  // the finger is over the button
    TouchEvent touch;
    Button* target = nullptr;
};

enum class ButtonShape { Rect, RoundedRect, Polygon };

struct ButtonOptions {
    std::string id;       // the caller's name for the button
    double x = 0, y = 0;  // centre
    double width = 120, height = 40;
    ButtonShape shape = ButtonShape::Rect;
    double cornerRadius = 8;
    std::vector<Point> vertices;  // ButtonShape::Polygon
    Color fillDefault{1, 1, 1, 1};
    Color fillOver{0.8, 0.8, 0.8, 1};
    Color strokeDefault{0, 0, 0, 0};
    Color strokeOver{0, 0, 0, 0};
    double strokeWidth = 0;
    // Pictures drawn instead of the fill (the shape stays as the touch area); the over
    // picture, when given, replaces the default one while pressed.
    std::string defaultFile, overFile;
    Directory baseDir = Directory::Resource;
    std::string label;
    std::string font;
    double fontSize = 14;
    Color labelDefault{0, 0, 0, 1};
    Color labelOver{0, 0, 0, 0.5};
    std::function<void(const ButtonEvent&)> onPress;
    std::function<void(const ButtonEvent&)> onRelease;
    std::function<void(const ButtonEvent&)> onEvent;
};

}  // namespace plat

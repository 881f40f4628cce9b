#pragma once
// Small drawing pieces the radio, preview and social-post cards share: a text placed by
// its top-left corner, a thin rule and the card's width on this screen.
#include <string>

#include "platform/display/color.h"
#include "platform/display/group.h"
#include "toolkit/theme.h"

namespace plat {
class DisplayObject;
class Line;
class Text;
}  // namespace plat

namespace vq {

struct Environment;
struct RemoteImage;

struct CardText {
    std::string text;
    std::string font;
    double fontSize = 12;
    plat::Color color = Palette{}.black;
    double width = 0;  // 0: one line per explicit line, else wrapped at that width
    plat::Align align = plat::Align::Left;
};

// The text with its top-left corner at (left, top).
plat::Text* addCardText(plat::Group& group, const CardText& text, double left, double top);

// A horizontal hairline from (left, y) across width.
plat::Line* addRule(plat::Group& group, double left, double y, double width,
                    plat::Color color = Palette{}.rule);

// A remote picture drawn at width x height, centred on (x, y). It is loaded at the size
// its record declares (the image cache holds a file to that) and scaled to the drawn one.
plat::DisplayObject* addRemotePicture(Environment& env, plat::Group& group,
                                      const RemoteImage& image, double width, double height,
                                      double x, double y);

// The frame a card is laid out in (the screen on a phone, one column of a wider screen,
// toolkit/card-columns.h) and its growth factor (1 on the 320-unit design).
double screenWidth(const Environment& env);
double screenHeight(const Environment& env);
inline double growWithScreenW(const Environment& env) {
    return screenWidth(env) / 320;
}

}  // namespace vq

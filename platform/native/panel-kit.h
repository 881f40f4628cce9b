#pragma once
// Pieces of the panels the platform draws over everything (alerts, share panels,
// the house advert): a backdrop that swallows touches, a card, tappable rows.
#include <functional>
#include <string>

#include "platform/display/color.h"

namespace plat {

class Group;
class Rect;
class Text;

namespace panel {

inline constexpr Color kCard{0.97, 0.97, 0.97, 0.96};
inline constexpr Color kInk{0.07, 0.07, 0.07, 1};
// The system blue, dark enough for 4.5:1 on the card.
inline constexpr Color kAction{0.0, 0.36, 0.8, 1};
inline constexpr Color kRule{0.78, 0.78, 0.8, 1};
inline constexpr double kButtonSize = 16;  // font size of button labels

// Covers the whole content area and takes every touch, so nothing below reacts.
Rect* backdrop(Group& panel, double width, double height, Color tint);
// Centre-aligned text of at most maxWidth, its top at y; returns it for measuring.
Text* label(Group& panel, const std::string& text, double centreX, double top, double maxWidth,
            double size, Color color);
// A tappable band (left, top, width, height) with a centred label.
Rect* button(Group& panel, const std::string& text, double left, double top, double width,
             double height, Color color, std::function<void()> onTap);
// A hairline from (x1, y1) to (x2, y2).
void rule(Group& panel, double x1, double y1, double x2, double y2);

}  // namespace panel
}  // namespace plat

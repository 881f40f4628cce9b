#pragma once
#include <string>

namespace plat {

enum class Align { Left, Center, Right };

struct TextOptions {
    std::string text = {};
    double x = 0, y = 0;
    double width = 0;       // maximum width; 0 = one line per explicit line, no wrapping
    std::string font = {};  // empty = the system font
    double fontSize = 14;
    Align align = Align::Left;
};

}  // namespace plat

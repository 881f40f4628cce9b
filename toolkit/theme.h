#pragma once
// The app's look: its three fonts and the colours more than one module draws with.
// Start-up takes the font names from the configuration; the defaults are the same names,
// so a control built in a test looks as in the app.
#include <string>

#include "platform/display/color.h"

namespace vq {

inline constexpr const char* kFontLight = "Helvetica35-Thin";
inline constexpr const char* kFontMedium = "Helvetica65-Medium";
inline constexpr const char* kFontLarge = "Gotham-Black";

struct Fonts {
    std::string light = kFontLight;
    std::string medium = kFontMedium;
    std::string large = kFontLarge;
};

struct Palette {
    plat::Color white{1, 1, 1, 1};
    plat::Color black{0, 0, 0, 1};
    plat::Color clear{0, 0, 0, 0};
    // Buy buttons, the lyric tag, the connection-lost button.
    plat::Color amber{0.96, 0.65, 0.14, 1};
    // The text on amber.
    plat::Color ink{0.07, 0.09, 0.1, 1};
    // The app-wide background behind every screen.
    plat::Color teal{0x14 / 255.0, 0x83 / 255.0, 0x7f / 255.0, 1};
    // A label's colour while its control is pressed.
    plat::Color pressedGrey{0.3, 0.3, 0.3, 1};
};

struct Theme {
    Fonts fonts;
    Palette palette;
};

}  // namespace vq

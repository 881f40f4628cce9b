#pragma once
// The app's look: its three fonts and every colour it draws with, by role. Start-up takes
// the font names from the configuration; the defaults are the same names, so a control
// built in a test looks as in the app. Texts keep at least 4.5:1 against what lies under
// them (the contrast test over the screen tour holds that).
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

// The colour with another opacity.
constexpr plat::Color withAlpha(plat::Color c, double a) {
    c.a = a;
    return c;
}

struct Palette {
    plat::Color white{1, 1, 1, 1};
    plat::Color black{0, 0, 0, 1};
    plat::Color clear{0, 0, 0, 0};
    // Buy buttons, the lyric tag, the connection-lost button; amberPressed while pressed.
    plat::Color amber{0.96, 0.65, 0.14, 1};
    plat::Color amberPressed{0.82, 0.53, 0.1, 1};
    // Amber dark enough for texts on white (the outline buy buttons).
    plat::Color amberInk{0.6, 0.36, 0.02, 1};
    // The text on amber.
    plat::Color ink{0.07, 0.09, 0.1, 1};
    // The app-wide background behind every screen.
    plat::Color teal{0x14 / 255.0, 0x83 / 255.0, 0x7f / 255.0, 1};
    // Teal dark enough for small texts on white (links, the footer on white lists).
    plat::Color deepTeal{0x0e / 255.0, 0x5f / 255.0, 0x5c / 255.0, 1};
    // A label's colour while its control is pressed.
    plat::Color pressedGrey{0.3, 0.3, 0.3, 1};
    // A white footer's texts while pressed ("CARREGAR MAIS" on the teal).
    plat::Color palePressed{0.75, 0.85, 0.85, 1};
    // A table row's disclosure arrow.
    plat::Color disclosureGrey{0.706, 0.706, 0.706, 1};

    // Veils: black under white texts over a picture (the profile's strip, the choice
    // panel's column), grey over a pressed white card, grey where a picture is still coming.
    plat::Color scrim{0, 0, 0, 0.5};
    plat::Color pressedShade{0.2, 0.2, 0.2, 0.35};
    plat::Color pictureStandIn{0.5, 0.5, 0.5, 0.5};
    // Hairlines on a dark ground: between the profile's tiles and the panel's choices, and
    // the fainter ones between the side menu's and the other artists' rows.
    plat::Color paleRule{1, 1, 1, 0.35};
    plat::Color faintRule{1, 1, 1, 0.18};

    // On white: titles, body texts and the secondary lines (dates, artists, handles).
    plat::Color titleInk{0.11, 0.13, 0.14, 1};
    plat::Color bodyInk{0.24, 0.27, 0.3, 1};
    plat::Color softInk{0.36, 0.39, 0.42, 1};
    // Hairlines and card outlines on white, and the light grey that white cards lie on.
    plat::Color rule{0.83, 0.84, 0.85, 1};
    plat::Color paper{0.92, 0.93, 0.93, 1};
    // A picture's place before it arrives.
    plat::Color placeholder{0.9, 0.9, 0.9, 1};
    // The photo albums' stacked frames.
    plat::Color photoFrame{0.2, 0.2, 0.22, 1};

    // The side menu: its icons and album description, the current row, the gear.
    plat::Color menuGrey{0.78, 0.80, 0.80, 1};
    plat::Color menuHighlight{0.15, 0.16, 0.17, 0.55};
    plat::Color gold{0.95, 0.72, 0.26, 1};
    // The top bar's photo ring and the placeholder head inside it.
    plat::Color barBorder{0.06, 0.09, 0.10, 1};
    plat::Color photoGrey{0.55, 0.57, 0.58, 1};
    // The social networks' own colours, and the one of a network the app does not know.
    plat::Color facebook{0.23, 0.35, 0.6, 1};
    plat::Color twitter{0.05, 0.45, 0.72, 1};
    plat::Color instagram{0.55, 0.33, 0.2, 1};
    plat::Color otherNetwork{0.45, 0.48, 0.5, 1};
    // The pop-up panels' close button.
    plat::Color red{0.8, 0.11, 0.12, 1};
    plat::Color redPressed{0.55, 0.07, 0.08, 1};
    // The share button's pressed tint.
    plat::Color sharePressed{0.78, 0.9, 1, 1};
    // The connection-lost screen's deep teal cover and its light text.
    plat::Color deepCover{0x0a / 255.0, 0x3d / 255.0, 0x3f / 255.0, 1};
    plat::Color paleMint{0xdf / 255.0, 0xe9 / 255.0, 0xe8 / 255.0, 1};
    // Light texts on the dark player backdrop.
    plat::Color mist{0.82, 0.88, 0.88, 1};
};

struct Theme {
    Fonts fonts;
    Palette palette;
};

}  // namespace vq

#pragma once
// The three font names of the configuration and the free font files that stand for them.
#include <array>
#include <string_view>

namespace vq {

struct FontFile {
    std::string_view name;  // as the app names it
    std::string_view file;  // inside the resource directory
};

inline constexpr std::array<FontFile, 3> kAppFonts{{
    {"Helvetica35-Thin", "fonts/Lato-Thin.ttf"},
    {"Helvetica65-Medium", "fonts/Lato-Medium.ttf"},
    {"Gotham-Black", "fonts/Lato-Black.ttf"},
}};

}  // namespace vq

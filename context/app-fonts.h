#pragma once
// The three font names of the configuration and the free font files that stand for them.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

using AddFont = std::function<bool(const std::string& name, const std::filesystem::path& file)>;

// Hands every font file to the platform's font engine; returns the files it refused.
inline std::vector<std::string_view> loadAppFonts(const std::filesystem::path& resources,
                                                  const AddFont& addFont) {
    std::vector<std::string_view> refused;
    for (const auto& font : kAppFonts)
        if (!addFont(std::string(font.name), resources / font.file)) refused.push_back(font.file);
    return refused;
}

}  // namespace vq

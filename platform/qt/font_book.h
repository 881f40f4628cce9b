#pragma once
// The fonts the app names, mapped to font files loaded into Qt.
#include <QFont>
#include <map>
#include <string>

namespace plat::qt {

class FontBook {
public:
    // Loads a font file and lets the app call it by `name`. False when the file is not a font.
    bool addFont(const std::string& name, const std::string& file);
    // A font at a size in device pixels. Unknown names fall back to the system font
    // (or a family of that name when one is installed).
    QFont font(const std::string& name, double pixelSize) const;

private:
    std::map<std::string, QFont> named_;
    // Other names as the font database resolved them: asking it costs a fontconfig
    // search, once per text raster otherwise.
    mutable std::map<std::string, QFont, std::less<>> resolved_;
};

}  // namespace plat::qt

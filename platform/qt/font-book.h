#pragma once
// The fonts the app names, mapped to font files loaded into Qt. A file is read when its
// name is first used, so a start-up that shows no text yet does not wait for fonts.
// UI thread only.
#include <QFont>
#include <map>
#include <optional>
#include <string>

namespace plat::qt {

class FontBook {
public:
    // Lets the app call a font file by `name`. False when there is no such file; a file
    // that turns out not to be a font is logged at first use, and the name falls back.
    bool addFont(const std::string& name, const std::string& file);
    // A font at a size in device pixels. Unknown names fall back to the system font
    // (or a family of that name when one is installed).
    QFont font(const std::string& name, double pixelSize) const;

private:
    struct Named {
        std::string file;
        bool loaded = false;
        std::optional<QFont> font;  // none: the file was not a font
    };
    const QFont* named(const std::string& name) const;

    mutable std::map<std::string, Named> named_;
    // Other names as the font database resolved them: asking it costs a fontconfig
    // search, once per text raster otherwise.
    mutable std::map<std::string, QFont, std::less<>> resolved_;
};

}  // namespace plat::qt

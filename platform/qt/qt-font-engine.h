#pragma once
// Text measurement with the real fonts, at device resolution so that the measured size
// is what the rasters show.
#include <QFont>

#include "platform/display/font-engine.h"
#include "platform/qt/font-book.h"

namespace plat::qt {

class QtFontEngine final : public FontEngine {
public:
    QtFontEngine(const FontBook& fonts, double contentScale)
        : fonts_(fonts), scale_(contentScale) {}

    TextLayout layout(std::string_view text, const std::string& font, double size,
                      double maxWidth) const override;

    // The font a text of `size` units is drawn with, in device pixels.
    QFont deviceFont(const std::string& font, double size) const;
    double contentScale() const { return scale_; }

private:
    const FontBook& fonts_;
    double scale_;
};

}  // namespace plat::qt

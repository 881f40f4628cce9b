#pragma once
// Text measurement with the real fonts, at device resolution so that the measured size
// is what the rasters show. UI thread only.
#include <QFont>
#include <QFontMetricsF>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/display/font-engine.h"
#include "platform/qt/font-book.h"

namespace plat::qt {

class QtFontEngine final : public FontEngine {
public:
    QtFontEngine(const FontBook& fonts, double contentScale);
    ~QtFontEngine() override;

    TextLayout layout(std::string_view text, const std::string& font, double size,
                      double maxWidth) const override;

    // The font a text of `size` units is drawn with, in device pixels.
    QFont deviceFont(const std::string& font, double size) const;
    double contentScale() const { return scale_; }

private:
    class Advances;
    Advances& advances(const std::string& font, double size) const;

    const FontBook& fonts_;
    double scale_;
    // Character widths per font and size, learnt as texts are laid out.
    mutable std::map<std::pair<std::string, double>, std::unique_ptr<Advances>> advances_;
};

}  // namespace plat::qt

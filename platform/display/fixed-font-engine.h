#pragma once
#include "platform/display/font-engine.h"

namespace plat {

// Headless measurement: every code point is `advance` x size wide, lines are
// `leading` x size high. Wraps at spaces like a real engine.
class FixedFontEngine final : public FontEngine {
public:
    double advance = 0.5;
    double leading = 1.2;

    TextLayout layout(std::string_view text, const std::string& font, double size,
                      double maxWidth) const override;
};

}  // namespace plat

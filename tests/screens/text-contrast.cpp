/*
 * Measures each shown text against the picture of the screen and collects those that fall short.
 * lowContrastTexts takes boxes and colours from the display tree, has groundAround sample the
 * picture, blends the fill over that ground by drawnAlpha and passes both colours to
 * contrastRatio. The display and the picture must show the same moment, since boxes from the one
 * index pixels of the other.
 */
#include "tests/screens/text-contrast.h"

#include <algorithm>
#include <cmath>

#include "platform/display/display.h"
#include "platform/display/group.h"
#include "platform/display/text.h"
#include "platform/script/visible-text.h"

namespace vq::test {

namespace {

// Undoes the sRGB curve of one channel in 0..1, because the luminance weights hold for linear
// light: 0.5 becomes about 0.214.
double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The opacity a text is drawn with: its colour's, its own and every group's above it.
double drawnAlpha(const plat::Text& text) {
    double a = text.fillColor().a * text.alpha();
    for (const plat::Group* g = text.parent(); g; g = g->parent()) a *= g->alpha();
    return a;
}

// The ground under a text: the median (by luminance) of the pixels on a ring just outside
// its box, where its glyphs are not.
Rgb groundAround(const QImage& shot, double scale, const plat::Bounds& b) {
    // One pixel stays free between box and ring, for glyph edges that spill over. A box from 10 to
    // 20 at scale 2 covers pixels 20 to 39, so the ring runs at 18 and 41.
    const int x0 = static_cast<int>(std::floor(b.xMin * scale)) - 2;
    const int y0 = static_cast<int>(std::floor(b.yMin * scale)) - 2;
    const int x1 = static_cast<int>(std::ceil(b.xMax * scale)) + 1;
    const int y1 = static_cast<int>(std::ceil(b.yMax * scale)) + 1;
    std::vector<QRgb> ring;
    auto take = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < shot.width() && y < shot.height())
            ring.push_back(shot.pixel(x, y));
    };
    for (int x = x0; x <= x1; ++x) {
        take(x, y0);
        take(x, y1);
    }
    // The rows above already took the corners, so the columns leave them out.
    for (int y = y0 + 1; y < y1; ++y) {
        take(x0, y);
        take(x1, y);
    }
    // A ring wholly outside the picture has no pixels, and the ground then counts as black.
    if (ring.empty()) return {};
    auto lum = [](QRgb p) {
        return relativeLuminance({qRed(p) / 255.0, qGreen(p) / 255.0, qBlue(p) / 255.0});
    };
    // A full sort isn't needed for the middle element. Unlike a mean, the median is a colour
    // really in the picture, and a few stray pixels of a neighbour don't shift it.
    std::nth_element(ring.begin(), ring.begin() + ring.size() / 2, ring.end(),
                     [&](QRgb a, QRgb c) { return lum(a) < lum(c); });
    const QRgb m = ring[ring.size() / 2];
    return {qRed(m) / 255.0, qGreen(m) / 255.0, qBlue(m) / 255.0};
}

}  // namespace

double relativeLuminance(Rgb c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrastRatio(Rgb a, Rgb b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The order of the two colours doesn't matter, and 0.05 keeps the divisor above zero: white on
    // black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<TextContrast> lowContrastTexts(plat::Display& display, const plat::Touch& touch,
                                           const QImage& shotIn, double minimum) {
    const QImage shot = shotIn.convertToFormat(QImage::Format_RGB32);
    // Pixels per content unit, used for both axes, so the picture must span the full content width
    // and keep its proportions.
    const double scale = shot.width() / display.contentWidth();
    std::vector<TextContrast> low;
    const auto texts = plat::shownTexts(display.stage(), [&](const plat::Text& t) {
        return !t.text().empty() && plat::isVisible(t, touch);
    });
    for (const plat::Text* t : texts) {
        const plat::Bounds b = t->contentBounds();
        if (b.empty()) continue;
        const Rgb ground = groundAround(shot, scale, b);
        const double a = std::clamp(drawnAlpha(*t), 0.0, 1.0);
        const plat::Color& c = t->fillColor();
        // The ink as it comes out over that ground.
        const Rgb ink{a * c.r + (1 - a) * ground.r, a * c.g + (1 - a) * ground.g,
                      a * c.b + (1 - a) * ground.b};
        // White at opacity 0.5 over black comes out as 0.5 grey, about 5.3 to 1. At opacity 0 ink
        // and ground are equal and the ratio is 1. A ratio of exactly the minimum passes.
        const double ratio = contrastRatio(ink, ground);
        if (ratio < minimum) low.push_back({t->text(), ratio, ink, ground});
    }
    return low;
}

}  // namespace vq::test

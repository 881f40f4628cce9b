#pragma once
// The contrast of every visible text against what lies under it on the screen: the text's
// colour (with its opacity and its groups') from the display tree, the ground from the
// picture just around the text's box. Ratios as WCAG counts them (1 to 21).
#include <string>
#include <vector>

#include <QImage>

namespace plat {
class Display;
class Touch;
}  // namespace plat

namespace vq::test {

// The minimum for every text of the app.
inline constexpr double kMinimumContrast = 4.5;

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..1
};
double relativeLuminance(Rgb c);
double contrastRatio(Rgb a, Rgb b);

struct TextContrast {
    std::string text;
    double ratio = 0;
    Rgb ink, ground;
};
// Visible texts whose contrast in `shot` (the screen at its pixel size) is under `minimum`.
std::vector<TextContrast> lowContrastTexts(plat::Display& display, const plat::Touch& touch,
                                           const QImage& shot, double minimum = kMinimumContrast);

}  // namespace vq::test

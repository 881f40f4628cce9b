/*
 * Works out how many columns a screen width holds, how wide they are, and where a card or a
 * readable column stands in it. The functions that take a width are pure arithmetic; those that
 * take an Environment feed them the display's content width.
 */
#include "toolkit/card-columns.h"

#include <algorithm>
#include <cmath>

#include "platform/display/display.h"
#include "toolkit/environment.h"

namespace vq {

namespace {

// The design's phone screen, whose proportion a column keeps.
constexpr double kPhoneHeight = 568;

}  // namespace

int cardColumnCount(double screenWidth) {
    // 768 / 320 = 2.4 gives 2 columns of 384 each; 300 would give 0 and is raised to 1, which also
    // keeps cardColumnWidth from dividing by zero.
    return std::max(1, static_cast<int>(std::floor(screenWidth / kPhoneColumnWidth)));
}

double cardColumnWidth(double screenWidth) {
    return screenWidth / cardColumnCount(screenWidth);
}

double readableWidth(double screenWidth) {
    return std::min(screenWidth, kReadableWidth);
}

double cardColumnCentre(double rowWidth, int column) {
    const double w = cardColumnWidth(rowWidth);
    return column * w + w / 2;
}

int cardColumnAt(double rowWidth, double x) {
    const int columns = cardColumnCount(rowWidth);
    const int column = static_cast<int>(std::floor(x / cardColumnWidth(rowWidth)));
    // In a row 768 wide, x = 768 computes to column 2 and is held at 1; a negative x gives 0.
    return std::clamp(column, 0, columns - 1);
}

double cardFrameWidth(const Environment& env) {
    return cardColumnWidth(env.platform.display->contentWidth());
}

double cardFrameHeight(const Environment& env) {
    const double w = env.platform.display->contentWidth();
    if (cardColumnCount(w) == 1) return env.platform.display->contentHeight();
    // A column 384 wide gets 384 * 568 / 320 = 681.6.
    return cardColumnWidth(w) * kPhoneHeight / kPhoneColumnWidth;
}

double readableLeft(const Environment& env) {
    const double w = env.platform.display->contentWidth();
    // Rounded to a whole unit: 768 gives (768 - 480) / 2 = 144, and a screen up to 480 wide gives
    // 0.
    return std::round((w - readableWidth(w)) / 2);
}

double readableWidth(const Environment& env) {
    return readableWidth(env.platform.display->contentWidth());
}

}  // namespace vq

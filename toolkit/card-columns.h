#pragma once
// How the content uses a screen wider than a phone. Card lists stand in as many columns of
// a phone's width as fit, each card laid out in its column as on a phone; screens of one
// column (profile, settings, article, player) keep a readable width in the middle. A phone
// has one column as wide as its screen, so nothing on it moves.

namespace vq {

struct Environment;

// The narrowest column a card is laid out in: the design's phone width.
inline constexpr double kPhoneColumnWidth = 320;
// The widest a single-column screen's content grows.
inline constexpr double kReadableWidth = 480;

// floor(screenWidth / kPhoneColumnWidth), at least 1.
int cardColumnCount(double screenWidth);
// The width of one column: the screen's shared by its columns.
double cardColumnWidth(double screenWidth);
// The width of a single-column screen's content: the screen's, at most kReadableWidth.
double readableWidth(double screenWidth);

// A row of a table that holds one card per column (a row as wide as the screen's columns).
// The middle of `column` (from 0), where its card stands centred.
double cardColumnCentre(double rowWidth, int column);
// The column under x (from the row's left edge), within the row's columns.
int cardColumnAt(double rowWidth, double x);

// The same for the environment's screen, and the height a card lays itself out against:
// the screen's on a phone, a phone's proportion of the column on a wider screen.
double cardFrameWidth(const Environment& env);
double cardFrameHeight(const Environment& env);
// The readable column's left edge and width on the environment's screen.
double readableLeft(const Environment& env);
double readableWidth(const Environment& env);

}  // namespace vq

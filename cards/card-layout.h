#pragma once
// What the event, video and photo cards share: their width on the screen, a text line
// that keeps its height when empty, a block of words, and the day/month/year line.
#include <string>

#include "platform/display/color.h"
#include "toolkit/theme.h"

namespace plat {
class Group;
class Text;
}  // namespace plat

namespace vq {

struct Environment;
struct DateRecord;
class TextBlock;

// A card leaves this much of the screen free at each side.
inline constexpr double kCardSideGap = 8;

double cardWidth(const Environment& env);

struct LineStyle {
    std::string font;
    double fontSize = 11;
    plat::Color color = Palette{}.white;
};

// A left-aligned text whose top is at top, wrapped to width; an empty text still takes
// one line, so the lines under it keep their places.
plat::Text* addLine(plat::Group& parent, const std::string& text, double left, double top,
                    double width, const LineStyle& style);
// A block of words in the style wrapped to width, lineGap between its lines, its top left
// at (left, top): a card's summary, a lyric. nullptr for a text the block cannot hold.
TextBlock* addBlock(Environment& env, plat::Group& parent, const std::string& text, double left,
                    double top, double width, const LineStyle& style, double lineGap = 0);
// The height the line takes in the column (one line when it is empty).
double lineHeight(const plat::Text& line);

// "{day}/{month}/{year}" with the parts as the service wrote them; a date that came as a
// plain text is shown as it came; nothing known gives "".
std::string dayMonthYear(const DateRecord& date);

}  // namespace vq

/*
 * Works out a card's width and places its words: single texts and word blocks go by their top left
 * corner, and a date becomes one line of text. Positions are in the parent group's own
 * coordinates, so a caller stacks lines by adding up heights.
 */
#include "cards/card-layout.h"

#include "content/date-record.h"
#include "platform/display/display.h"
#include "platform/display/group.h"
#include "platform/display/text.h"
#include "toolkit/card-columns.h"
#include "toolkit/display-helpers.h"
#include "toolkit/environment.h"

namespace vq {

double cardWidth(const Environment& env) {
    // The gap comes off both sides: a 320-unit frame gives 320 - 2 * 8 = 304.
    return cardFrameWidth(env) - 2 * kCardSideGap;
}

plat::Text* addLine(plat::Group& parent, const std::string& text, double left, double top,
                    double width, const LineStyle& style) {
    plat::TextOptions t;
    t.text = text;
    t.width = width;
    t.font = style.font;
    t.fontSize = style.fontSize;
    plat::Text* line = parent.newText(t);
    line->setFillColor(style.color);
    line->setAnchor(0, 0);
    line->setPosition(left, top);
    return line;
}

TextBlock* addBlock(Environment& env, plat::Group& parent, const std::string& text, double left,
                    double top, double width, const LineStyle& style, double lineGap) {
    Text2Options o;
    o.parent = &parent;
    o.text = text;
    o.font = style.font;
    o.fontSize = style.fontSize;
    o.color = style.color;
    o.width = width;
    o.spaceBetweenLines = lineGap;
    TextBlock* block = newText2(env, std::move(o));
    if (block) block->setPosition(left, top);
    return block;
}

double lineHeight(const plat::Text& line) {
    if (!line.text().empty()) return line.height();
    // An empty text is counted as 1.2 times its font size, so 13.2 at the default size 11.
    return line.fontSize() * 1.2;
}

std::string dayMonthYear(const DateRecord& date) {
    if (!date.plainText.empty()) return date.plainText;
    // One present part is enough to build the line; both slashes then stay, whatever the other
    // parts' texts hold.
    if (!date.day.present && !date.month.present && !date.year.present) return "";
    return date.day.text + "/" + date.month.text + "/" + date.year.text;
}

}  // namespace vq

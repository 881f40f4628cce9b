/*
 * Builds an agenda card in one pass from top to bottom. A running y moves down by the measured
 * height of each text line, and the separator, the share button and the card's bottom follow from
 * where it stops. The background is made first, to lie behind the texts, with a height of 1 that
 * is replaced once the bottom is known. The time text is built once and serves the line, the
 * shared message and the flurry string.
 */
#include "cards/event-entry.h"

#include <algorithm>
#include <cstdio>

#include "cards/card-layout.h"
#include "content/event.h"
#include "platform/display/line.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "toolkit/button.h"
#include "toolkit/environment.h"
#include "toolkit/share-button.h"

namespace vq {

namespace {

constexpr double kMargin = 10;
constexpr double kDayColumn = 46;
constexpr double kLineGap = 2;

}  // namespace

std::string eventTimeText(const Event& item) {
    if (!item.date.hour.present) return "";
    char minute[8];
    // The clamp keeps the minute to two digits, so it fits the buffer whatever number was sent: 5
    // gives "05", 120 gives "99".
    std::snprintf(minute, sizeof minute, "%02d", std::clamp(item.date.min.value, 0, 99));
    return "às " + std::to_string(item.date.hour.value) + ":" + minute;
}

EventCard::EventCard(plat::Display& display, Environment& env, const Event& item)
    : plat::Group(display) {
    const auto& fonts = env.theme.fonts;
    const double w = cardWidth(env);
    plat::Rect* background = newRect(0, 0, w, 1);
    background->setAnchor(0, 0);
    // A shade under the texts: the amber time reads at 4.5:1 on any part of the photo.
    background->setFillColor(withAlpha(env.theme.palette.black, 0.3));

    day = addLine(*this, item.date.day.present ? item.date.day.text : "", kMargin, kMargin, 0,
                  {fonts.large, 30, env.theme.palette.white});

    // The column starts at a fixed 10 + 46 = 56, not after the measured day, so names line up from
    // card to card.
    const double left = kMargin + kDayColumn;
    const double column = w - left - kMargin;
    const plat::Color soft = withAlpha(env.theme.palette.white, 0.85);
    double y = kMargin + 2;
    // Adds a line at y, then moves y past it: the order of the calls is the order on the card, and
    // a skipped call takes no room.
    auto next = [&](const std::string& text, const LineStyle& style) {
        plat::Text* line = addLine(*this, text, left, y, column, style);
        y += lineHeight(*line) + kLineGap;
        return line;
    };
    name = next(item.name, {fonts.medium, 13, env.theme.palette.white});
    access().role = plat::AccessRole::ListItem;
    access().nameFrom = plat::WeakRef<plat::DisplayObject>(name);
    place = next(item.address.name, {fonts.medium, 11, soft});
    const std::string timeText = eventTimeText(item);
    time = next(timeText, {fonts.medium, 11, env.theme.palette.amber});
    // An event without a street leaves no empty line: the district comes up.
    if (!item.address.street.empty()) street = next(item.address.street, {fonts.light, 10, soft});
    // The neighbourhood decides for the whole line: without it the city and state are not shown
    // either.
    if (!item.address.neighborhood.empty())
        district =
            next(item.address.neighborhood + ", " + item.address.city + ", " + item.address.state,
                 {fonts.light, 10, soft});

    y += 4;
    plat::Line* separator = newLine(left, y, w - kMargin, y);
    separator->setStrokeColor(withAlpha(env.theme.palette.white, 0.35));
    separator->setStrokeWidth(0.5);

    const std::string dayMonth = item.date.day.text + "/" + item.date.month.text;
    ShareButtonOptions s;
    s.parent = this;
    s.right = w - kMargin + 6;
    s.top = y + 2;
    s.shareMessage = item.name + " dia " + dayMonth + " " + timeText;
    s.flurry = "outClick;Agenda;Agenda;Compartilhar;Compartilhar;" + item.name + " - " +
               item.address.name + " " + timeText + ";";
    share = newShareButton(env, s);

    // The button must exist by now, since its height sets the bottom.
    const double bottom = y + 2 + share->height() + kMargin / 2;
    background->setHeight(bottom);
    // The gap under the card belongs to it, so stacked cards need no spacing of their own.
    plat::Rect* spacer = newRect(0, bottom, 1, 6);
    spacer->setAnchor(0, 0);
    spacer->setFillColor(env.theme.palette.clear);
}

EventCard* eventEntry(Environment& env, plat::Group& parent, const Event& item) {
    return parent.add<EventCard>(env, item);
}

}  // namespace vq

/*
 * Builds an album card for the radio section: cover with title and artist beside it, up to two
 * purchase buttons, a heading set into a rule, and a grid of streaming services. Positions are
 * derived downwards, so a part must be created and fitted before the next reads its height. Both
 * kinds of button end in logAndOpen, which records the tap and opens the link. The handlers hold
 * env by reference, so it must outlive them, but copy the link and the album's title, so the album
 * itself need not.
 */
#include "cards/radio-entry.h"

#include <algorithm>
#include <memory>

#include "cards/card-parts.h"
#include "content/album.h"
#include "platform/display/line.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/native/native.h"
#include "toolkit/analytics-log.h"
#include "toolkit/button-presets.h"
#include "toolkit/button.h"
#include "toolkit/display-helpers.h"
#include "toolkit/environment.h"
#include "toolkit/open-link.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

constexpr const char* kSection = "Rádios On-Line";
constexpr double kColumnGap = 10;
constexpr double kButtonHeight = 30;
constexpr double kServiceGap = 8;

// The event is logged before the link is looked at, so a tap counts even with an empty url.
void logAndOpen(Environment& env, const std::string& action, const std::string& label,
                const std::string& albumTitle, const std::string& url) {
    env.analytics.logEvent(eventText({"outClick", kSection, kSection, action, label, albumTitle}));
    if (!url.empty()) openLink(env, url);
}

}  // namespace

// The order here is the order on the card. The first string builds the picture names, "bt" + name
// and "bt" + name + "Over", and is also the button's id and logged label; the second is the key in
// album.radios. A new service needs both pictures in the catalogue.
const std::vector<RadioService>& radioServices() {
    static const std::vector<RadioService> services = {{"Deezer", "deezer"},
                                                       {"Spotify", "spotify"},
                                                       {"Rhapsody", "rhapsody"},
                                                       {"MusicKey", "musickey"},
                                                       {"AppleMusic", "applemusic"},
                                                       {"Rdio", "rdio"},
                                                       {"Napster", "napster"},
                                                       {"ClaroMusicas", "claromusicas"},
                                                       {"GooglePlayMusic", "googleplaymusic"}};
    return services;
}

RadioCard* radioEntry(Environment& env, const Album& album, plat::ScrollView* scrollView,
                      plat::Group* parent) {
    auto* card = inParent(env, parent).add<RadioCard>();
    const Palette& palette = env.theme.palette;
    const double grow = growWithScreenW(env);
    const double width = screenWidth(env) - 20;
    const plat::Color dark = palette.titleInk;
    const plat::Color grey = palette.softInk;

    card->background = card->newRect(0, 0, width, 1);
    card->background->setAnchor(0, 0);
    card->background->setFillColor(palette.clear);

    // The cover keeps a fixed share of the screen width.
    const double cover = std::round(0.28 * screenWidth(env));
    card->_image = addRemotePicture(env, *card, album.image.value_or(RemoteImage{}), cover, cover,
                                    cover / 2, cover / 2);

    const double columnLeft = cover + kColumnGap;
    const double columnWidth = width - columnLeft;
    auto* title =
        addCardText(*card, {album.title, env.theme.fonts.medium, 14, dark}, columnLeft, 2);
    // The title is made without a width and then fitted to the column. This must come before the
    // artist is placed, since the artist's y is read from the title's height.
    adjustTextSize(*title, columnWidth);
    auto* artist = addCardText(*card, {album.artist, env.theme.fonts.light, 12, grey}, columnLeft,
                               title->y() + title->height() + 2);
    adjustTextSize(*artist, columnWidth);

    // Purchase buttons rest on the cover's bottom line unless the texts reach lower. A link
    // that is absent or empty hides its button, as on the album card; the disc button keeps
    // the right half either way.
    const double buttonTop = std::max(artist->y() + artist->height() + 6, cover - kButtonHeight);
    // Two halves with 6 between them. On a screen of 320 the card is 300 wide, the cover 90 and
    // the column 200 from x = 100, so each half is 97 and the second runs from 203 to 300.
    const double halfWidth = (columnWidth - 6) / 2;
    auto purchase = [&](const char* id, const char* label, double left, const std::string& url,
                        std::string action, std::string eventLabel) {
        if (url.empty()) return;
        ButtonOptions o = amberButton(env.theme, label, 8);
        o.parent = card;
        o.id = id;
        o.position.left = left;
        o.position.top = buttonTop;
        o.width = halfWidth;
        o.height = kButtonHeight;
        o.scrollView = scrollView;
        o.onRelease = [&env, url, action = std::move(action), eventLabel = std::move(eventLabel),
                       albumTitle = album.title](const plat::TouchEvent&) {
            logAndOpen(env, action, eventLabel, albumTitle, url);
        };
        newButton(env, std::move(o));
    };
    purchase("buyDigitalAlbumURL", "COMPRAR\nÁLBUM DIGITAL", columnLeft, album.buyDigitalAlbumURL,
             "Comprar Álbum Digital", env.storeName);
    purchase("buyDiscURL", "COMPRAR CD", columnLeft + halfWidth + 6, album.buyDiscURL, "Comprar CD",
             "Vexa Shopping");

    // "OUÇA AGORA NO" centred on a rule across the card, over a patch that hides the rule.
    const double ruleY = std::max(cover, buttonTop + kButtonHeight) + 18;
    addRule(*card, 0, ruleY, width);
    // Made at (0, 0) first because its size is needed for the patch. The patch is created later
    // and would cover it, hence toFront, and then it is centred by hand on the rule.
    auto* heading = addCardText(*card, {"OUÇA AGORA NO", env.theme.fonts.medium, 9, grey}, 0, 0);
    auto* patch = card->newRect(width / 2, ruleY, heading->width() + 16, heading->height() + 2);
    patch->setFillColor(palette.white);
    heading->toFront();
    heading->setPosition(width / 2 - heading->width() / 2, ruleY - heading->height() / 2);

    double y = ruleY + heading->height() / 2 + 10;
    int column = 0;
    for (const RadioService& service : radioServices()) {
        auto it = album.radios.find(service.key);
        // A skipped service does not advance the column, so the grid closes up without holes.
        if (it == album.radios.end() || it->second.empty()) continue;
        const ImageRecord& normal = env.IMAGES.radios[std::string("bt") + service.name];
        const ImageRecord& over = env.IMAGES.radios[std::string("bt") + service.name + "Over"];
        const double w = normal.width * grow;
        const double h = normal.height * grow;
        // Three buttons share the width and the rest is split into two gaps: with width 300 and
        // buttons of 90 the gap is 15 and the columns start at 0, 105 and 210. The floor of 4
        // keeps wide buttons from touching.
        const double gap = std::max(4.0, (width - 3 * w) / 2);
        ButtonOptions o = imageButton(env.theme, normal.path, over.path, w, h);
        o.parent = card;
        o.id = service.name;
        o.position.left = column * (w + gap);
        o.position.top = y;
        o.width = w;
        o.height = h;
        o.scrollView = scrollView;
        o.onRelease = [&env, name = std::string(service.name), url = it->second,
                       albumTitle = album.title](const plat::TouchEvent&) {
            logAndOpen(env, name, name, albumTitle, url);
        };
        card->services.push_back(newButton(env, std::move(o)));
        // A full row moves y down at once and starts again at the left.
        if (++column == 3) {
            column = 0;
            y += h + kServiceGap;
        }
    }
    // Closes a row left incomplete: five services fill one row and leave column at 2, so the
    // height of the second row is added here. After exactly three or six nothing is left to add. A
    // column other than 0 also means services is not empty, so back() is valid.
    if (column != 0) y += card->services.back()->height() + kServiceGap;
    // With no services the heading stays, followed by a small gap in place of the grid.
    if (card->services.empty()) y += 4;

    card->line = addRule(*card, 0, y + 8, width);
    // One unit below the rule, so the card's height includes it.
    card->background->setHeight(y + 9);
    return card;
}

}  // namespace vq

/*
 * Builds a band of the previews list in three columns: cover, play mark and texts. The base height
 * follows the screen and fixes the cover's size and place; the texts start level with the cover's
 * top and are stacked by their measured heights. Only then is the final height known, so the
 * background is resized and the rule added last.
 */
#include "cards/preview-entry.h"

#include <algorithm>
#include <cmath>

#include "cards/card-parts.h"
#include "content/album.h"
#include "platform/display/image.h"
#include "platform/display/line.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "toolkit/display-helpers.h"
#include "toolkit/environment.h"
#include "toolkit/placement.h"

namespace vq {

PreviewCard* previewEntry(Environment& env, const Album& album, plat::Group* parent) {
    auto* card = inParent(env, parent).add<PreviewCard>();
    const double width = screenWidth(env);
    // The band is 96 high on a screen of 568 and grows in proportion: 667 gives 112.7, rounded to
    // 113.
    const double height = std::round(96 * screenHeight(env) / 568);
    const double margin = 12;
    const plat::Color dark = env.theme.palette.titleInk;
    const plat::Color grey = env.theme.palette.softInk;

    card->background = card->newRect(0, 0, width, height);
    card->background->setAnchor(0, 0);
    card->background->setFillColor(env.theme.palette.white);
    card->background->setHitTestable(true);

    // The cover takes 22% of the width but leaves at least 8 above and below. On 320 x 568 that is
    // 70, with coverTop at 13.
    const double cover = std::min(std::round(0.22 * width), height - 16);
    const double coverTop = (height - cover) / 2;
    // An album without a picture passes an empty RemoteImage, so the cover's place is kept.
    card->_image = addRemotePicture(env, *card, album.image.value_or(RemoteImage{}), cover, cover,
                                    margin + cover / 2, height / 2);

    const ImageRecord& play = env.IMAGES.preview["play"];
    const double playLeft = margin + cover + 10;
    auto* icon = card->newImageRect(play.path, play.width, play.height);
    icon->setAnchor(0, 0);
    icon->setPosition(playLeft, coverTop);

    const double textLeft = playLeft + play.width + 8;
    const double textWidth = width - textLeft - margin;
    // front() on an empty list is undefined, so an album without tracks gets an empty first line.
    const std::string track = album.musics.empty() ? std::string() : album.musics.front().title;
    auto* first = addCardText(*card, {track, env.theme.fonts.medium, 13, dark, textWidth}, textLeft,
                              coverTop);
    auto* title = addCardText(*card, {album.title, env.theme.fonts.light, 12, dark, textWidth},
                              textLeft, first->y() + first->height() + 3);
    auto* artist = addCardText(*card, {album.artist, env.theme.fonts.light, 11, grey, textWidth},
                               textLeft, title->y() + title->height() + 2);
    // Long titles may wrap below the cover: the band grows with them.
    const double bottom = std::max(height, artist->y() + artist->height() + coverTop);
    card->background->setHeight(bottom);
    // Half a unit above the bottom, so the rule lies inside the band.
    card->_line = addRule(*card, 0, bottom - 0.5, width);
    return card;
}

}  // namespace vq

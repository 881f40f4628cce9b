#include "cards/photo-entry.h"

#include <algorithm>

#include "cards/card-layout.h"
#include "content/photo.h"
#include "platform/display/container.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "toolkit/display-helpers.h"
#include "toolkit/environment.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

constexpr double kMargin = 10;
constexpr double kFrame = 96;
// Each stroke of the pile: its height and how much narrower it is than the one below.
constexpr double kStroke = 3, kStrokeInset = 6;

}  // namespace

std::string photoCountText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " foto" : " fotos");
}

PhotoCard::PhotoCard(plat::Display& display, Environment& env, const PhotoAlbum& item)
    : plat::Group(display) {
    const auto& fonts = env.theme.fonts;
    const double w = cardWidth(env);
    plat::Rect* body = newRect(0, 0, w, kPhotoCardHeight);
    body->setAnchor(0, 0);
    body->setFillColor(env.theme.palette.clear);

    const plat::Color dark = env.theme.palette.photoFrame;
    const double frameTop = (kPhotoCardHeight - kFrame) / 2 + kStroke;
    plat::Rect* frame = newRect(kMargin, frameTop, kFrame, kFrame);
    frame->setAnchor(0, 0);
    frame->setFillColor(dark);
    for (int i = 1; i <= 2; ++i) {
        const double inset = kStrokeInset * i;
        plat::Rect* stroke =
            newRect(kMargin + inset, frameTop - (kStroke + 1) * i, kFrame - 2 * inset, kStroke);
        stroke->setAnchor(0, 0);
        stroke->setFillColor(withAlpha(dark, 1 - 0.3 * i));
    }

    if (item.image) {
        plat::Container* clip = newContainer(kFrame, kFrame);
        clip->setPosition(kMargin + kFrame / 2, frameTop + kFrame / 2);
        // Drawn at the declared size and scaled to fill the frame: the image cache checks
        // the file against the size the service declared.
        const RemoteImage& cover = *item.image;
        const double iw = std::max(cover.width.value_or(40), 1.0),
                     ih = std::max(cover.height.value_or(40), 1.0);
        const double s = std::max(kFrame / iw, kFrame / ih);
        RemoteImageFlags flags;
        flags.invisiblePlaceholder = true;
        image = loadImageFromInternet(env, clip, cover, flags);
        image->setScale(s, s);
    }

    const double left = kMargin * 2 + kFrame;
    const double column = w - left - kMargin;
    // Light texts: the list lies on the app's background.
    // On teal only white reads at 4.5:1.
    const plat::Color soft = env.theme.palette.white;
    lbTitle = addLine(*this, item.title, 0, 0, column, {fonts.medium, 13, env.theme.palette.white});
    lbDate = addLine(*this, dayMonthYear(item.date), 0, 0, column, {fonts.light, 11, soft});
    lbNumOfImages = addLine(*this, photoCountText(item.images.size()), 0, 0, column,
                            {fonts.medium, 10, env.theme.palette.white});
    // The row's height is fixed: a long date stays on one line and a long title is
    // shortened, so the texts end beside the frame instead of running into the next row.
    adjustTextSize(*lbDate, column - 1);
    fitTextHeight(*lbTitle,
                  kFrame - (lineHeight(*lbDate) + 4) - (lineHeight(*lbNumOfImages) + 4) - 1);
    double y = frameTop;
    for (plat::Text* line : {lbTitle, lbDate, lbNumOfImages}) {
        line->setPosition(left, y);
        y += lineHeight(*line) + 4;
    }
}

PhotoCard* photoEntry(Environment& env, plat::Group& parent, const PhotoAlbum& item) {
    return parent.add<PhotoCard>(env, item);
}

}  // namespace vq

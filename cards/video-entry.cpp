#include "cards/video-entry.h"

#include <algorithm>

#include "cards/card-layout.h"
#include "content/video.h"
#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "toolkit/card-columns.h"
#include "toolkit/display-helpers.h"
#include "toolkit/environment.h"

namespace vq {

namespace {

constexpr double kMargin = 8;
constexpr double kThumbShare = 52.0 / 135.0;
// A video without a declared size is drawn 16:9.
constexpr double kThumbRatio = 9.0 / 16.0;
// The side the image loader gives a picture without a declared size.
constexpr double kUnknownSide = 40;

}  // namespace

VideoCard::VideoCard(plat::Display& display, Environment& env, const Video& item, bool sizeEstimate)
    : plat::Group(display), videoURL(item.videoURL) {
    const auto& fonts = env.theme.fonts;
    const double w = cardWidth(env);
    plat::Rect* background = newRect(0, 0, w, 1);
    background->setAnchor(0, 0);
    background->setFillColor(env.theme.palette.white);
    background->setStrokeColor(env.theme.palette.rule);
    background->setStrokeWidth(1);

    const double thumbW = cardFrameWidth(env) * kThumbShare;
    double thumbH = thumbW * kThumbRatio;
    if (item.image) {
        // Drawn at the declared size and scaled: the image cache checks the file against
        // the size the service declared, not the size the card draws it at.
        const RemoteImage& shown = *item.image;
        const double iw = shown.width.value_or(kUnknownSide),
                     ih = shown.height.value_or(kUnknownSide);
        if (shown.width && shown.height && iw > 0 && ih > 0) thumbH = thumbW * ih / iw;
        RemoteImageFlags flags;
        flags.placeholderOnly = sizeEstimate;
        image = loadImageFromInternet(env, this, shown, flags);
        image->setScale(thumbW / std::max(iw, 1.0), thumbH / std::max(ih, 1.0));
        // Centred on its position: the placeholder is a group, which has no anchor.
        image->setPosition(kMargin + thumbW / 2, kMargin + thumbH / 2);
    } else {
        plat::Rect* blank = newRect(kMargin, kMargin, thumbW, thumbH);
        blank->setAnchor(0, 0);
        blank->setFillColor(env.theme.palette.placeholder);
    }

    const double left = kMargin * 2 + thumbW;
    const double column = w - left - kMargin;
    const plat::Color ink = env.theme.palette.titleInk;
    double y = kMargin;
    title = addLine(*this, item.title, left, y, column, {fonts.medium, 12, ink});
    y += lineHeight(*title) + 3;
    // A video without a second line leaves no gap: the date comes up under the title.
    if (!item.subTitle.empty()) {
        subTitle = addLine(*this, item.subTitle, left, y, column, {fonts.light, 10, ink});
        y += lineHeight(*subTitle) + 3;
    }
    const std::string date = dayMonthYear(item.date);
    published = addLine(*this, date.empty() ? "" : "Publicado em " + date, left, y, column,
                        {fonts.light, 9, env.theme.palette.softInk});
    y += lineHeight(*published);

    background->setHeight(std::max(y, kMargin + thumbH) + kMargin);
}

VideoCard* videoEntry(Environment& env, plat::Group& parent, const Video& item, bool sizeEstimate) {
    return parent.add<VideoCard>(env, item, sizeEstimate);
}

}  // namespace vq

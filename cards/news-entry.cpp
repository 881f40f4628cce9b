/*
 * Builds a news card from top to bottom around a running y: picture, date, title, summary and
 * button each start where the previous part and its gap ended. Heights come from declared sizes,
 * constants or the finished text blocks, not from a downloaded picture, so a card built for
 * measuring is laid out like the one shown. The background starts with a height of 1 and gets its
 * real one when y has reached the end.
 */
#include "cards/news-entry.h"

#include <algorithm>
#include <cmath>

#include "cards/card-layout.h"
#include "content/news.h"
#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "toolkit/button-options.h"
#include "toolkit/button-presets.h"
#include "toolkit/card-columns.h"
#include "toolkit/display-helpers.h"
#include "toolkit/environment.h"

namespace vq {

namespace {

// The texts' sizes, and the gaps down the card between its parts.
constexpr double kDateSize = 9, kTitleSize = 14, kSummarySize = 11;
constexpr double kGapAfterImage = 10, kGapAfterDate = 4, kGapAfterTitle = 6, kGapBeforeButton = 4;
constexpr double kButtonHeight = 30;
constexpr double kSummaryLineGap = 1;
// Where a picture without a declared size is drawn (the loader's own default).
constexpr double kUndeclaredSide = 40;

// An absent, infinite, NaN, zero or negative side becomes 40, so the scale computed from the width
// cannot divide by zero.
double declared(const std::optional<double>& side) {
    return side && std::isfinite(*side) && *side > 0 ? *side : kUndeclaredSide;
}

}  // namespace

std::string trimSummaryStart(const std::string& summary) {
    // The service's editor leaves line breaks and &nbsp; before the first word; only the
    // head is cleaned, so the same bytes later in the text stay.
    constexpr std::size_t kHead = 6;
    std::string head = summary.substr(0, kHead);
    // Both sequences are two bytes long, which is why one erase(at, 2) serves them. The search
    // restarts after each removal: in "\r\n\r\nOlá" the head is "\r\n\r\nOl", becomes "Ol", and is
    // joined again with "á".
    for (const char* drop : {"\r\n", "\xC2\xA0"})
        for (std::size_t at; (at = head.find(drop)) != std::string::npos;) head.erase(at, 2);
    // The min keeps substr in range: a start beyond the end of a summary shorter than six bytes
    // would throw.
    return head + summary.substr(std::min(kHead, summary.size()));
}

std::string newsDateLine(const NewsItem& item) {
    const DateRecord& d = item.date;
    // One missing part empties the whole line, so a half date such as "12//2020" is not shown.
    if (!d.day.present || !d.month.present || !d.year.present) return {};
    return d.day.text + "/" + d.month.text + "/" + d.year.text;
}

NewsEntry* newsEntry(Environment& env, plat::Group& parent, std::shared_ptr<NewsItem> item,
                     NewsEntryOptions options) {
    const Theme& theme = env.theme;
    auto* card = parent.add<NewsEntry>();
    const double cardW = cardFrameWidth(env) - 2 * NewsEntry::kSideMargin;
    // With a frame of 320 the card is 300 wide and its content 280.
    const double innerW = cardW - 2 * NewsEntry::kPadding;
    const double left = NewsEntry::kPadding;

    card->background = card->newRect(0, 0, cardW, 1);
    card->background->setAnchor(0, 0);
    card->background->setFillColor(theme.palette.white);
    card->background->setStrokeColor(theme.palette.rule);
    card->background->setStrokeWidth(1);

    double y = NewsEntry::kPadding;
    if (item->image) {
        // The defaults go into a copy, so the shared item keeps the sizes the service declared.
        RemoteImage picture = *item->image;
        picture.width = declared(picture.width);
        picture.height = declared(picture.height);
        RemoteImageFlags flags;
        flags.placeholderOnly = options.isSizeEstimateCalculation;
        plat::DisplayObject* shown = loadImageFromInternet(env, card, picture, flags);
        // Wide pictures shrink to the content width and small ones are not enlarged. With 280
        // available, 560 x 300 gets scale 0.5 and takes 150 of height, while 100 x 80 stays as it
        // is.
        const double scale = std::min(innerW / *picture.width, 1.0);
        shown->setScale(scale, scale);
        const double h = *picture.height * scale;
        shown->setPosition(cardW / 2, y + h / 2);
        card->image = plat::WeakRef<plat::DisplayObject>(shown);
        // Unlike the weak reference, this stays true after the placeholder is gone.
        card->hasImage = true;
        y += h + kGapAfterImage;
    }

    plat::TextOptions date;
    date.text = newsDateLine(*item);
    date.font = theme.fonts.medium;
    date.fontSize = kDateSize;
    card->date = card->newText(date);
    card->date->setAnchor(0, 0);
    card->date->setFillColor(theme.palette.softInk);
    card->date->setPosition(left, y);
    // The step uses the font size, not the measured text, so an empty date takes the same 13 as a
    // filled one.
    y += kDateSize + kGapAfterDate;

    auto block = [&](const std::string& text, const std::string& font, double size,
                     plat::Color color, double lineGap) {
        // y moves by the height of the finished block, so a text that wraps onto more lines pushes
        // down what follows.
        TextBlock* made = addBlock(env, *card, text, left, y, innerW, {font, size, color}, lineGap);
        y += made->height();
        return made;
    };
    card->title = block(item->title, theme.fonts.medium, kTitleSize, theme.palette.titleInk, 0);
    card->access().role = plat::AccessRole::ListItem;
    card->access().nameFrom = plat::WeakRef<plat::DisplayObject>(card->title);
    y += kGapAfterTitle;
    card->summary = block(trimSummaryStart(item->summary), theme.fonts.light, kSummarySize,
                          theme.palette.bodyInk, kSummaryLineGap);
    y += kGapBeforeButton;

    const ImageRecord& arrow = env.IMAGES.icons["arrowLeft"];
    ButtonOptions b = linkButton(theme, "VER NOTÍCIA COMPLETA", 9, theme.palette.teal);
    b.parent = card;
    b.id = "news-open";
    b.height = kButtonHeight;
    b.position.right = cardW - NewsEntry::kPadding;
    b.position.top = y;
    b.imageFile = arrow.path;
    b.imageWidth = arrow.width * 0.7;
    b.imageHeight = arrow.height * 0.7;
    // The arrow points left in the catalogue; mirrored, it points on to the article.
    b.imageScaleX = -1;
    b.imagePosition = IconSide::Right;
    b.imagePadding.left = 5;
    b.scrollView = options.scrollView;
    if (options.onTap) {
        auto onTap = std::move(options.onTap);
        // The handler holds its own share of the item, which therefore lives as long as the
        // handler, even if the list drops it. Without onTap the button is still drawn, with no
        // release handler.
        b.onRelease = [onTap, item](const plat::TouchEvent&) { onTap(item); };
    }
    card->button = newButton(env, std::move(b));
    y += kButtonHeight + NewsEntry::kPadding;

    // The background ends here, before the spacer, so the gap to the next card stays outside the
    // white frame.
    card->background->setHeight(y);
    auto* spacer = card->newRect(0, y, cardW, NewsEntry::kSpacer);
    spacer->setAnchor(0, 0);
    spacer->setFillColor(theme.palette.clear);
    return card;
}

}  // namespace vq

/*
 * Shows the artist's profile over a full-screen photo: a strip with two social network tiles, then
 * a scrolling white area with the share button, the award counts and the description. build() lays
 * everything out with placeholder values, and fillFromProfile() puts in the real ones, at once if
 * ctx.PROFILE has arrived or else from its arrival callback. A failed load goes to showFailed(),
 * whose retry button leads to askAgain(); that starts a new load, and the result comes back
 * through the callbacks registered in build(). The flag filled_ marks the content as final, so a
 * later arrival or failure leaves it as it is.
 */
#include "screens/scene-profile.h"

#include <algorithm>

#include "content/content-client.h"
#include "content/profile.h"
#include "context/analytics.h"
#include "context/app-config.h"
#include "context/context.h"
#include "integrations/twitter-account.h"
#include "navigation/top-bar.h"
#include "platform/display/display.h"
#include "platform/native/native.h"
#include "platform/runtime/runtime.h"
#include "platform/widget/scroll-view.h"
#include "toolkit/arrow-button.h"
#include "toolkit/button-options.h"
#include "toolkit/card-columns.h"
#include "toolkit/display-helpers.h"
#include "toolkit/grid.h"
#include "toolkit/load-failure.h"
#include "toolkit/lyric-button.h"
#include "toolkit/open-link.h"
#include "toolkit/progress-bar.h"
#include "toolkit/segmented-control.h"
#include "toolkit/share-button.h"
#include "toolkit/standard-button.h"
#include "toolkit/switch.h"
#include "toolkit/table-view.h"
#include "toolkit/tap-button.h"
#include "toolkit/text-format.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

constexpr double kStripHeight = 66;
// A follower number that is not known: never shown as a count of 0.
constexpr const char* kNoNumber = "–";
// These come from a default-constructed Palette and are fixed at start-up, so they do not follow
// ctx.theme, which the strip reads for its own colours.
const plat::Color kWhite = Palette{}.white;
const plat::Color kBlack = Palette{}.black;
const plat::Color kInk = Palette{}.titleInk;
const plat::Color kSoftInk = Palette{}.softInk;
const plat::Color kBodyInk = Palette{}.bodyInk;
const plat::Color kRule = Palette{}.rule;

struct AwardKind {
    // A pointer to a member of Awards, so one loop can read each kind's count with
    // awards.*kind.count.
    int Awards::*count;
    const char* icon;
    const char* name;
};

// The rows on screen follow this order from top to bottom.
constexpr AwardKind kAwardKinds[] = {
    {&Awards::gold, "awardGold", "Ouro"},
    {&Awards::platinum, "awardPlatinum", "Platina"},
    {&Awards::doublePlatinum, "awardPlatinumDouble", "Platina Duplo"},
};

// A negative count adds nothing: 3, -1 and 2 give 5, not 4.
int totalOf(const Awards& a) {
    return std::max(a.gold, 0) + std::max(a.platinum, 0) + std::max(a.doublePlatinum, 0);
}

std::string fullName(const Context& ctx) {
    if (ctx.PROFILE) return ctx.PROFILE->name.first + " " + ctx.PROFILE->name.last;
    return ctx.APP_CONFIG->artistName.first + " " + ctx.APP_CONFIG->artistName.last;
}

}  // namespace

SceneProfile::SceneProfile(Context& ctx) : SectionScreen(ctx, "scene-profile") {}

// Defined here, where LoadFailure is a complete type, as the unique_ptr failure_ needs in order to
// destroy it.
SceneProfile::~SceneProfile() = default;

// Longer numbers get a smaller font: 9 is set at 72, 10 to 99 at 68, and 100 or more at 42.
double SceneProfile::totalFontSize(int total) {
    return total < 10 ? 72 : total < 100 ? 68 : 42;
}

// The largest count sets one width for all rows, so the labels line up: counts of 12, 3 and 0 give
// 25 for each row.
double SceneProfile::countColumnWidth(const Awards& awards) {
    const int largest = std::max({awards.gold, awards.platinum, awards.doublePlatinum, 0});
    return largest < 10 ? 15 : largest < 20 ? 25 : 35;
}

void SceneProfile::build(const plat::SceneEvent&) {
    const auto& cfg = *ctx.APP_CONFIG;
    plat::Group& v = *view;

    topBar->background->setAlpha(0);
    const auto& bg = ctx.IMAGES.profile["background"];
    auto* background = v.newImageRect(bg.path, bg.width, bg.height);
    // The larger ratio fills the screen both ways and lets the rest of the photo run over the
    // edge. A 400 x 500 picture on a 320 x 480 screen has ratios 0.8 and 0.96; 0.96 makes it 384 x
    // 480, while 0.8 would leave it only 400 high.
    const double cover = std::max(ctx.SCREEN_W / bg.width, ctx.SCREEN_H / bg.height);
    background->setScale(cover, cover);
    background->setPosition(ctx.CENTER_X, ctx.CENTER_Y);

    const double stripTop = contentTop();
    // The top bar's white texts need a darker ground than the photo's sky.
    auto* shade = v.newRect(0, 0, ctx.SCREEN_W, stripTop);
    shade->setAnchor(0, 0);
    shade->setFillColor(withAlpha(kBlack, 0.45));
    buildStrip(stripTop, kStripHeight);

    const double areaTop = stripTop + kStripHeight;
    auto* white = v.newRect(0, areaTop, ctx.SCREEN_W, ctx.SCREEN_H - areaTop);
    white->setAnchor(0, 0);
    white->setFillColor(kWhite);

    // The awards and the text keep a readable column in the middle of a wide screen.
    plat::ScrollViewOptions o =
        verticalScrollArea(readableLeft(ctx), areaTop, readableWidth(ctx), ctx.SCREEN_H - areaTop);
    o.bottomPadding = 60;
    scroll = v.add<plat::ScrollView>(ctx.platform, o);

    ShareButtonOptions share;
    share.parent = &scroll->content();
    share.right = readableWidth(ctx) - 10;
    share.top = 10;
    share.shareMessage = "Confira o Perfil de " + fullName(ctx) + " no site: " + cfg.artistSite +
                         "perfil2 ou veja novidades no site ";
    // The photo that is in the image cache when the user shares.
    share.shareImageFilename = std::function<std::string()>([this] {
        // Without a profile or an image the file name is empty.
        const Profile* p = ctx.PROFILE.get();
        return p && p->image ? getFilenameFromURL(p->image->url) : std::string();
    });
    share.useBlackColor = true;
    share.scrollViewParent = scroll;
    share.flurry =
        eventText({"outClick", "Perfil", "Perfil", "Compartilhar", "Compartilhar", fullName(ctx)});
    newShareButton(ctx, std::move(share));

    // Must come before the profile is looked at below, since both fillFromProfile() and
    // showFailed() use awards_; the same holds for failure_.
    buildAwards();
    // In the middle of the white area, dark on it.
    failure_ = std::make_unique<LoadFailure>(ctx, v, plat::Point{ctx.CENTER_X, whiteAreaMiddle()},
                                             kInk, lifetime_.bind([this] { askAgain(); }));
    if (ctx.PROFILE->arrived) {
        fillFromProfile();
    } else {
        // Registered once for the life of the screen: askAgain() adds no callbacks of its own and
        // relies on these two.
        ctx.PROFILE->onArrived(lifetime_, [this] { fillFromProfile(); });
        ctx.PROFILE->onFailed(lifetime_, [this] { showFailed(); });
        // Covers a load that had already failed before this screen was built.
        if (ctx.PROFILE->failed) showFailed();
    }

    // The large photo overlaps the strip and the white area (the bar goes on top of
    // everything after build).
    if (topBar->photoBackground) topBar->photoBackground->toFront();
    // Raised after its background, so that the photo ends up above it.
    if (topBar->photo) topBar->photo->toFront();
}

void SceneProfile::buildStrip(double top, double height) {
    const auto& cfg = *ctx.APP_CONFIG;
    // The strip and its tiles are children of the top bar, not of view, so they are raised
    // together with it.
    auto* strip = topBar->newRect(0, top, ctx.SCREEN_W, height);
    strip->setAnchor(0, 0);
    strip->setFillColor(ctx.theme.palette.scrim);

    const double photoRight =
        topBar->photoBackground ? topBar->photoBackground->x() + TopBar::kLargePhotoRadius + 4 : 0;
    // The tiles keep to the photo's side; a wide screen does not spread them apart.
    const double left = photoRight + 4;
    // Two tiles share the space from left to 4 short of the screen's edge, each at most 120 wide.
    // With left at 120, a 320 screen gives 98 each; a 768 screen would give 322 and is held to
    // 120.
    const double tileWidth = std::min(120.0, (ctx.SCREEN_W - 4 - left) / 2);
    const double middle = left + tileWidth;
    auto* rule = topBar->newLine(middle, top + 14, middle, top + height - 14);
    rule->setStrokeColor(ctx.theme.palette.paleRule);
    rule->setStrokeWidth(1);

    facebook = buildTile(*topBar, left + tileWidth / 2, top, tileWidth, "Facebook",
                         ctx.IMAGES.profile["btFacebook"], cfg.facebookWeb + cfg.facebookPageID);
    twitter = buildTile(*topBar, left + 1.5 * tileWidth, top, tileWidth, "Twitter",
                        ctx.IMAGES.profile["btTwitter"], cfg.twitterWeb + cfg.twitterHandler);
    // Needs both tiles, as it writes into their number texts.
    refreshNumbers();
    // Only an account still waiting can change the number later; in any other state the number
    // just written stands until the profile fills the screen.
    if (ctx.TWITTER && ctx.TWITTER->account() == Twitter::Account::Waiting)
        ctx.TWITTER->onAccountSettled(lifetime_, [this] { showTwitterNumber(); });
}

SceneProfile::Tile SceneProfile::buildTile(plat::Group& parent, double x, double top, double width,
                                           const std::string& network, const ImageRecord& picture,
                                           std::string url) {
    const auto& cfg = *ctx.APP_CONFIG;
    Tile tile;
    auto* name = parent.newText({.text = network, .font = cfg.fontLight, .fontSize = 11});
    name->setAnchor(0.5, 0);
    name->setPosition(x, top + 6);
    name->setFillColor(withAlpha(ctx.theme.palette.white, 0.85));
    // A placeholder that buildStrip() overwrites through refreshNumbers() once both tiles exist.
    tile.number = parent.newText({.text = "0", .font = cfg.fontMedium, .fontSize = 14});
    tile.number->setAnchor(0.5, 0);
    tile.number->setPosition(x, top + 20);
    tile.number->setFillColor(kWhite);
    // The button picture shrinks, in proportion, to a narrow tile.
    const double fit = std::min(1.0, (width - 8) / picture.width);
    // In a tile 98 wide, a picture 100 wide gets a fit of 0.9 and is drawn 90 wide; a smaller
    // picture is never enlarged.
    tile.button = parent.newImageRect(picture.path, picture.width * fit, picture.height * fit);
    tile.button->setAnchor(0.5, 0.5);
    tile.button->setPosition(x, top + 50);

    auto* hit = parent.newRect(x, top + kStripHeight / 2, width, kStripHeight);
    hit->setVisible(false);
    // The invisible rectangle covers the whole tile, so a tap on the name or the number counts as
    // well as one on the picture.
    hit->setHitTestable(true);
    // The timer below is not bound to lifetime_ and may fire after the screen has gone. The
    // handlers therefore hold the button weakly and capture the context and a copy of the url,
    // never this.
    plat::WeakRef<plat::Image> button(tile.button);
    hit->onTap = [c = &ctx, button, url = std::move(url)](const plat::TapEvent&) {
        if (auto* b = button.get()) b->setAlpha(kTileFlashAlpha);
        c->platform.runtime->timerPerformWithDelay(kTileFlashMs,
                                                   [c, button, url](const plat::TimerEvent&) {
                                                       if (auto* b = button.get()) b->setAlpha(1);
                                                       openLink(*c, url);
                                                   });
        return true;
    };
    return tile;
}

void SceneProfile::refreshNumbers() {
    facebook.number->setText(
        comma_value(static_cast<long long>(ctx.SERVER->getSocialMediaNumber("Facebook"))));
    showTwitterNumber();
}

void SceneProfile::showTwitterNumber() {
    const Twitter* account = ctx.TWITTER.get();
    // The dash needs all three: an account object, a state other than Arrived, and no
    // followersCount. With no account object at all, the server's number is shown.
    if (account && account->account() != Twitter::Account::Arrived &&
        !account->artistInfo.followersCount) {
        twitter.number->setText(kNoNumber);
        return;
    }
    twitter.number->setText(
        comma_value(static_cast<long long>(ctx.SERVER->getSocialMediaNumber("Twitter"))));
}

// With the content starting at 50 on a screen 480 high, the white area runs from 116 to 480 and
// its middle is 298.
double SceneProfile::whiteAreaMiddle() const {
    return (contentTop() + kStripHeight + ctx.SCREEN_H) / 2;
}

void SceneProfile::showFailed() {
    // The spinner goes first, even when the content is already filled. Clearing the pointer keeps
    // a later call from removing it twice.
    if (loading_) loading_->removeSelf();
    loading_ = nullptr;
    if (filled_) return;
    // Hides the placeholder total, which would otherwise read as zero awards.
    awards_->setVisible(false);
    if (!ctx.PROFILE->likesFacebook) facebook.number->setText(kNoNumber);
    failure_->show();
}

void SceneProfile::askAgain() {
    // Drops a spinner left from an earlier request, so that repeated retries do not stack them.
    if (loading_) loading_->removeSelf();
    loading_ = showLoadingAnimation(ctx, ctx.CENTER_X, whiteAreaMiddle());
    if (loading_) view->insert(loading_);
    loadProfile(ctx.PROFILE, *ctx.SERVER);
}

void SceneProfile::buildAwards() {
    const auto& cfg = *ctx.APP_CONFIG;
    plat::Group& content = scroll->content();
    // Under the large photo, clear of the share button.
    // On a phone the awards stand under the large photo; a wider column centres them.
    const double column = readableWidth(ctx);
    // The photo's x, a top bar position, is used inside the scroll content only when the column is
    // as wide as the screen.
    const double photoX = topBar->photo && column >= ctx.SCREEN_W ? topBar->photo->x() : column / 2;
    awardsTop_ = 46;
    awards_ = content.newGroup();
    total_ = awards_->newText({.text = "0", .font = cfg.fontMedium, .fontSize = 72});
    total_->setAnchor(0.5, 0);
    total_->setFillColor(kInk);
    totalLabel_ = awards_->newText({.text = "Premiações", .font = cfg.fontLight, .fontSize = 13});
    totalLabel_->setAnchor(0.5, 0);
    totalLabel_->setFillColor(kSoftInk);
    awardsLine_ = awards_->newLine(0, 0, 0, 1);
    awardsLine_->setStrokeColor(kRule);
    awardsLine_->setStrokeWidth(1);
    awardRows_ = awards_->newGroup();
    // Set before showTotal(), which takes the label's x from the total.
    total_->setPosition(photoX, awardsTop_);
    showTotal(0);
}

// The order matters: the height is read after the text and font size are set, so the label sits
// right under the number at its new size.
void SceneProfile::showTotal(int total) {
    total_->setText(std::to_string(total));
    total_->setFontSize(totalFontSize(total));
    totalLabel_->setPosition(total_->x(), awardsTop_ + total_->height() - 4);
}

void SceneProfile::fillFromProfile() {
    // The rows and the description are appended, so a second run would show them twice.
    if (filled_) return;
    filled_ = true;
    if (loading_) loading_->removeSelf();
    loading_ = nullptr;
    failure_->hide();
    awards_->setVisible(true);
    refreshNumbers();
    const auto& cfg = *ctx.APP_CONFIG;
    const Profile& profile = *ctx.PROFILE;
    const Awards& awards = profile.awards;

    // Comes before the layout below, which measures the total and its label.
    showTotal(totalOf(awards));
    // Clears the wider of the two centred texts by 10: at x 80 with widths 60 and 70, the line
    // stands at 80 + 35 + 10 = 125.
    const double columnRight =
        total_->x() + std::max(total_->width(), totalLabel_->width()) / 2 + 10;
    const double blockBottom = totalLabel_->y() + totalLabel_->height();
    awardsLine_->removeSelf();
    awardsLine_ = awards_->newLine(columnRight, awardsTop_ + 8, columnRight, blockBottom);
    awardsLine_->setStrokeColor(kRule);
    awardsLine_->setStrokeWidth(1);

    const double iconColumn = ctx.IMAGES.profile["awardPlatinum"].width;
    const double countColumn = countColumnWidth(awards);
    constexpr double kRowHeight = 26;
    int rows = 0;
    for (const AwardKind& kind : kAwardKinds) rows += awards.*kind.count > 0;
    // The centre of the first row, chosen so that the rows are centred on the line. With the line
    // from 54 to 146 the middle is 100; two rows stand at 87 and 113, three at 74, 100 and 126.
    double y = (awardsTop_ + 8 + blockBottom) / 2 - rows * kRowHeight / 2 + kRowHeight / 2;
    const double iconRight = columnRight + 10 + iconColumn;
    for (const AwardKind& kind : kAwardKinds) {
        const int count = awards.*kind.count;
        if (count <= 0) continue;
        const auto& icon = ctx.IMAGES.profile[kind.icon];
        auto* image = awardRows_->newImageRect(icon.path, icon.width, icon.height);
        // Icons are anchored at their right edge, so icons of different widths still end at the
        // same x, next to the counts.
        image->setAnchor(1, 0.5);
        image->setPosition(iconRight, y);
        auto* n = awardRows_->newText(
            {.text = std::to_string(count), .font = cfg.fontMedium, .fontSize = 13});
        n->setPosition(iconRight + 4 + countColumn / 2, y);
        n->setFillColor(kInk);
        auto* label = awardRows_->newText(
            {.text = std::string("Discos de ") + kind.name, .font = cfg.fontLight, .fontSize = 12});
        label->setAnchor(0, 0.5);
        label->setPosition(iconRight + 4 + countColumn + 4, y);
        label->setFillColor(kSoftInk);
        y += kRowHeight;
    }
    // Rows too wide for a narrow screen move the block left, never off the screen.
    const plat::Bounds b = awards_->contentBounds();
    const double overflow = b.xMax - (readableWidth(ctx) - 10);
    // The shift stops where the left edge would come within 10 of the side. With a width of 320
    // and a block from 40 to 330, the overflow is 20 and the block moves by 20; starting from 15
    // it would move by only 5.
    if (overflow > 0) awards_->setX(-std::min(overflow, std::max(0.0, b.xMin - 10)));

    Text2Options text;
    text.parent = &scroll->content();
    text.text = profile.description.value_or("");
    text.font = cfg.fontLight;
    text.fontSize = 13;
    text.color = kBodyInk;
    text.spaceBetweenLines = 5;
    text.width = 0.9 * readableWidth(ctx);
    if (auto* block = newText2(ctx, text)) {
        // The text takes 0.9 of the column, and half the remainder goes on each side: a 300 column
        // gives a width of 270 and an x of 15.
        block->setPosition((readableWidth(ctx) - *text.width) / 2, blockBottom + 24);
    }
    scroll->setScrollHeight(0);
}

}  // namespace vq

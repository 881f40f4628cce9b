/*
 * Lays out the home screen in create and handles its buttons. The layers are added from back to
 * front, so the photograph and the veil lie under the texts. Titles and buttons are stacked
 * downwards, each step handing on the y it reached, while the badges are placed from the bottom
 * up; where the two would meet, the text block is lifted. buy opens a store link and songs goes to
 * the discography with the featured album's barcode, and both cope with there being no featured
 * album.
 */
#include "screens/scene-first.h"

#include <algorithm>
#include <cmath>

#include "content/featured-album.h"
#include "context/app-config.h"
#include "context/context.h"
#include "navigation/side-menu.h"
#include "platform/display/display.h"
#include "platform/native/native.h"
#include "platform/scene/scene-manager.h"
#include "toolkit/button-options.h"
#include "toolkit/button-presets.h"
#include "toolkit/open-link.h"

namespace vq {

namespace {

constexpr double kMargin = 20;

}  // namespace

void SceneFirst::create(const plat::SceneEvent&) {
    plat::Group& v = *view;
    addPhotograph(v);
    addVeil(v);
    auto* block = v.newGroup();
    block->name = "home-text";
    double y = addTitles(*block, ctx.CENTER_Y);
    const double blockBottom = addButtons(*block, y);
    const double picturesTop = addBadges(v);
    // The block moves only when it would end less than 5 above the pictures, and then it ends 20
    // above them. With blockBottom 470 and picturesTop 460, y becomes -30 and the block ends at
    // 440. Both values are measured, so this must follow addButtons and addBadges.
    if (blockBottom > picturesTop - 5) block->setY(picturesTop - 20 - blockBottom);
    addMenuButton(v);
}

void SceneFirst::addPhotograph(plat::Group& v) {
    // The photograph covers the screen whatever its proportions.
    auto* photo = v.newImageRect("images/photos/background.png", 320, 570);
    // The larger ratio fills both directions and the excess runs off the edges. A 375 by 812
    // screen gives max(1.17, 1.42), so the picture is about 456 wide.
    const double scale = std::max(ctx.SCREEN_W / 320, ctx.SCREEN_H / 570);
    photo->setScale(scale, scale);
    photo->setPosition(ctx.CENTER_X, ctx.CENTER_Y);
}

void SceneFirst::addVeil(plat::Group& v) {
    // A veil that darkens towards the bottom keeps the texts legible on any photograph.
    // Band edges fall on whole device pixels, so neighbours neither overlap nor gap.
    constexpr int kBands = 24;
    // One device pixel in layout units: 0.5 at a content scale of 2, so edges round to multiples
    // of 0.5.
    const double px = 1 / ctx.platform.display->contentScale();
    const double veilTop = ctx.CENTER_Y - 120;
    // The edges are rounded, not the heights, so rounding errors don't add up down the screen.
    // Bands may differ in height by a pixel, and the last edge falls on the screen's bottom.
    auto edge = [&](int i) {
        return std::round((veilTop + i * (ctx.SCREEN_H - veilTop) / kBands) / px) * px;
    };
    for (int i = 0; i < kBands; ++i) {
        auto* band = v.newRect(0, edge(i), ctx.SCREEN_W, edge(i + 1) - edge(i));
        band->setAnchor(0, 0);
        // Opacity climbs in even steps, from 0.75 / 24, about 0.03, in the top band to 0.75 in the
        // bottom one.
        band->setFillColor(withAlpha(ctx.theme.palette.black, 0.75 * (i + 1) / kBands));
    }
}

double SceneFirst::addTitles(plat::Group& block, double y) {
    const auto& cfg = *ctx.APP_CONFIG;
    const FeaturedAlbum* album = ctx.FEATURED_ALBUM.get();
    // The artist's name on two lines is one name to a screen reader.
    auto* name = block.newGroup();
    name->access().role = plat::AccessRole::StaticText;
    // Captures y by reference and moves it down by the height of the text just made, so the order
    // of the calls is the order on screen.
    auto addLine = [&](const std::string& text, const std::string& font, double size,
                       double maxWidth, plat::Group& into) {
        plat::TextOptions o;
        o.text = text;
        o.font = font;
        o.fontSize = size;
        o.width = maxWidth;
        auto* t = into.newText(o);
        t->setAnchor(0, 0);
        t->setPosition(kMargin, y);
        t->setFillColor(ctx.theme.palette.white);
        y += t->height();
    };
    // Tablets get larger names and buttons that keep a phone's proportions.
    const double nameSize = 44 * std::min(ctx.GROW_WITH_SCREEN_W, 1.6);
    addLine(cfg.artistName.first, cfg.fontLarge, nameSize, 0, *name);
    addLine(cfg.artistName.last, cfg.fontLarge, nameSize, 0, *name);
    y += 6;
    if (album && !album->title.empty())
        addLine(album->title, cfg.fontMedium, 16, ctx.SCREEN_W - 2 * kMargin, block);
    return y + 14;
}

double SceneFirst::addButtons(plat::Group& block, double top) {
    const Palette& palette = ctx.theme.palette;
    const plat::Color& kWhite = palette.white;
    const FeaturedAlbum* album = ctx.FEATURED_ALBUM.get();
    // Two buttons, the gap of 10 and both margins fit the width: 320 gives (320 - 40 - 10) / 2 =
    // 135. From a width of 410 on, the button stays at 180.
    const double buttonWidth = std::min(180.0, (ctx.SCREEN_W - 2 * kMargin - 10) / 2);
    const double buttonHeight = 36;
    auto button = [&](const char* label, double left, bool filled, std::function<void()> action) {
        ButtonOptions o = amberButton(ctx.theme, label, 12);
        if (!filled) {
            o.backgroundColor = palette.clear;
            o.backgroundOverColor = withAlpha(kWhite, 0.15);
            o.labelColor = kWhite;
            o.labelOverColor = withAlpha(kWhite, 0.6);
        }
        o.parent = &block;
        o.position.left = left;
        o.position.top = top;
        o.width = buttonWidth;
        o.height = buttonHeight;
        o.labelFont = ctx.APP_CONFIG->fontMedium;
        o.backgroundStrokeWidth = 1.5;
        o.backgroundStrokeColor = filled ? palette.amber : kWhite;
        o.backgroundStrokeOverColor = o.backgroundStrokeColor;
        o.onRelease = [action = std::move(action)](const plat::TouchEvent&) { action(); };
        return newButton(ctx, o);
    };
    const bool hasLink =
        album && (!album->buyDigitalAlbumURL.empty() || !album->buyDiscURL.empty());
    // Without a link buyButton stays null and songsButton still takes the right-hand place,
    // leaving the left one empty.
    if (hasLink) buyButton = button("COMPRAR ÁLBUM", kMargin, true, [this] { buy(); });
    songsButton = button("MÚSICAS", kMargin + buttonWidth + 10, false, [this] { songs(); });
    return top + buttonHeight;
}

double SceneFirst::addBadges(plat::Group& v) {
    const auto& exclusive = ctx.IMAGES.first["iconExclusive"];
    const auto& logo = ctx.IMAGES.first["logo"];
    const double bottom = ctx.SCREEN_H - 18;
    auto* left = v.newImageRect(exclusive.path, exclusive.width, exclusive.height);
    left->setAnchor(0, 1);
    left->setPosition(kMargin, bottom);
    auto* right = v.newImageRect(logo.path, logo.width, logo.height);
    right->setAnchor(1, 1);
    right->setPosition(ctx.SCREEN_W - kMargin, bottom);
    return bottom - std::max(exclusive.height, logo.height);
}

void SceneFirst::addMenuButton(plat::Group& v) {
    const auto& menuIcon = ctx.IMAGES.first["btMenu"];
    ButtonOptions m = iconButton(ctx.theme, menuIcon.path, menuIcon.width, menuIcon.height);
    // The menu picture is drawn white already.
    m.imageColor.reset();
    m.parent = &v;
    m.position.left = 0;
    m.position.top = ctx.TOP_Y_AFTER_STATUS_BAR + 8;
    // The button is larger than its icon, by 32 across and 24 down, and at least 56 by 48, to be
    // easy to hit.
    m.width = std::max(56.0, menuIcon.width + 32);
    m.height = std::max(48.0, menuIcon.height + 24);
    m.accessibleName = "Menu";
    m.onRelease = [this](const plat::TouchEvent&) {
        ctx.analytics.logEvent(eventText({"view", "Menu", "Menu"}));
        ctx.MENU->show();
    };
    newButton(ctx, std::move(m));
}

void SceneFirst::show(const plat::SceneEvent& event) {
    // Other phases are ignored, so the steps below run once per showing.
    if (event.phase != plat::ScenePhase::Did) return;
    if (ctx.statusBarBackground) ctx.statusBarBackground->toFront();
    ctx.MENU->highlightMenuWithLabel();
}

void SceneFirst::buy() {
    const FeaturedAlbum* album = ctx.FEATURED_ALBUM.get();
    if (!album) return;
    // The digital link wins when both are set. The disc link needs no check of its own, since the
    // button is made only when one of them is filled.
    const bool digital = !album->buyDigitalAlbumURL.empty();
    const std::string& url = digital ? album->buyDigitalAlbumURL : album->buyDiscURL;
    const std::string label = digital ? ctx.storeName : "Vexa Shopping";
    ctx.analytics.logEvent(eventText(
        {"outClick", "Tela Inicial", "Tela Inicial", "Comprar Álbum", label, album->title}));
    openLink(ctx, url);
}

void SceneFirst::songs() {
    const FeaturedAlbum* album = ctx.FEATURED_ALBUM.get();
    const std::string title = album ? album->title : std::string();
    plat::GotoOptions o;
    o.effect = "fade";
    o.time = 400;
    // SceneDiscography::willShow reads this key; an empty barcode opens the list without
    // scrolling.
    o.params.set("scrollToBarcode", album ? album->barcode : std::string());
    ctx.platform.scenes->gotoScene("scene-discography", o);
    ctx.analytics.logEvent(eventText({"view", "Tela Inicial", "Tela Inicial", "Músicas", title}));
}

}  // namespace vq

/*
 * Builds the bar as a display group and fills in the artist's photo once it is available. The
 * constructor picks one of three layouts from the title: a centred title with a subtitle and no
 * photo, a large photo hanging below the bar, or a small photo inside it. In the two photo layouts
 * it then calls loadPhoto(), at once or when the profile arrives, which fetches the file and hands
 * it to fillPhoto(). Until then, and if anything on that path is missing or fails, the circle
 * stays grey.
 */
#include "navigation/top-bar.h"

#include "content/profile.h"
#include "context/app-config.h"
#include "context/context.h"
#include "navigation/side-menu.h"
#include "platform/display/display.h"
#include "support/image-cache.h"
#include "support/utf8.h"
#include "toolkit/tap-button.h"

namespace vq {

namespace {

const plat::Color kPhotoGrey = Palette{}.photoGrey;
const plat::Color kBorder = Palette{}.barBorder;

}  // namespace

// The parent group holds the bar, so the returned pointer is for use only while the bar is on that
// parent.
TopBar* newTopBar(Context& ctx, plat::Group& parent, const std::string& title) {
    return parent.add<TopBar>(ctx, title);
}

TopBar::TopBar(plat::Display& display, Context& context, const std::string& title)
    : plat::Group(display), ctx(context) {
    name = "topBar";
    const auto& cfg = *ctx.APP_CONFIG;
    const auto& images = ctx.IMAGES;

    const auto& bg = images.topBar["background"];
    background = newImageRect(bg.path, ctx.SCREEN_W, bg.height);
    background->setAnchor(0, 0);
    // Nothing under the bar takes its touches.
    background->setHitTestable(true);
    background->onTouch = [](const plat::TouchEvent&) { return true; };

    const double top = ctx.TOP_Y_AFTER_STATUS_BAR;
    const double barHeight = bg.height > 0 ? bg.height : 111;
    // The middle of the strip left under the status bar, not of the whole picture: with top 20 and
    // height 111 it is 65.5.
    const double midY = top + (barHeight - top) / 2;

    const auto& icon = images.topBar["menu"];
    TapButtonOptions menuButton;
    menuButton.parent = this;
    // The touch area is twice as wide and three times as high as the icon, so it is easier to hit.
    menuButton.width = icon.width * 2;
    menuButton.height = icon.height * 3;
    menuButton.position.left = 0;
    menuButton.position.y = midY;
    menuButton.fillColor = ctx.theme.palette.clear;
    menuButton.icon = icon;
    menuButton.imageOverFillColor = withAlpha(ctx.theme.palette.white, 0.4);
    menuButton.accessibleName = "Menu";
    menuButton.onTap = [this](const plat::TapEvent&) { ctx.MENU->show(); };
    // Read before the options are moved away in the next call, since the photo's position below
    // depends on it.
    const double menuWidth = menuButton.width;
    newTapButton(ctx, std::move(menuButton));

    // This layout returns early, so the photo pointers stay null and no photo is requested.
    if (lowerCase(title) == "outros artistas") {
        auto* t = newText(
            {.text = title, .font = cfg.fontLight, .fontSize = 22, .align = plat::Align::Center});
        t->setPosition(ctx.CENTER_X, midY - 8);
        t->setFillColor(ctx.theme.palette.white);
        auto* sub = newText({.text = "Baixe outros aplicativos de nossos artistas",
                             .font = cfg.fontLight,
                             .fontSize = 12,
                             .align = plat::Align::Center});
        sub->setPosition(ctx.CENTER_X, midY + 14);
        sub->setFillColor(ctx.theme.palette.white);
        return;
    }

    const bool large = title == "Perfil";
    const double radius = large ? kLargePhotoRadius : kPhotoRadius;
    // With a menu button 48 wide, the small photo is centred at 80 and its text starts at 118. The
    // large one is centred at 112, with text from 184, and its centre lies 4 below the bar's edge,
    // so more than half of it hangs over the screen.
    const double photoX = menuWidth + (large ? 2 : 6) + radius;
    const double photoY = large ? barHeight + 4 : midY;

    photoBackground = newCircle(photoX, photoY, radius + (large ? 4 : 2.5));
    photoBackground->setFillColor(kBorder);
    photo = newCircle(photoX, photoY, radius);
    photo->setFillColor(kPhotoGrey);

    const double textLeft = photoX + radius + (large ? 10 : 12);
    auto* appName =
        newText({.text = cfg.appName, .font = cfg.fontLight, .fontSize = large ? 16.0 : 12.0});
    // The name is anchored by its bottom and the title by its top, so the two grow away from each
    // other around nearly the same y, whatever their font sizes.
    appName->setAnchor(0, 1);
    appName->setFillColor(ctx.theme.palette.white);
    auto* sceneTitle =
        newText({.text = title, .font = cfg.fontLight, .fontSize = large ? 13.0 : 22.0});
    sceneTitle->setAnchor(0, 0);
    sceneTitle->setFillColor(ctx.theme.palette.white);
    if (large) {
        appName->setPosition(textLeft, midY + 2);
        sceneTitle->setPosition(textLeft, midY + 4);
        lbSceneName = sceneTitle;
    } else {
        appName->setPosition(textLeft, midY - 3);
        sceneTitle->setPosition(textLeft, midY - 3);
    }

    // A bar built before the profile arrived takes the photo when it comes.
    if (ctx.PROFILE && !ctx.PROFILE->arrived)
        ctx.PROFILE->onArrived(lifetime_, [this] { loadPhoto(); });
    else
        loadPhoto();
}

void TopBar::loadPhoto() {
    const Profile* profile = ctx.PROFILE.get();
    if (!photo || !profile || !profile->image || profile->image->url.empty()) return;
    const std::string url = profile->image->url;
    const std::string file = ImageCache::fileNameFor(url);
    // The fetch may finish after the screen and its bar are gone, so the callback holds the bar
    // weakly and carries its own copy of the file name.
    plat::WeakRef<TopBar> self(this);
    ctx.imageCache.fetch(
        url,
        [self, file](bool ok) {
            if (auto* bar = self.get(); bar && ok) bar->fillPhoto(file);
        },
        plat::Directory::Temporary, profile->image->declaredSize());
}

// Keeps the photo's proportions inside the circle.
void TopBar::fillPhoto(const std::string& cacheFile) {
    if (!photo) return;
    // The directory must be the one given to the fetch, or the file would not be found.
    photo->setFillImage(cacheFile, plat::Directory::Temporary);
    const Profile* profile = ctx.PROFILE.get();
    const double w = profile && profile->image ? profile->image->width.value_or(0) : 0;
    const double h = profile && profile->image ? profile->image->height.value_or(0) : 0;
    // Without both sizes there is no ratio to work out, and the fill keeps the scale it has.
    if (w <= 0 || h <= 0) return;
    // The shorter side fills the circle and the longer one runs past it: a 200 by 100 photo gets a
    // scale of 2 by 1, so its sides are cut off instead of being squeezed in.
    if (w > h)
        photo->setFillScale(w / h, 1);
    else
        photo->setFillScale(1, h / w);
}

}  // namespace vq

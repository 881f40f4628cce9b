/*
 * Shows an album's photos full screen in a slide view and lets the user share or save the one in
 * view. create takes the album and builds what stays: the black ground, an empty group for the
 * slides, the bar and the close button. show fills that group with a slide view starting at the
 * photo asked for, and hide takes it down. When a slide is shown its cache file name goes into
 * imageFilename_, which sharing and saving both read. Photo numbers count from 1, so an access to
 * the album's images subtracts one.
 */
#include "screens/scene-photo-full.h"

#include <algorithm>
#include <functional>

#include "context/app-config.h"
#include "context/context.h"
#include "navigation/pop-up-panels.h"
#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "platform/files/files.h"
#include "platform/native/native.h"
#include "platform/runtime/runtime.h"
#include "toolkit/button-options.h"
#include "toolkit/button-presets.h"
#include "toolkit/display-helpers.h"
#include "toolkit/share-button.h"
#include "toolkit/slide-view.h"

namespace vq {

namespace {

// Builds one event line with its parts closed by semicolons: "view", an album titled "Show" and
// photo 3 give "view;Fotos;Fotos;Show;foto_3;".
std::string photoEvent(const std::string& kind, const PhotoAlbum& album, int photoIndex) {
    return kind + ";Fotos;Fotos;" + album.title + ";foto_" + std::to_string(photoIndex) + ";";
}

}  // namespace

void ScenePhotoFull::create(const plat::SceneEvent& event) {
    const double w = ctx.platform.display->contentWidth(),
                 h = ctx.platform.display->contentHeight();
    plat::Rect* black = view->newRect(w / 2, h / 2, w, h);
    black->setFillColor(ctx.theme.palette.black);
    // Made before the bar and the close button, so that the slides, which are added later in show,
    // still lie beneath both.
    under_ = view->newGroup();

    album_ = nullptr;
    // Without an album the screen still opens with its bar on black; show then builds no slides
    // and a save is answered with the failure message.
    if (const auto* album = event.params.get<std::shared_ptr<PhotoAlbum>>("albumObj"))
        album_ = *album;
    const int photoIndex = event.params.value<int>("photoIndex");

    plat::Group* bar = view->newGroup();
    plat::Rect* barBg = bar->newRect(w / 2, h - kBarHeight / 2, w, kBarHeight);
    barBg->setFillColor(withAlpha(ctx.theme.palette.titleInk, 0.9));

    const ImageRecord& more = ctx.IMAGES.icons["more"];
    ButtonOptions m = iconButton(ctx.theme, more.path, more.width, more.height);
    m.parent = bar;
    m.width = 50;
    m.height = kBarHeight;
    m.position.left = 0;
    m.position.y = h - kBarHeight / 2;
    m.imageOverColor = ctx.theme.palette.amber;
    m.imagePadding.left = 15;
    m.onRelease = lifetime_.bind([this](const plat::TouchEvent&) {
        ctx.POPUPS->show({kSaveLabel}, lifetime_.bind([this](const PopupChoice& choice) {
            if (choice.label == kSaveLabel) saveShownPhoto();
        }));
    });
    m.id = kMoreButtonName;  // its name, for a UI script: the button has no text
    m.accessibleName = "Mais opções";
    newButton(ctx, m);

    ShareButtonOptions s;
    s.parent = bar;
    s.right = w - 10;
    s.y = h - kBarHeight / 2;
    s.shareMessage = "Olha que foto legal!";
    // The photo shown when the user shares, not the one the viewer opened on.
    s.shareImageFilename = std::function<std::string()>([this] { return imageFilename_; });
    if (album_)
        s.flurry = "outClick;Fotos;Fotos;Compartilhar;Compartilhar;" + album_->title + ";foto_" +
                   std::to_string(photoIndex) + ";";
    newShareButton(ctx, s);

    auto close = event.params.value<std::function<void()>>("closeOverlay");
    ButtonOptions f = linkButton(ctx.theme, "FECHAR", 9, ctx.theme.palette.white);
    f.parent = view;
    f.width = 60;
    f.height = 20;
    f.position.right = w - 10;
    f.position.top = 10;
    f.labelAlign = plat::Align::Center;
    f.labelOverColor = ctx.theme.palette.amber;
    f.backgroundStrokeWidth = 1;
    f.backgroundStrokeColor = ctx.theme.palette.white;
    f.backgroundStrokeOverColor = ctx.theme.palette.amber;
    // The opener decides how the overlay is closed. Its function is copied into the handler
    // because close is a local of create.
    f.onRelease = [close](const plat::TouchEvent&) {
        if (close) close();
    };
    newButton(ctx, f);
}

void ScenePhotoFull::show(const plat::SceneEvent& event) {
    // Only the Will phase builds, so the slide view is not made a second time for the other phase.
    if (event.phase != plat::ScenePhase::Will) return;
    ctx.platform.native->setStatusBar(plat::StatusBarStyle::Hidden);
    if (slideView_) slideView_->removeSelf();
    slideView_ = nullptr;
    // Past this line there is at least one photo, which the column count and the first index below
    // rely on.
    if (!album_ || album_->images.empty()) return;

    const int photoIndex = event.params.value<int>("photoIndex");
    ctx.analytics.logEvent(photoEvent("view", *album_, photoIndex));
    SlideViewOptions o;
    o.parent = under_;
    o.numColumns = static_cast<int>(album_->images.size());
    o.initialIndex = photoIndex;
    o.columnRender = lifetime_.bind(
        [this](plat::Group& into, const SlideEvent& e) { renderPhoto(into, e.index); });
    o.onShow = lifetime_.bind([this](const SlideEvent& e) {
        const auto& full = album_->images[e.index - 1].full;
        // A photo without an address clears the name, so that a share or a save cannot pick up the
        // file of the slide before it.
        imageFilename_ = full && !full->url.empty() ? ImageCache::fileNameFor(full->url) : "";
    });
    slideView_ = newSlideView(ctx, std::move(o));
}

void ScenePhotoFull::hide(const plat::SceneEvent& event) {
    if (event.phase != plat::ScenePhase::Will) return;
    ctx.platform.native->setStatusBar(plat::StatusBarStyle::Translucent);
    if (slideView_) slideView_->destroy();
}

void ScenePhotoFull::renderPhoto(plat::Group& into, int index) {
    const auto& full = album_->images[index - 1].full;
    // The scale below divides by both measures, so a photo with either one missing, zero or
    // negative gets just a placeholder. A missing record is replaced by an empty one for that
    // call.
    if (!full || !full->width || !full->height || *full->width <= 0 || *full->height <= 0) {
        loadImageFromInternet(ctx, &into, full.value_or(RemoteImage{}), {.placeholderOnly = true});
        return;
    }
    // The largest size that fits the screen: the picture is decoded at that size, so
    // never above the screen's pixels.
    const double scale = std::min(ctx.platform.display->contentWidth() / *full->width,
                                  ctx.platform.display->contentHeight() / *full->height);
    plat::DisplayObject* photo = loadImageFromInternet(
        ctx, &into, *full, {.invisiblePlaceholder = true, .showLoading = true});
    // On a 320 by 480 screen a 640 by 480 photo gets min(0.5, 1) = 0.5 and is shown at 320 by 240.
    photo->setScale(scale, scale);
    // The loading image keeps its own size inside the scaled placeholder.
    if (auto* holder = dynamic_cast<plat::Group*>(photo); holder && holder->numChildren() > 1)
        holder->children().back()->setScale(1 / scale, 1 / scale);
}

void ScenePhotoFull::saveShownPhoto() {
    // Stays empty when there is no slide view or album, which the test below turns into a refused
    // save.
    const std::optional<RemoteImage> full =
        slideView_ && album_ ? album_->images[slideView_->current() - 1].full : std::nullopt;
    // A photo still downloading has no file yet: nothing to save.
    if (imageFilename_.empty() || !full ||
        !ctx.imageCache.has(imageFilename_, plat::Directory::Temporary, full->declaredSize())) {
        tellSaved(false);
        return;
    }
    const auto path = ctx.platform.files->pathFor(imageFilename_, plat::Directory::Temporary);
    // The outcome is known only in the callback, so the user is told from there and not after this
    // call.
    ctx.platform.native->saveImageToLibrary(path.string(),
                                            lifetime_.bind([this](bool ok) { tellSaved(ok); }));
}

// The timer's closure holds the native object and a finished title instead of this, so the delayed
// alert does not depend on the viewer still being open.
void ScenePhotoFull::tellSaved(bool ok) {
    // Only a save that worked is confirmed; the alert comes just after the panel closes.
    ctx.platform.runtime->timerPerformWithDelay(
        kAlertDelayMs,
        [&native = *ctx.platform.native, title = "Aplicativo " + ctx.APP_CONFIG->appName,
         ok](const plat::TimerEvent&) {
            native.showAlert(title, ok ? kSavedMessage : kNotSavedMessage, {"Ok"});
        });
}

}  // namespace vq

/*
 * Shows one album as a header over a scrolling grid of thumbnails and opens the viewer on the one
 * tapped. build makes just the top bar and the back arrow; willShow builds header and grid when an
 * album other than the one held arrives, the header first because the grid starts below it.
 * didShow brings the top bar into the screen and sets buttonsEnabled, which willHide clears; back
 * and openPhoto do nothing while it is false. Albums are told apart by address, not by content.
 */
#include "screens/scene-photos-list.h"

#include "cards/card-layout.h"
#include "context/context.h"
#include "navigation/back-navigation.h"
#include "navigation/top-bar.h"
#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/text.h"
#include "platform/scene/scene-manager.h"
#include "platform/widget/scroll-view.h"
#include "toolkit/arrow-button.h"
#include "toolkit/button-presets.h"
#include "toolkit/card-columns.h"
#include "toolkit/display-helpers.h"
#include "toolkit/grid.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

constexpr int kThumbnailsPerColumn = 3;

}  // namespace

void ScenePhotosList::build(const plat::SceneEvent& event) {
    buttonsEnabled = false;
    takeTopBar(event.params, false);
    ArrowButtonOptions b = backArrow(ctx.theme);
    b.parent = view;
    b.position.left = 8;
    b.position.top = contentTop();
    b.onTap = lifetime_.bind([this](const plat::TapEvent&) { back(); });
    btBack = newArrowButton(ctx, b);
}

// Picks the bar in a fixed order: one handed over in the params, else the one already held if it
// still exists, else a new one in this view. The weak reference is asked because the plain topBar
// pointer cannot tell that its bar is gone. build passes false for intoScreen, so a bar handed
// over on the stage stays there until didShow moves it in.
void ScenePhotosList::takeTopBar(const plat::Params& params, bool intoScreen) {
    TopBar* given = nullptr;
    if (const auto* ref = params.get<plat::WeakRef<plat::DisplayObject>>("topBar"))
        given = dynamic_cast<TopBar*>(ref->get());
    if (given) {
        topBar = given;
    } else if (!topBar || !topBarRef_.get()) {
        topBar = newTopBar(ctx, *view, "Fotos");
    }
    topBarRef_ = plat::WeakRef<plat::DisplayObject>(topBar);
    if (intoScreen && topBar->parent() != view) {
        view->insert(topBar);
        topBar->toFront();
    }
}

void ScenePhotosList::back() {
    if (!buttonsEnabled) return;
    if (topBar) leaveTopBarOnStage(ctx, *topBar);
    ctx.ktBack->goToBackScene();
}

void ScenePhotosList::willShow(const plat::SceneEvent& event) {
    const auto* album = event.params.get<std::shared_ptr<PhotoAlbum>>("photosObj");
    // Back navigation brings no album: the one shown stays.
    if (!album || !*album || *album == photosObj) return;
    // The grid lies in the scroll view's content and goes with it, so only its pointer is cleared.
    // The pointers must be null before the new build because onRender tests them.
    if (groupHeader) groupHeader->removeSelf();
    if (scrollView) scrollView->removeSelf();
    groupHeader = nullptr;
    scrollView = nullptr;
    grid = nullptr;
    photosObj = *album;
    showHeader(*photosObj);
    showPhotos(*photosObj);
    ++builds;
}

void ScenePhotosList::didShow(const plat::SceneEvent& event) {
    takeTopBar(event.params, true);
    buttonsEnabled = true;
    if (photosObj) ctx.analytics.logEvent("view;Fotos;Fotos;" + photosObj->title + ";");
}

void ScenePhotosList::willHide(const plat::SceneEvent&) {
    buttonsEnabled = false;
}

void ScenePhotosList::showHeader(const PhotoAlbum& album) {
    const double w = ctx.platform.display->contentWidth();
    groupHeader = view->newGroup();
    // Half the arrow's height leads from its centre to its lower edge, and the header starts 10
    // below that.
    groupHeader->setPosition(0, btBack->y() + btBack->height() / 2 + 10);
    const ImageRecord& camera = ctx.IMAGES.icons["camera"];
    double left = 12;
    // With a camera picture 20 wide the text starts at 12 + 20 + 8 = 40 and the title has 320 - 40
    // - 12 = 268 on a screen 320 wide. Without the picture it starts at 12.
    if (!camera.empty()) {
        plat::Image* icon = loadImage(ctx, camera, groupHeader);
        icon->setAnchor(0, 0);
        icon->setPosition(left, 2);
        left += camera.width + 8;
    }
    const LineStyle titleStyle{ctx.theme.fonts.medium, 14, ctx.theme.palette.white};
    plat::Text* title = addLine(*groupHeader, album.title, left, 0, w - left - 12, titleStyle);
    addLine(*groupHeader, dayMonthYear(album.date), left, lineHeight(*title) + 8, 0,
            {ctx.theme.fonts.light, 11, ctx.theme.palette.white});
}

void ScenePhotosList::showPhotos(const PhotoAlbum& album) {
    plat::Display& display = *ctx.platform.display;
    const double w = display.contentWidth();
    // Three thumbnails for each phone-wide column: a wide screen shows more of them at a
    // phone's size rather than three giant ones.
    const int perRow = kThumbnailsPerColumn * cardColumnCount(w);
    // The gaps of 1 between cells are taken off first: 320 wide with 3 a row gives (320 - 2) / 3 =
    // 106.
    const double cell = (w - (perRow - 1)) / perRow;
    GridOptions g;
    for (const PhotoEntry& photo : album.images) {
        // A photo without a thumbnail keeps a blank cell, so the numbers stay in step.
        RemoteImage thumb = photo.thumbnail.value_or(RemoteImage{});
        if (!thumb.width || !thumb.height) thumb.width = thumb.height = cell;
        g.imagesURLs.push_back(thumb);
    }
    const double top = groupHeader->y() + groupHeader->height() + 6;
    plat::ScrollViewOptions s = verticalScrollArea(0, top, w, display.contentHeight() - top);
    s.bottomPadding = 20;
    // Starts at next to nothing; onRender then sets it to the grid's height, so the scroll range
    // follows what the grid holds.
    s.scrollHeight = 1;
    scrollView = view->add<plat::ScrollView>(ctx.platform, s);
    g.parent = &scrollView->content();
    g.objectWidth = g.objectHeight = cell;
    // Three cells of 106, each followed by a gap of 1, come to 321, so the extra unit leaves room
    // for the gap after a row's last cell.
    g.gridWidth = w + 1;
    g.spacing = 1;
    g.onRender = lifetime_.bind([this](const GridEvent&) {
        // grid is null until newGrid returns, so a render reported from within that call is passed
        // over.
        if (scrollView && grid) scrollView->setScrollHeight(grid->height());
    });
    g.onRelease = lifetime_.bind([this](const GridEvent& e) { openPhoto(e.index); });
    grid = newGrid(ctx, std::move(g));
    if (album.images.empty()) {
        // Said, so an empty album is not taken for one still loading.
        plat::TextOptions t;
        t.text = "Nenhuma foto neste álbum.";
        t.font = ctx.theme.fonts.light;
        t.fontSize = 14;
        plat::Text* none = scrollView->content().newText(t);
        none->setFillColor(ctx.theme.palette.white);
        none->setPosition(w / 2, s.height / 3);
    }
}

void ScenePhotosList::openPhoto(int n) {
    if (!buttonsEnabled || !photosObj) return;
    // Set before the overlay opens, so that the back key closes the viewer instead of leaving the
    // album. The viewer's own button gets the same closeOverlay, which cancels this function
    // again, so both ways out leave the back key as it was.
    ctx.ktBack->setBackFunction(lifetime_.bind([this] { closeOverlay(); }));
    plat::GotoOptions o;
    o.effect = "slideUp";
    o.time = kOverlayMs;
    o.isModal = true;
    o.params.set("albumObj", photosObj);
    o.params.set("photoIndex", n);
    o.params.set("closeOverlay", std::function<void()>(lifetime_.bind([this] { closeOverlay(); })));
    ctx.platform.scenes->showOverlay(kPhotoViewerScene, o);
}

void ScenePhotosList::closeOverlay() {
    ctx.platform.scenes->hideOverlay("slideDown", kOverlayMs);
    ctx.ktBack->cancelBackFunction();
}

}  // namespace vq

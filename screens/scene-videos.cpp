/*
 * Shows videos in a paged row list and plays a tapped one in a web view on the same screen.
 * openVideo() hides the table and sets up the back button, back-key action, web view and suspend
 * listener; closeVideo() drops the web view at once and undoes the rest from a short timer.
 * webView_ is the state they share: while it is set a video counts as open, which also decides who
 * gets the back key in didShow() and willHide().
 */
#include "screens/scene-videos.h"

#include "cards/video-entry.h"
#include "content/content-client.h"
#include "context/context.h"
#include "navigation/back-navigation.h"
#include "navigation/side-menu.h"
#include "platform/display/display.h"
#include "platform/native/system-event.h"
#include "platform/native/web-view.h"
#include "platform/runtime/runtime.h"
#include "toolkit/arrow-button.h"
#include "toolkit/button-presets.h"

namespace vq {

namespace {

constexpr double kCloseDelayMs = 10;

}  // namespace

void SceneVideos::build(const plat::SceneEvent&) {
    plat::Display& display = *ctx.platform.display;
    PagedRowListOptions<Video> o;
    o.parent = view;
    o.view.top = contentTop();
    o.view.width = display.contentWidth();
    o.view.height = display.contentHeight() - contentTop();
    o.view.topPadding = 20;
    o.view.bottomPadding = 40;
    o.view.hideBackground = true;
    o.endText = "NÃO HÁ MAIS VÍDEOS";
    o.afterRefresh = AfterRefresh::RestPosition;
    o.fetch = [this](int num, int page, PagedRowListOptions<Video>::Arrived arrived) {
        ctx.SERVER->getVideos(num, page, std::move(arrived));
    };
    // Measured without fetching: the layout depends only on the declared picture sizes.
    o.rowHeight = [this](const Video& video) {
        // A throwaway card, built just to read its height and removed before the row's real card
        // is made by buildCard.
        VideoCard* card = videoEntry(ctx, *view, video, true);
        const double h = card->height();
        card->removeSelf();
        // The gap is part of the row: a card 200 high makes a row of 210.
        return h + kRowGap;
    };
    o.buildCard = [this](plat::Group& row, const Video& video) -> plat::DisplayObject* {
        return videoEntry(ctx, row, video, false);
    };
    o.onOpen = [this](Video& video) { openVideo(video); };
    list = std::make_unique<PagedRowList<Video>>(ctx, std::move(o));
    list->getContent(true);
}

void SceneVideos::openVideo(const Video& video) {
    if (isVideoOpen()) return;
    // Checked before the screen is touched, so the list stays visible when there is nothing to
    // play.
    if (video.videoURL.empty()) {
        ctx.print("video without videoURL: " + video.title);
        return;
    }
    plat::Display& display = *ctx.platform.display;
    list->table().setVisible(false);

    ArrowButtonOptions b = backArrow(ctx.theme);
    b.parent = view;
    b.position.left = 8;
    b.position.top = contentTop();
    b.onTap = lifetime_.bind([this](const plat::TapEvent&) { closeVideo(); });
    btBack = newArrowButton(ctx, b);

    ctx.ktBack->setBackFunction(lifetime_.bind([this] { closeVideo(); }));
    // The 30 units leave room for the back button, and the web view takes the rest: with a content
    // top of 60 and a content height of 480 it starts at 90 and is 390 high.
    const double top = contentTop() + 30;
    webView_ = ctx.platform.native->newWebView(*view, 0, top, display.contentWidth(),
                                               display.contentHeight() - top);
    webView_->load(video.videoURL);
    ctx.MENU->objToTranslate = plat::WeakRef<plat::DisplayObject>(webView_->holder());
    ctx.analytics.logEvent("view;Vídeo;Vídeo;" + video.title + ";" + video.videoURL + ";");
    // onSystemEvent_ holds a single id, so a listener left from an earlier video is removed before
    // its id is overwritten.
    stopListening();
    onSystemEvent_ = ctx.platform.native->addSystemEventListener(
        lifetime_.bind([this](const plat::SystemEvent& e) {
            if (e.type == "applicationSuspend") closeVideo();
        }));
}

void SceneVideos::closeVideo() {
    // A repeated close, such as a suspension right after the back key, ends here and starts no
    // second timer.
    if (!webView_) return;
    webView_->removeSelf();
    webView_.reset();
    // This call may come from the back button's own tap or the listener's own event; the timer
    // lets that handler return before the button and the listener are removed.
    ctx.platform.runtime->timerPerformWithDelay(kCloseDelayMs,
                                                lifetime_.bind([this](const plat::TimerEvent&) {
                                                    ctx.ktBack->cancelBackFunction();
                                                    if (btBack) btBack->removeSelf();
                                                    btBack = nullptr;
                                                    list->table().setVisible(true);
                                                    stopListening();
                                                }));
}

void SceneVideos::didShow(const plat::SceneEvent&) {
    // A video left open by the side menu takes the back key again; after addBack, which
    // clears the back action.
    if (isVideoOpen()) ctx.ktBack->setBackFunction(lifetime_.bind([this] { closeVideo(); }));
}

void SceneVideos::willHide(const plat::SceneEvent&) {
    stopListening();
    // The back key belongs to the next screen, not to a video left open here.
    if (isVideoOpen()) ctx.ktBack->cancelBackFunction();
}

void SceneVideos::stopListening() {
    // Zero means no listener is registered, so this can be called at any time; clearing the id
    // below keeps it from being removed twice.
    if (onSystemEvent_ == 0) return;
    ctx.platform.native->removeSystemEventListener(onSystemEvent_);
    onSystemEvent_ = 0;
}

}  // namespace vq

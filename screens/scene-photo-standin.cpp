/*
 * Shows a plain black overlay with a caption giving the photo's place in its album, and a close
 * button. create() lays down the cover that stays, while show() rebuilds everything above it from
 * the parameters, so a repeated showing gets a fresh caption and close callback.
 */
#include "screens/scene-photo-standin.h"

#include <functional>
#include <memory>

#include "app/context.h"
#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "service/class-photo.h"
#include "toolkit/button.h"

namespace vq {

void ScenePhotoStandIn::create(const plat::SceneEvent&) {
    const double w = ctx.platform.display->contentWidth(),
                 h = ctx.platform.display->contentHeight();
    plat::Rect* black = view->newRect(w / 2, h / 2, w, h);
    black->setFillColor(ctx.theme.palette.black);
    // Touches stop here: the overlay is modal.
    black->onTouch = [](const plat::TouchEvent&) { return true; };
}

void ScenePhotoStandIn::show(const plat::SceneEvent& event) {
    if (event.phase != plat::ScenePhase::Will) return;
    // Removes the caption and button of the previous showing, which would otherwise stay under the
    // new ones.
    if (content_) content_->removeSelf();
    content_ = view->newGroup();
    const double w = ctx.platform.display->contentWidth(),
                 h = ctx.platform.display->contentHeight();
    // Remains as it is when no album is passed. Photo 3 of an album with 12 images reads "Foto 3
    // de 12".
    std::string caption = "Foto";
    if (const auto* album = event.params.get<std::shared_ptr<PhotoAlbum>>("albumObj");
        album && *album)
        caption = "Foto " + std::to_string(event.params.value<int>("photoIndex")) + " de " +
                  std::to_string((*album)->images.size());
    plat::TextOptions t;
    t.text = caption;
    t.font = ctx.theme.fonts.light;
    t.fontSize = 16;
    t.align = plat::Align::Center;
    content_->newText(t)->setPosition(w / 2, h / 2);

    // Held by value in the button's handler, since the tap comes after this event is over; it may
    // be empty.
    auto close = event.params.value<std::function<void()>>("closeOverlay");
    ButtonOptions b;
    b.parent = content_;
    b.width = 60;
    b.height = 20;
    b.position.right = w - 10;
    // Starts below the status bar, which this screen leaves as it is.
    b.position.top = ctx.TOP_Y_AFTER_STATUS_BAR + 10;
    b.backgroundColor = ctx.theme.palette.clear;
    b.backgroundOverColor = ctx.theme.palette.clear;
    b.backgroundStrokeWidth = 1;
    b.backgroundStrokeColor = ctx.theme.palette.white;
    b.backgroundStrokeOverColor = ctx.theme.palette.amber;
    b.label = "FECHAR";
    b.labelFont = ctx.theme.fonts.medium;
    b.labelFontSize = 9;
    b.labelAlign = plat::Align::Center;
    b.labelOverColor = ctx.theme.palette.amber;
    b.onRelease = [close](const plat::TouchEvent&) {
        if (close) close();
    };
    newButton(ctx, b);
}

}  // namespace vq

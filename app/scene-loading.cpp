/*
 * Lays out the splash in create with its animation hidden, then reveals the animation in show's
 * Did phase; without an image catalogue loading_ stays null and both leave the view as it is.
 */
#include "app/scene-loading.h"

#include <memory>

#include "app/context.h"
#include "app/imageCatalogue.h"
#include "platform/display/display.h"
#include "platform/scene/scene_manager.h"
#include "toolkit/kt-aux.h"

namespace vq {

void SceneLoading::create(const plat::SceneEvent&) {
    if (!ctx_.IMAGES) return;
    const ImageRecord& logo = ctx_.IMAGES->loading["logo"];
    const double gap = 24;
    const double loadingSize = ctx_.IMAGES->icons["loading"].height;
    // The logo and the animation under it, the pair centred on the screen.
    const double top = ctx_.CENTER_Y - (logo.height + gap + loadingSize) / 2;
    plat::Image* image = view->newImageRect(logo.path, logo.width, logo.height);
    // Positions name centres: with a logo 100 high and an animation 40 high, top is CENTER_Y - 82,
    // the logo sits at CENTER_Y - 32 and the animation at CENTER_Y + 62.
    image->setPosition(ctx_.CENTER_X, top + logo.height / 2);

    loading_ = showLoadingAnimation(ctx_, ctx_.CENTER_X, top + logo.height + gap + loadingSize / 2);
    if (loading_) {
        view->insert(loading_);
        loading_->setVisible(false);
    }
}

void SceneLoading::show(const plat::SceneEvent& event) {
    if (event.phase == plat::ScenePhase::Did && loading_) loading_->setVisible(true);
}

void registerSceneLoading(Context& ctx) {
    ctx.platform.scenes->registerScene("scene-loading",
                                       [&ctx] { return std::make_unique<SceneLoading>(ctx); });
}

}  // namespace vq

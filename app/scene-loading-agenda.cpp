#include "app/scene-loading-agenda.h"

#include "app/context.h"
#include "platform/display/display.h"
#include "platform/native/native.h"

namespace vq {

// Start-up's screen set-up again. The background goes into this scene's own view, so
// that it lies under the splash and never over the screens that follow.
void SceneLoadingAgenda::prepare() {
    auto* background = view->newRect(0, 0, ctx.SCREEN_W, ctx.SCREEN_H);
    background->setAnchor(0, 0);
    if (ctx.BACKGROUND) background->setFillColor(ctx.BACKGROUND->fillColor());
    ctx.platform.native->setStatusBar(plat::StatusBarStyle::Translucent);
}

}  // namespace vq

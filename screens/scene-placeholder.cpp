/*
 * Fills a section screen with a plain dark ground and, if the section has a menu picture, shows it
 * faintly at three times its size, 40 below the centre.
 */
#include "screens/scene-placeholder.h"

#include "context/context.h"
#include "platform/display/display.h"

namespace vq {

void ScenePlaceholder::build(const plat::SceneEvent&) {
    auto* bg = view->newRect(0, 0, ctx.SCREEN_W, ctx.SCREEN_H);
    bg->setAnchor(0, 0);
    bg->setFillColor(0.06, 0.2, 0.22, 1);
    const auto& icon = ctx.IMAGES.menu[section().menuIcon];
    if (!icon.empty()) {
        auto* mark = view->newImageRect(icon.path, icon.width * 3, icon.height * 3);
        mark->setPosition(ctx.CENTER_X, ctx.CENTER_Y + 40);
        mark->setAlpha(0.25);
    }
}

}  // namespace vq

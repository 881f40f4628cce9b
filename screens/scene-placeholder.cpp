#include "screens/scene-placeholder.h"

#include "app/analytics.h"
#include "app/appConfig.h"
#include "app/context.h"
#include "navigation/kt-back.h"
#include "navigation/module-menu.h"
#include "navigation/module-topBar.h"
#include "platform/display/display.h"

namespace vq {

void ScenePlaceholder::create(const plat::SceneEvent&) {
    auto* bg = view->newRect(0, 0, ctx.SCREEN_W, ctx.SCREEN_H);
    bg->setAnchor(0, 0);
    bg->setFillColor(0.06, 0.2, 0.22, 1);
    const auto& icon = ctx.IMAGES->menu[section_.menuIcon];
    if (!icon.empty()) {
        auto* mark = view->newImageRect(icon.path, icon.width * 3, icon.height * 3);
        mark->setPosition(ctx.CENTER_X, ctx.CENTER_Y + 40);
        mark->setAlpha(0.25);
    }
    topBar = newTopBar(ctx, *view, section_.title);
}

void ScenePlaceholder::show(const plat::SceneEvent& event) {
    if (event.phase != plat::ScenePhase::Did) return;
    if (ctx.ktBack) ctx.ktBack->addBack();
    if (ctx.MENU) ctx.MENU->highlightMenuWithLabel(section_.menuLabel);
    if (ctx.analytics) ctx.analytics->logEvent(section_.viewEvent);
}

}  // namespace vq

/*
 * Wraps the steps shared by section screens around the hooks a subclass overrides, steered by a
 * table row that is looked up or passed in at construction. Two screens also cooperate through a
 * scene variable: leaveTopBarOnStage() records a bar there, and show() on a screen whose row asks
 * for it takes that bar down.
 */
#include "screens/section-screen.h"

#include <string>

#include "context/ads-helper.h"
#include "context/context.h"
#include "navigation/back-navigation.h"
#include "navigation/side-menu.h"
#include "navigation/top-bar.h"
#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/weak-ref.h"
#include "platform/scene/scene-manager.h"

namespace vq {

namespace {

// The result is kept by reference in section_, so the fallback for an unknown name is static; a
// local one would dangle.
const Section& rowOf(std::string_view scene) {
    static const Section kNone{};
    const Section* row = findSection(scene);
    return row ? *row : kNone;
}

}  // namespace

SectionScreen::SectionScreen(Context& context, std::string_view scene)
    : ctx(context), section_(rowOf(scene)) {}

// Keeps a reference to the caller's row, which therefore has to outlive the screen.
SectionScreen::SectionScreen(Context& context, const Section& section)
    : ctx(context), section_(section) {}

void SectionScreen::create(const plat::SceneEvent& event) {
    // The bar is made before build() because contentTop() reads its height; without it build()
    // would lay out from the status bar's bottom.
    if (!section_.title.empty()) topBar = newTopBar(ctx, *view, std::string(section_.title));
    build(event);
    if (topBar) topBar->toFront();
}

void SectionScreen::show(const plat::SceneEvent& event) {
    if (event.phase == plat::ScenePhase::Will) {
        // Every screen is drawn for the app's teal unless its willShow sets a colour of its
        // own: the one the last screen left would show through.
        if (ctx.BACKGROUND) ctx.BACKGROUND->setFillColor(ctx.theme.palette.teal);
        if (section_.interstitial == Interstitial::WillShow && showsInterstitial())
            ctx.adsHelper->showInterstitial();
        willShow(event);
        return;
    }
    ctx.ktBack->addBack();
    if (section_.removesTempTopBar) {
        plat::SceneManager& scenes = *ctx.platform.scenes;
        if (const std::any* left = scenes.getVariable(kTempTopBar))
            if (const auto* bar = std::any_cast<plat::WeakRef<plat::DisplayObject>>(left))
                if (plat::DisplayObject* obj = bar->get()) obj->removeSelf();
    }
    ctx.MENU->highlightMenuWithLabel(section_.menuLabel);
    if (!section_.viewEvent.empty()) ctx.analytics.logEvent(std::string(section_.viewEvent));
    if (section_.interstitial == Interstitial::DidShow && showsInterstitial())
        ctx.adsHelper->showInterstitial();
    // Comes last so that a screen can override what the shared steps set, such as the back action
    // that addBack() clears.
    didShow(event);
}

bool SectionScreen::isInFront() const {
    // The connection-lost screen over it does not count: it waits for this screen's answer.
    if (ctx.platform.scenes->currentName() != section_.scene) return false;
    return !ctx.MENU || ctx.MENU->isClosed();
}

void SectionScreen::hide(const plat::SceneEvent& event) {
    if (event.phase == plat::ScenePhase::Will)
        willHide(event);
    else
        didHide(event);
}

double SectionScreen::contentTop() const {
    if (!topBar || !topBar->background) return ctx.TOP_Y_AFTER_STATUS_BAR;
    return topBar->background->height();
}

void leaveTopBarOnStage(Context& ctx, TopBar& bar) {
    plat::Group& stage = ctx.platform.display->stage();
    stage.insert(&bar);
    bar.toFront();
    // Stored as exactly the type show() asks any_cast for; a WeakRef<TopBar> would not match, and
    // the bar would stay on the stage.
    ctx.platform.scenes->setVariable(kTempTopBar, plat::WeakRef<plat::DisplayObject>(&bar));
}

}  // namespace vq

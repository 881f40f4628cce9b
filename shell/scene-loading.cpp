/*
 * Draws the splash, runs the boot steps one after another and then moves to the variant's target
 * scene. Creation notes the time and builds the logo and animation; once the scene is fully shown,
 * a timer starts step 1. Each step calls its `done` to schedule the next, and the first number
 * without a step leads to the exit check. Delayed work is bound to the scene's lifetime.
 */
#include "shell/scene-loading.h"

#include "content/content-client.h"
#include "content/featured-album.h"
#include "content/profile.h"
#include "context/analytics.h"
#include "context/app-config.h"
#include "context/context.h"
#include "integrations/notifications.h"
#include "integrations/twitter-account.h"
#include "navigation/side-menu.h"
#include "platform/display/display.h"
#include "platform/native/native.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "platform/touch/touch.h"
#include "toolkit/utilities.h"

namespace vq {

SceneLoading::SceneLoading(Context& context, Variant variant)
    : ctx(context), variant_(std::move(variant)) {}

void SceneLoading::create(const plat::SceneEvent&) {
    // Taken before prepare(), so the time spent there counts towards the minimum splash.
    createdAt_ = ctx.platform.runtime->now();
    prepare();

    const auto& logo = ctx.IMAGES.loading["logo"];
    constexpr double kAnimationSize = 24, kGap = 24;
    // Logo, gap and animation are centred as one block. With a logo 100 high and CENTER_Y 284, the
    // block is 148 high and starts at 210; the logo centres at 260 and the animation at 346.
    const double pairHeight = logo.height + kGap + kAnimationSize;
    const double top = ctx.CENTER_Y - pairHeight / 2;
    auto* image = view->newImageRect(logo.path, logo.width, logo.height);
    image->setPosition(ctx.CENTER_X, top + logo.height / 2);
    auto* spinner = showLoadingAnimation(
        ctx, ctx.CENTER_X, top + logo.height + kGap + kAnimationSize / 2, kAnimationSize);
    if (spinner) {
        view->insert(spinner);
        spinner->setVisible(variant_.animationVisibleAtCreation);
        animation_ = plat::WeakRef<plat::Image>(spinner);
    }
}

void SceneLoading::show(const plat::SceneEvent& event) {
    // Acting on the Did phase alone keeps the boot from starting a second time for the other
    // phase.
    if (event.phase != plat::ScenePhase::Did) return;
    if (auto* a = animation_.get()) a->setVisible(true);
    after(variant_.startDelayMs, [this] { run(1); });
}

void SceneLoading::hide(const plat::SceneEvent& event) {
    if (event.phase == plat::ScenePhase::Did && ctx.platform.native)
        ctx.platform.native->setStatusBar(plat::StatusBarStyle::Translucent);
}

void SceneLoading::after(double ms, std::function<void()> fn) {
    ctx.platform.runtime->timerPerformWithDelay(
        ms, lifetime_.bind([fn = std::move(fn)](const plat::TimerEvent&) { fn(); }));
}

// A step that never calls `done` stops the sequence here. After step 3, step 4 doesn't exist, so
// runStep returns false and the splash prepares to leave.
void SceneLoading::run(int step) {
    const bool ran =
        runStep(step, [this, step] { after(kStepGapMs, [this, step] { run(step + 1); }); });
    if (!ran) leaveWhenDue();
}

bool SceneLoading::runStep(int step, Done done) {
    switch (step) {
        case 1:
            loadModules(std::move(done));
            return true;
        case 2:  // the store's key and the service it starts
            startAnalytics(ctx);
            done();
            return true;
        case 3:
            // Loaded ahead of the transition, which may still have to wait for the minimum time.
            ctx.platform.scenes->loadScene(variant_.target);
            done();
            return true;
        default:
            return false;
    }
}

// Only the album download holds up the boot, as `done` runs in its callback. The profile and
// Twitter loads are started without waiting for their answers.
void SceneLoading::loadModules(Done done) {
    ctx.ONESIGNAL->load(ctx.AUX->isFirstRun());
    loadProfile(ctx.PROFILE, *ctx.SERVER);
    ctx.TWITTER->load();
    ctx.FEATURED_ALBUM->download(lifetime_.bind([this, done = std::move(done)] {
        ctx.MENU.reset();  // the previous run's menu leaves the stage first
        ctx.MENU = std::make_shared<Menu>(ctx);
        done();
    }));
}

void SceneLoading::leaveWhenDue() {
    const double remaining = variant_.minimumSplashMs - (ctx.platform.runtime->now() - createdAt_);
    // Created at 1000 and checked at 1300 with an 800 ms minimum, the splash waits another 500 ms
    // and checks again.
    if (remaining > 0) return after(remaining, [this] { leaveWhenDue(); });
    // Tested after the wait, so a cancellation made during it still counts.
    if (ctx.CANCEL_LOADING) return;
    // A splash that is no longer shown (the agenda variant took over) must not pull the
    // user away from where that one went.
    if (ctx.platform.scenes->getSceneName("current") != sceneName) return;
    plat::GotoOptions o;
    o.effect = "slideLeft";
    o.time = variant_.transitionMs;
    ctx.platform.scenes->gotoScene(variant_.target, o);
}

}  // namespace vq

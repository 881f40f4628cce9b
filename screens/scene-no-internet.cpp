/*
 * Tells the user that the connection is lost and offers a retry, either as an overlay or as a
 * scene of its own. showConnectionLost chooses between the two and packs the last go-to into the
 * parameters, which show reads back before the screen appears. retry then probes the connection: a
 * failure restores the texts through reset, while a success either resends the failed request and
 * slides the overlay away or goes back to the scene that was left. hide covers the case where the
 * overlay is dismissed with no resend under way.
 */
#include "screens/scene-no-internet.h"

#include <algorithm>

#include "content/content-client.h"
#include "context/app-config.h"
#include "context/context.h"
#include "navigation/back-navigation.h"
#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"
#include "toolkit/button-presets.h"
#include "toolkit/button.h"
#include "toolkit/display-helpers.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {
constexpr const char* kTitle = "FALHA NA CONEXÃO";
constexpr const char* kFound = "CONEXÃO ENCONTRADA";
constexpr const char* kLine = "SEU APLICATIVO NÃO ESTÁ CONECTADO";
constexpr const char* kRetry = "TENTAR NOVAMENTE";
}  // namespace

SceneNoInternet::SceneNoInternet(Context& ctx) : ctx_(ctx) {}

void SceneNoInternet::create(const plat::SceneEvent&) {
    plat::Display& display = *ctx_.platform.display;
    double w = display.contentWidth(), h = display.contentHeight();
    // Covers the whole screen, so that as an overlay it hides what lies below.
    plat::Rect* cover = view->newRect(w / 2, h / 2, w, h);
    cover->setFillColor(ctx_.theme.palette.deepCover);
    cover->setHitTestable(true);

    const std::string& medium = ctx_.theme.fonts.medium;
    const std::string& light = ctx_.theme.fonts.light;
    plat::Group* column = view->newGroup();

    const ImageRecord& cloud = ctx_.IMAGES.noInternet["cloud"];
    const ImageRecord& refresh = ctx_.IMAGES.noInternet["refresh"];
    plat::Image* cloudImage = loadImage(ctx_, cloud, column);

    plat::TextOptions t;
    t.text = kTitle;
    t.font = medium;
    t.fontSize = 17;
    title = column->newText(t);
    title->setFillColor(ctx_.theme.palette.white);
    t.text = kLine;
    t.font = light;
    t.fontSize = 11;
    line = column->newText(t);
    line->setFillColor(ctx_.theme.palette.paleMint);

    // Dark ink on amber: white there reads at 2:1.
    ButtonOptions b = amberButton(ctx_.theme, kRetry, 12);
    b.parent = column;
    b.labelFont = medium;
    b.labelAlign = plat::Align::Left;
    b.imageColor = ctx_.theme.palette.ink;
    b.labelPadding = {8, 0, 0, 0};
    b.width = 190;
    b.height = 36;
    // Without a refresh picture the button keeps its label alone.
    if (!refresh.empty()) {
        b.imageFile = refresh.path;
        b.imageWidth = refresh.width;
        b.imageHeight = refresh.height;
    }
    b.onRelease = [this](const plat::TouchEvent&) { retry(); };
    button = newButton(ctx_, std::move(b));

    // One column, each element centred on the widest.
    double gap = 12, y = 0;
    // y is the top of the next element, and each is placed by its centre. Heights of 60, 20, 14
    // and 36 give centres at 30, 82, 111 and 148 and leave y at 178.
    for (plat::DisplayObject* obj :
         {static_cast<plat::DisplayObject*>(cloudImage), static_cast<plat::DisplayObject*>(title),
          static_cast<plat::DisplayObject*>(line), static_cast<plat::DisplayObject*>(button)}) {
        double oh = obj->height();
        obj->setPosition(0, y + oh / 2);
        y += oh + gap;
    }
    // y still includes the gap after the last element, so it is taken off before halving: 178 - 12
    // = 166, and the column starts 83 above the middle.
    column->setPosition(w / 2, h / 2 - (y - gap) / 2);
}

void SceneNoInternet::show(const plat::SceneEvent& event) {
    // Only the phase before the screen appears counts, so the state is fresh by the time the user
    // can tap.
    if (event.phase != plat::ScenePhase::Will) return;
    reset();
    comingFrom_.sceneName = event.params.value<std::string>("sceneName");
    // The lookup is by type as well as name: the value must have been stored as an optional
    // GotoOptions, and anything absent becomes an empty optional.
    const auto* params = event.params.get<std::optional<plat::GotoOptions>>("sceneParams");
    comingFrom_.sceneParams = params ? *params : std::nullopt;
    isOverlay_ = event.params.value<bool>("isOverlay", false);
    resending_ = false;
}

// Acts only on an overlay that goes away with no resend pending; retry sets resending_ beforehand
// to keep its own hideOverlay from giving up the request.
void SceneNoInternet::hide(const plat::SceneEvent& event) {
    if (event.phase != plat::ScenePhase::Will || !isOverlay_ || resending_) return;
    // Left by the back key or a go-to: nothing will resend the request, so the screen
    // that waits for it hears of a failure and offers its own retry.
    ctx_.SERVER->giveUpFailedRequest();
}

void SceneNoInternet::removeLoading() {
    if (loading_) loading_->removeSelf();
    // Cleared so that a second call does nothing; both retry and reset rely on that.
    loading_ = nullptr;
}

void SceneNoInternet::reset() {
    removeLoading();
    title->setText(kTitle);
    title->setVisible(true);
    line->setVisible(true);
    button->setVisible(true);
}

// Swaps the texts and the button for the loading animation, which also prevents a second tap while
// the check runs. From here either reset brings them back or the screen is left.
void SceneNoInternet::retry() {
    title->setVisible(false);
    line->setVisible(false);
    button->setVisible(false);
    removeLoading();
    plat::Display& display = *ctx_.platform.display;
    loading_ = showLoadingAnimation(ctx_, display.contentWidth() / 2, display.contentHeight() / 2);
    view->insert(loading_);
    // The timer and the connection check can both answer after the screen is gone, so each
    // callback tests this reference before it touches a member.
    plat::WeakRef<plat::Group> alive(view);
    ctx_.platform.runtime->timerPerformWithDelay(200, [this, alive](const plat::TimerEvent&) {
        if (!alive) return;
        ctx_.SERVER->hasInternet(
            [this, alive](bool connected) {
                if (!alive) return;
                if (!connected) {
                    reset();
                    return;
                }
                removeLoading();
                title->setText(kFound);
                title->setVisible(true);
                plat::SceneManager& scenes = *ctx_.platform.scenes;
                if (isOverlay_) {
                    // Must be set before hideOverlay, because hide looks at it.
                    resending_ = true;
                    // The resend timer captures the client and not the screen, so it still works
                    // if the overlay is gone by then; the weak pointer lets it do nothing if the
                    // client is gone too.
                    std::weak_ptr<ContentClient> server = ctx_.SERVER;
                    ctx_.platform.runtime->timerPerformWithDelay(
                        10, [server](const plat::TimerEvent&) {
                            if (auto s = server.lock()) s->retryLastFailedRequest();
                        });
                    scenes.hideOverlay("slideDown", 800);
                    return;
                }
                // Undoes the flag that showConnectionLost set when it replaced the splash screen.
                ctx_.CANCEL_LOADING = false;
                // The original options keep their parameters; only the effect and its time are
                // replaced. With none stored, defaults are used.
                plat::GotoOptions options = comingFrom_.sceneParams.value_or(plat::GotoOptions{});
                options.effect = "slideDown";
                options.time = 400;
                scenes.gotoScene(comingFrom_.sceneName, options);
            },
            true);
    });
}

void registerSceneNoInternet(Context& ctx) {
    // The factory keeps a reference to ctx, so the context must live as long as the scene can be
    // created.
    ctx.platform.scenes->registerScene(kSceneNoInternet,
                                       [&ctx] { return std::make_unique<SceneNoInternet>(ctx); });
}

void showConnectionLost(Context& ctx) {
    plat::SceneManager& scenes = *ctx.platform.scenes;
    // A resent request can fail while the screen still slides away after the check that
    // found the connection; bring it back once it is gone, or the user has nothing to tap.
    if (scenes.overlayName() == kSceneNoInternet && scenes.isTransitioning()) {
        // Starts over from the top every 50 ms until the slide has ended, so the last go-to is
        // read at that moment and not when the request failed.
        ctx.platform.runtime->timerPerformWithDelay(
            50, [&ctx](const plat::TimerEvent&) { showConnectionLost(ctx); });
        return;
    }
    const LastGoTo last = ctx.ktBack->lastGoToSceneArgs;
    plat::GotoOptions options;
    options.effect = "slideUp";
    options.time = 400;
    // These names and value types have to match what show reads; a mismatch would lose the way
    // back.
    options.params.set("sceneName", last.sceneName);
    options.params.set("sceneParams", last.options);
    // isOverlay is not passed on this path, so show falls back to false and retry leaves by
    // gotoScene.
    if (last.sceneName == "scene-loading") {
        ctx.CANCEL_LOADING = true;
        scenes.gotoScene(kSceneNoInternet, options);
        return;
    }
    options.isModal = true;
    options.params.set("isOverlay", true);
    options.params.set("isModal", true);
    scenes.showOverlay(kSceneNoInternet, options);
}

}  // namespace vq

#include "shell/start-up.h"

#include <ctime>

#include "content/content-client.h"
#include "content/featured-album.h"
#include "content/profile.h"
#include "context/ads-helper.h"
#include "context/context.h"
#include "context/device.h"
#include "context/push-open.h"
#include "context/random-engine.h"
#include "integrations/audio-player.h"
#include "integrations/notifications.h"
#include "integrations/twitter-account.h"
#include "navigation/back-navigation.h"
#include "navigation/pop-up-panels.h"
#include "platform/display/display.h"
#include "platform/native/native.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene-manager.h"
#include "platform/services/advert-client.h"
#include "platform/services/push-client.h"
#include "platform/system/system-info.h"
#include "screens/scene-no-internet.h"
#include "screens/scenes.h"
#include "shell/scene-loading-agenda.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

// Removes an object start-up made earlier, if it is still on the stage (only then is
// the pointer known to be alive).
void removeFromStage(plat::Group& stage, plat::DisplayObject* object) {
    if (!object) return;
    for (std::size_t i = 0; i < stage.numChildren(); ++i)
        if (stage.child(i) == object) {
            object->removeSelf();
            return;
        }
}

void computeLayout(Context& ctx) {
    const plat::Display& display = *ctx.platform.display;
    ctx.SCREEN_W = display.contentWidth();
    ctx.SCREEN_H = display.contentHeight();
    ctx.CENTER_X = ctx.SCREEN_W / 2;
    ctx.CENTER_Y = ctx.SCREEN_H / 2;
    ctx.GROW_WITH_SCREEN_W = ctx.SCREEN_W / 320;
    ctx.GROW_WITH_SCREEN_H = ctx.SCREEN_H / 568;
    ctx.IMAGES = ctx.APP_CONFIG->images;
}

// The device facts the environment and the service client carry.
void learnDevice(Context& ctx) {
    plat::Platform& p = ctx.platform;
    ctx.DEVICE = std::make_shared<const Device>(p.system ? classifyDevice(deviceFacts(*p.system))
                                                         : Device{});
    ctx.storeName = storeName(*ctx.DEVICE);
    ctx.shareWithActivitySheet = ctx.DEVICE->isApple;
}

// The run's services, made once so they are there from the boot on.
void makeServices(Context& ctx) {
    plat::Platform& p = ctx.platform;
    ctx.SERVER = std::make_shared<ContentClient>(p, serverSettings(*ctx.APP_CONFIG, *ctx.DEVICE),
                                                 ctx.imageCache, ctx.print);
    ctx.SERVER->onConnectionLost = [&ctx] { showConnectionLost(ctx); };
    ctx.ONESIGNAL = std::make_shared<Notifications>(
        p, [&ctx](std::function<void(bool)> onResult) { ctx.SERVER->hasInternet(onResult); },
        ctx.DEVICE->isSimulator, [&ctx] { return ctx.CANCEL_LOADING; });
    auto profile = std::make_shared<Profile>();
    profile->name = {ctx.APP_CONFIG->artistName.first, ctx.APP_CONFIG->artistName.last};
    ctx.PROFILE = std::move(profile);
    ctx.FEATURED_ALBUM = std::make_shared<FeaturedAlbum>(
        *ctx.SERVER, p.system ? p.system->pixelWidth() : 0, ctx.print);
    // The native media player is made on the first load, not here.
    ctx.PLAYER = std::make_shared<AudioPlayer>(
        *p.runtime,
        [&p] {
            return p.native ? p.native->newMediaPlayer() : std::unique_ptr<plat::MediaPlayer>();
        },
        [&ctx](std::string_view line) { ctx.print(line); });
    ctx.POPUPS = std::make_shared<Popups>(ctx);
    ctx.TWITTER = std::make_shared<Twitter>(p, twitterSettings(*ctx.APP_CONFIG), ctx.print);
    ctx.SERVER->twitterFollowers = [&ctx] { return ctx.TWITTER->artistInfo.followersCount; };
}

// Start-up's open handler: routes through the push preferences module.
void installOpenHandler(Context& ctx) {
    ctx.DidReceiveRemoteNotification = [&ctx](const std::string& message, const plat::Json& data,
                                              bool isActive) {
        ctx.ONESIGNAL->DidReceiveRemoteNotification(message, data, isActive);
    };
}

}  // namespace

void startUp(Context& ctx, StartOptions options) {
    plat::Platform& p = ctx.platform;
    const std::string platformName = p.system ? p.system->platformName() : std::string();

    // 1-3. The advert module loads the configuration it needs; the same record becomes
    // APP_CONFIG, so the settings are read once.
    const double contentW = p.display ? p.display->contentWidth() : 320;
    const double contentH = p.display ? p.display->contentHeight() : 568;
    ConfigLoad config = loadAppConfig(options.settings, contentW, contentH);
    if (p.runtime) {
        AdvertService adverts = p.adverts ? advertServiceOf(*p.adverts) : AdvertService{};
        ctx.adsHelper = std::make_shared<AdsHelper>(*p.runtime, std::move(adverts),
                                                    config.config->ads, platformName);
    }
    ctx.DEBUG = options.debug;
    plat::setLogEnabled(ctx.DEBUG);
    appDebug(ctx, options.debugLog ? options.debugLog
                                   : DebugSink([](std::string_view l) { plat::logLine(l); }));
    for (const auto& note : config.notes) ctx.print("settings: " + note);
    ctx.APP_CONFIG = std::move(config.config);
    ctx.theme.fonts = {ctx.APP_CONFIG->fontLight, ctx.APP_CONFIG->fontMedium,
                       ctx.APP_CONFIG->fontLarge};
    ctx.artistSite = ctx.APP_CONFIG->artistSite;
    // The analytics log stays silent until the boot picks the service.
    learnDevice(ctx);
    makeServices(ctx);

    // 4-5. Push: the handler forwards to the push preferences' routing.
    installOpenHandler(ctx);
    if (p.push) {
        p.push->init(ctx.APP_CONFIG->oneSignalApplicationKEY,
                     ctx.APP_CONFIG->oneSginalGoogleProjectNumber, pushOpenForwarder(ctx));
        p.push->enableInAppAlertNotification(true);
    }

    if (!p.display) {
        ctx.print("start-up: no display");
        return;
    }
    // 6.
    computeLayout(ctx);
    // 7-11.
    createEnvironment(ctx);
    // 12. From here every go-to is recorded and the back key is watched.
    if (p.scenes && p.touch) {
        ctx.ktBack = std::make_shared<KtBack>(*p.scenes, *p.touch, ctx.DEVICE->isSimulator);
        ctx.ktBack->platformPanel = [native = p.native, adverts = p.adverts](bool release) {
            if (native && native->isAlertShown()) {
                if (release) native->cancelShownAlert();
                return true;
            }
            // Left open, the panel would stay over the screens the key went back to.
            if (native && native->isShareShown()) {
                if (release) native->closeShare();
                return true;
            }
            if (adverts && adverts->isShowing()) {
                if (release) adverts->close();
                return true;
            }
            return false;
        };
    }
    // The first-run check writes its marker at once.
    ctx.AUX = std::make_shared<Aux>(ctx);

    // 13.
    if (!p.scenes) return;
    if (!p.scenes->isRegistered("scene-loading")) {
        registerScenes(ctx);
        registerBootScenes(ctx);
    }
    plat::GotoOptions noEffect;
    noEffect.time = 0;
    p.scenes->gotoScene("scene-loading", noEffect);
}

void createEnvironment(Context& ctx) {
    plat::Platform& p = ctx.platform;
    plat::Group& stage = p.display->stage();
    // A second set-up (the agenda splash) replaces the first: an old background left
    // above the new one would hide every screen's fill.
    removeFromStage(stage, ctx.BACKGROUND);
    removeFromStage(stage, ctx.statusBarBackground);

    // Behind the scene layer, so every screen lies above it.
    ctx.BACKGROUND = stage.newRect(ctx.CENTER_X, ctx.CENTER_Y, ctx.SCREEN_W, ctx.SCREEN_H);
    ctx.BACKGROUND->setFillColor(ctx.theme.palette.teal);
    stage.insert(0, ctx.BACKGROUND);

    if (p.native) p.native->setStatusBar(plat::StatusBarStyle::Translucent);

    learnDevice(ctx);

    const double barHeight =
        ctx.DEVICE->isAndroid || !p.system ? 0 : p.system->statusBarHeight() + 2;
    ctx.statusBarBackground = stage.newRect(ctx.CENTER_X, barHeight / 2, ctx.SCREEN_W, barHeight);
    ctx.statusBarBackground->setVisible(false);
    ctx.TOP_Y_AFTER_STATUS_BAR = barHeight;

    ctx.random->seed(static_cast<std::mt19937::result_type>(std::time(nullptr)));
}

std::function<void(const std::string&, const plat::Json&, bool)> pushOpenForwarder(Context& ctx) {
    return [&ctx](const std::string& message, const plat::Json& data, bool isActive) {
        if (ctx.DidReceiveRemoteNotification)
            ctx.DidReceiveRemoteNotification(message, data, isActive);
        else
            ctx.heldPushOpens.push_back({message, data, isActive});
    };
}

void setPushOpenHandler(Context& ctx,
                        std::function<void(const std::string&, const plat::Json&, bool)> handler) {
    ctx.DidReceiveRemoteNotification = std::move(handler);
    if (!ctx.DidReceiveRemoteNotification) return;
    auto held = std::move(ctx.heldPushOpens);
    ctx.heldPushOpens.clear();
    for (const auto& n : held) ctx.DidReceiveRemoteNotification(n.message, n.data, n.isActive);
}

ContentClientSettings serverSettings(const AppConfig& config, const Device& device) {
    ContentClientSettings s{config.serverURL, config.serverKEY, config.serverPASS,
                            config.probeURL,  device.store,     device.OS};
    // The simulator names the store of the platform it stands for.
    if (device.isSimulator)
        s.store = device.isApple        ? "apple"
                  : device.isGoogle     ? "google"
                  : device.isKindleFire ? "amazon"
                  : device.isWindows    ? "windows"
                                        : "";
    return s;
}

TwitterSettings twitterSettings(const AppConfig& config) {
    return {config.twitterAPI, config.twitterKEY, config.twitterPASS, config.twitterHandler,
            config.artistName.first + " " + config.artistName.last};
}

void registerBootScenes(Context& ctx) {
    auto& scenes = *ctx.platform.scenes;
    Context* c = &ctx;
    scenes.registerScene("scene-loading", [c] { return std::make_unique<SceneLoading>(*c); });
    scenes.registerScene("scene-loading-agenda",
                         [c] { return std::make_unique<SceneLoadingAgenda>(*c); });
}

std::unique_ptr<Context> startApp(plat::Platform& platform, StartOptions options) {
    auto ctx = std::make_unique<Context>(platform);
    startUp(*ctx, std::move(options));
    return ctx;
}

}  // namespace vq

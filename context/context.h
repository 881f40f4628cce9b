#pragma once
// The application context: the run-wide state the screens and navigation receive. Start-up
// builds it and every service in it, so they are there for the whole run (MENU from the
// end of the boot's first step, before any section screen); a test builds a fresh one.
// Member names are the app's global names. It is the controls' and cards' environment
// too, so a screen hands its context to them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/json-fwd.h"
#include "platform/platform.h"
#include "toolkit/environment.h"

namespace plat {
class Rect;
}

namespace vq {

struct AppConfig;      // context/app-config.h
struct Device;         // context/device.h
class AdsHelper;       // context/ads-helper.h
class KtBack;          // navigation/back-navigation.h
class Aux;             // toolkit/utilities.h
class ContentClient;   // content/content-client.h
struct Profile;        // content/profile.h
struct FeaturedAlbum;  // content/featured-album.h
class Menu;            // navigation/side-menu.h
class Popups;          // navigation/pop-up-panels.h
class AudioPlayer;     // integrations/audio-player.h
class Twitter;         // integrations/twitter-account.h
class Notifications;   // integrations/notifications.h

struct Context : Environment {
    explicit Context(plat::Platform& p);
    ~Context();

    // The debug switch: diagnostics reach the debug log (print) only when it is on.
    bool DEBUG = false;

    std::shared_ptr<const AppConfig> APP_CONFIG;
    std::shared_ptr<const Device> DEVICE;
    std::shared_ptr<AdsHelper> adsHelper;
    std::shared_ptr<KtBack> ktBack;
    std::shared_ptr<Aux> AUX;
    std::shared_ptr<ContentClient> SERVER;
    std::shared_ptr<Profile> PROFILE;
    std::shared_ptr<FeaturedAlbum> FEATURED_ALBUM;
    std::shared_ptr<Menu> MENU;
    // The modal panels (lyric, action sheet) over every screen.
    std::shared_ptr<Popups> POPUPS;
    std::shared_ptr<AudioPlayer> PLAYER;
    std::shared_ptr<Twitter> TWITTER;
    std::shared_ptr<Notifications> ONESIGNAL;

    bool CANCEL_LOADING = false;

    // The push open handler; start-up hands the push client a forwarder to it, so the
    // push preferences module can install it later. Arguments: message, additional
    // data, whether the app was in the foreground.
    std::function<void(const std::string&, const plat::Json&, bool)> DidReceiveRemoteNotification;
    // Notifications opened before that handler was installed (a launch by a tapped
    // notification); setPushOpenHandler (shell/start-up.h) hands them over.
    struct PushOpen;  // context/push-open.h
    std::vector<PushOpen> heldPushOpens;

    // Seeded by start-up with the time in seconds (context/random-engine.h).
    struct RandomEngine;
    std::unique_ptr<RandomEngine> random;

    // Layout globals, in content units.
    double CENTER_X = 0, CENTER_Y = 0, SCREEN_W = 0, SCREEN_H = 0;
    double GROW_WITH_SCREEN_W = 1, GROW_WITH_SCREEN_H = 1;
    static constexpr double LAYOUT_RATIO = 320.0 / 1080.0;
    double TOP_Y_AFTER_STATUS_BAR = 0;
    plat::Rect* statusBarBackground = nullptr;  // owned by the display tree
    plat::Rect* BACKGROUND = nullptr;           // owned by the display tree
};

}  // namespace vq

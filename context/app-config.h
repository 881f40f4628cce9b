#pragma once
// The configuration record. Names, fonts, advert rules and pictures are constants;
// addresses, credentials and service keys are deployment settings.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "context/app-images.h"
#include "toolkit/theme.h"

namespace vq {

struct ArtistName {
    std::string first = "Velimar";
    std::string last = "Quostra";
};

struct AdsConfig {
    std::string ANDROID_AD_UNIT_ID;
    std::string IOS_AD_UNIT_ID;
    std::string provider = "admob";
    int showSkip = 7;
    int showDelay = 1000;
};

struct AppConfig {
    std::string appName = "Velimar Quostra";
    ArtistName artistName;
    std::string albumName = "Velimar Quostra - Ao Vivo";

    // Settings.
    std::string artistSite, serverURL, serverKEY, serverPASS, probeURL;
    std::string labelSite, labelShop, digitalBookletSite;
    std::string twitterAPI, twitterWeb, facebookWeb;
    std::string oneSignalApplicationKEY, oneSginalGoogleProjectNumber;
    std::string flurryAppleKey, flurryGoogleKey, flurryAmazonKey, flurryWindowsKey;
    std::string twitterKEY, twitterPASS, twitterHandler, facebookPageID;
    // Host-name fragments whose pages in an article's web view are its embedded parts (a
    // social network's embeds, an advertising tracker, a streaming service's files), not
    // a link the reader followed.
    std::string ignoredHostSocial, ignoredHostAds, ignoredHostMusic;

    std::string fontLight = kFontLight;
    std::string fontMedium = kFontMedium;
    std::string fontLarge = kFontLarge;

    AdsConfig ads;
    ImageCatalogue images;
};

// Where settings come from, weakest first: the file shipped with the build, the
// user's file, then environment variables named VELIMAR_ + the key in upper case.
struct SettingsSources {
    std::optional<std::string> shipped;
    std::optional<std::string> user;
    std::function<std::optional<std::string>(const std::string& name)> environment;
};

struct ConfigLoad {
    std::shared_ptr<const AppConfig> config;
    // Problems met on the way, for the debug log; they name keys and sources, never values.
    std::vector<std::string> notes;
};

// Never fails: a source that is missing or unreadable is skipped and noted. The probe,
// Twitter and link addresses may be paths ("/ping"): they are then on the content service,
// at serverURL's scheme, host and port, wherever serverURL was set.
ConfigLoad loadAppConfig(const SettingsSources& sources, double contentWidth = 320,
                         double contentHeight = 568);

// The standard sources: <resourceDir>/config/settings.json, the user's
// $XDG_CONFIG_HOME/velimar/settings.json (or ~/.config/...), the process environment.
SettingsSources standardSettingsSources(const std::string& resourceDir);

// The setting keys, for tools and tests.
std::vector<std::string_view> settingKeys();

}  // namespace vq

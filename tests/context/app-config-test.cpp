/*
 * Runs loadAppConfig() on settings texts and an environment function supplied by the tests, so the
 * user's own settings play no part. Values are layered: the shipped text, then the user's, then
 * environment variables. Service addresses given as paths are put on the server's host. Trouble
 * with a source comes back as notes beside a config that can still be used. The last test checks
 * the constants and the image catalogue, which are there even with no sources.
 */
#include "context/app-config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace vq {
namespace {

// Reads the real file from the source tree, so a change to it is tested here. A file that can't be
// opened gives an empty string and no error at this point.
std::string shippedSettings() {
    std::ifstream in(std::string(VQ_SOURCE_DIR) + "/config/settings.json");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(AppConfig, ShippedSettingsHaveTheirForms) {
    // With no user text and no environment function, the values can come from the shipped file or
    // built-in defaults alone.
    const auto load = loadAppConfig({shippedSettings(), std::nullopt, nullptr});
    EXPECT_TRUE(load.notes.empty());
    // Refers into load, which must stay in scope as long as c is used.
    const AppConfig& c = *load.config;
    const std::string flurry = "[A-Z0-9]{20}";
    const std::string adUnit = "[0-9]{16}/[0-9]{10}";
    // The forms fix length and alphabet, not the value itself, so a key can be exchanged without
    // changing this test. The table holds pointers, so the fields are read from the loaded config.
    const std::pair<const std::string*, std::string> forms[] = {
        {&c.serverURL, "https?://.+/json/"},
        {&c.artistSite, "https?://.+/"},
        {&c.serverKEY, ".{6}"},
        {&c.serverPASS, ".{10}"},
        {&c.oneSignalApplicationKEY,
         "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"},
        {&c.oneSginalGoogleProjectNumber, "[0-9]{12}"},
        {&c.flurryAppleKey, flurry},
        {&c.flurryGoogleKey, flurry},
        {&c.flurryAmazonKey, flurry},
        {&c.flurryWindowsKey, flurry},
        {&c.twitterKEY, "[A-Za-z0-9]{25}"},
        {&c.twitterPASS, "[A-Za-z0-9]{50}"},
        {&c.twitterHandler, "[A-Za-z0-9]{15}"},
        {&c.facebookPageID, "[0-9]{15}"},
        {&c.ads.ANDROID_AD_UNIT_ID, adUnit},
        {&c.ads.IOS_AD_UNIT_ID, adUnit},
    };
    for (const auto& [value, form] : forms) {
        SCOPED_TRACE(form);
        // regex_match needs the whole value to fit: ".{6}" means exactly six characters, and an ad
        // unit must be 16 digits, a slash and 10 digits, 27 characters in all.
        EXPECT_TRUE(std::regex_match(*value, std::regex(form))) << *value;
    }
    for (auto* site : {&c.probeURL, &c.labelSite, &c.labelShop, &c.digitalBookletSite,
                       &c.twitterAPI, &c.twitterWeb, &c.facebookWeb})
        EXPECT_FALSE(site->empty());
}

TEST(AppConfig, UserFileThenEnvironmentOverrideTheShippedFile) {
    // A variable's name is VELIMAR_ and the setting's name in capitals; the ad unit's name carries
    // no mark of the ads group it is kept in.
    const std::map<std::string, std::string> env{{"VELIMAR_SERVERPASS", "fromEnv123"},
                                                 {"VELIMAR_IOS_AD_UNIT_ID", "env-unit"}};
    // Each setting stops at a different layer: serverPASS is in all three and ends with the
    // environment's, serverURL ends with the user's, and labelShop keeps the shipped value.
    SettingsSources s{R"({"serverURL":"http://a/json/","serverPASS":"shipped","labelShop":"s"})",
                      R"({"serverURL":"http://user/json/","serverPASS":"user"})",
                      [&](const std::string& name) -> std::optional<std::string> {
                          // nullopt says the variable is not set, which leaves the value from the
                          // files in place.
                          auto it = env.find(name);
                          if (it == env.end()) return std::nullopt;
                          return it->second;
                      }};
    const auto c = loadAppConfig(s).config;
    EXPECT_EQ(c->serverURL, "http://user/json/");
    EXPECT_EQ(c->serverPASS, "fromEnv123");
    EXPECT_EQ(c->labelShop, "s");
    EXPECT_EQ(c->ads.IOS_AD_UNIT_ID, "env-unit");
}

// A setting that is a path, such as "/ping", is joined to the server's scheme, host and port. The
// server's own path is dropped: with a server under /app/json/ the probe is still at /ping, not
// /app/ping. Full addresses are kept as they are.
TEST(AppConfig, ServiceAddressesFollowTheServerUnlessSetOnTheirOwn) {
    const std::string shipped = shippedSettings();
    // Each case gives the environment and user text, then the expected probe, Twitter and shop
    // addresses. The shipped text is the same throughout.
    const struct {
        std::map<std::string, std::string> env;
        std::optional<std::string> user;
        std::string probe, twitter, shop;
    } cases[] = {
        // As shipped: every address on the shipped service.
        {{},
         std::nullopt,
         "http://127.0.0.1:8470/ping",
         "http://127.0.0.1:8470/twitter/",
         "http://127.0.0.1:8470/shop/"},
        // The service moved: the probe, Twitter and links move with it.
        {{{"VELIMAR_SERVERURL", "http://127.0.0.1:8484/json/"}},
         std::nullopt,
         "http://127.0.0.1:8484/ping",
         "http://127.0.0.1:8484/twitter/",
         "http://127.0.0.1:8484/shop/"},
        {{},
         R"({"serverURL": "https://conteudo.vexa.com.br/app/json/"})",
         "https://conteudo.vexa.com.br/ping",
         "https://conteudo.vexa.com.br/twitter/",
         "https://conteudo.vexa.com.br/shop/"},
        // Set on their own, they stay where they were put.
        {{{"VELIMAR_SERVERURL", "http://127.0.0.1:8484/json/"},
          {"VELIMAR_PROBEURL", "https://www.example.com/"}},
         R"({"labelShop": "https://loja.vexa.com.br/"})",
         "https://www.example.com/",
         "http://127.0.0.1:8484/twitter/",
         "https://loja.vexa.com.br/"},
        // A path of the user's own is on the service too; "//host" is no path.
        {{{"VELIMAR_TWITTERAPI", "/tw/"}, {"VELIMAR_LABELSHOP", "//loja.vexa.com.br/"}},
         std::nullopt,
         "http://127.0.0.1:8470/ping",
         "http://127.0.0.1:8470/tw/",
         "//loja.vexa.com.br/"},
    };
    for (const auto& c : cases) {
        const auto load = loadAppConfig(
            {shipped, c.user, [&](const std::string& name) -> std::optional<std::string> {
                 auto it = c.env.find(name);
                 if (it == c.env.end()) return std::nullopt;
                 return it->second;
             }});
        EXPECT_EQ(load.config->probeURL, c.probe);
        EXPECT_EQ(load.config->twitterAPI, c.twitter);
        EXPECT_EQ(load.config->labelShop, c.shop);
        // Joining a path to the host is normal and leaves no note.
        EXPECT_TRUE(load.notes.empty());
    }
    // Every address setting moves: none is left on the shipped port.
    const auto moved =
        loadAppConfig({shipped, R"({"serverURL": "http://conteudo.local:9000/json/"})", nullptr})
            .config;
    // rfind() with position 0 can match at the start alone, so this checks that each address
    // begins with the moved host and port.
    for (const std::string* address :
         {&moved->probeURL, &moved->artistSite, &moved->labelSite, &moved->labelShop,
          &moved->digitalBookletSite, &moved->twitterAPI, &moved->twitterWeb, &moved->facebookWeb})
        EXPECT_EQ(address->rfind("http://conteudo.local:9000/", 0), 0u) << *address;
    // Without a host to go on, a path stays a path, and that is noted.
    const auto bare =
        loadAppConfig({R"({"serverURL": "json/", "probeURL": "/ping"})", {}, nullptr});
    // "json/" has no scheme or host to lend, so the path is left alone. The settings absent from
    // this text add no notes: the count is exactly one.
    EXPECT_EQ(bare.config->probeURL, "/ping");
    EXPECT_EQ(bare.notes.size(), 1u);
}

// A missing shipped text is noted, though a missing user text is not. A text that isn't JSON, or
// is a list instead of an object, is skipped whole while the other source still counts. With a
// value of the wrong type, that setting alone is left empty.
TEST(AppConfig, BadSourcesAreSkippedAndNotedWithoutValues) {
    struct {
        std::optional<std::string> shipped, user;
        size_t notes;
        const char* serverURL;
    } cases[] = {
        {std::nullopt, std::nullopt, 1, ""},
        {"not json", R"({"serverURL":"http://u/json/"})", 1, "http://u/json/"},
        {R"({"serverURL":"http://s/json/"})", "[1,2]", 1, "http://s/json/"},
        {R"({"serverURL":42,"serverPASS":"Secret9999"})", std::nullopt, 1, ""},
    };
    for (const auto& c : cases) {
        const auto load = loadAppConfig({c.shipped, c.user, nullptr});
        EXPECT_EQ(load.notes.size(), c.notes);
        EXPECT_EQ(load.config->serverURL, c.serverURL);
        // The last case puts a password beside the bad serverURL: its note must not quote the text
        // it came from.
        for (const auto& note : load.notes) EXPECT_EQ(note.find("Secret9999"), std::string::npos);
    }
}

TEST(AppConfig, ConstantsAndEveryCatalogueKey) {
    // No settings text is given, so everything checked below is built in. The two numbers are the
    // screen's width and height, which the full-screen backgrounds take up.
    const auto c = loadAppConfig({}, 384, 512).config;
    EXPECT_EQ(c->appName, "Velimar Quostra");
    EXPECT_EQ(c->artistName.first + " " + c->artistName.last, "Velimar Quostra");
    EXPECT_EQ(c->fontLarge, "Gotham-Black");
    EXPECT_EQ(c->ads.provider, "admob");
    EXPECT_EQ(c->ads.showSkip, 7);

    const ImageCatalogue& im = c->images;
    // Written out by hand instead of read from the catalogue, so a key that is renamed or dropped
    // there fails here. A key added there goes unnoticed.
    const std::map<std::string, std::vector<std::string>> keys{
        {"icons", {"share", "arrowLeft", "plus", "camera", "more", "loading"}},
        {"topBar", {"background", "menu"}},
        {"menu",
         {"background", "settings", "news", "agenda", "profile", "video", "photos", "disc",
          "lyrics", "radio", "preview", "direct_from_artist", "other_artists", "digital_booklet",
          "site", "notification"}},
        {"loading", {"logo"}},
        {"noInternet", {"cloud", "refresh"}},
        {"first", {"logo", "iconExclusive", "btMenu"}},
        {"agenda", {"background"}},
        {"discography", {"btPlay", "btPlayOver", "btPause", "btPauseOver"}},
        {"preview", {"play"}},
        {"previewPlayer",
         {"background", "play", "pause", "reward", "forward", "repeat", "shuffle"}},
        {"profile",
         {"background", "btFacebook", "btTwitter", "awardGold", "awardPlatinum",
          "awardPlatinumDouble"}},
        {"otherArtists", {"background", "icon_download"}},
        {"directFromArtist", {"facebook", "twitter", "instagram"}},
        {"settings", {"switchBgOn", "switchBgOff", "switchBgCircle"}},
    };
    std::map<std::string_view, const ImageGroup*> groups;
    // The map keeps pointers to the groups inside im and views of their names, not copies.
    for (auto [name, g] : im.groups()) groups[name] = g;
    for (const auto& [group, entries] : keys)
        for (const auto& key : entries) {
            SCOPED_TRACE(group + "." + key);
            // Must stop the test: for an unknown name, groups[group] below would add a null
            // pointer and then follow it.
            ASSERT_TRUE(groups.count(group));
            const ImageRecord& r = (*groups[group])[key];
            // Looking up a missing key gives an empty record, so this is the check that finds one.
            EXPECT_FALSE(r.empty());
            EXPECT_GT(r.width, 0);
            EXPECT_GT(r.height, 0);
        }
    // Every radio service needs two pictures, the button and its "Over" form: "btDeezer" and
    // "btDeezerOver".
    for (const char* service : {"Deezer", "Spotify", "Rhapsody", "MusicKey", "AppleMusic", "Rdio",
                                "Napster", "ClaroMusicas", "GooglePlayMusic"}) {
        EXPECT_TRUE(im.radios.has(std::string("bt") + service)) << service;
        EXPECT_TRUE(im.radios.has(std::string("bt") + service + "Over")) << service;
    }
    EXPECT_EQ(im.icons["share"].path, "images/icons/icon_share@3x.png");
    EXPECT_EQ(im.icons["arrowLeft"].path, "images/icon_arrow@3x.png");
    // Sizes may be fractions: this is 46 / 3, not rounded to 15.
    EXPECT_DOUBLE_EQ(im.icons["more"].width, 15.333333333333334);
    // The top bar follows the width passed in above, and the menu background the height.
    EXPECT_DOUBLE_EQ(im.topBar["background"].width, 384);
    EXPECT_DOUBLE_EQ(im.menu["background"].height, 512);
    EXPECT_TRUE(im.icons["nothing"].empty());
}

}  // namespace
}  // namespace vq

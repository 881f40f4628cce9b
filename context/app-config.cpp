/*
 * Builds the configuration record by laying sources over its built-in defaults: shipped text, then
 * the user's text, then environment variables, each overwriting what came before. One table ties
 * every setting key to its field and serves the files, the environment and the key list alike.
 * Path-style addresses are resolved only when all sources are in, because they depend on the final
 * serverURL. The image catalogue is added last, and callers receive the record as read-only, with
 * notes on what was skipped.
 */
#include "context/app-config.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data/json.h"

namespace vq {

namespace {

// A null field marks a setting that lives in the nested ads record, which a pointer to an
// AppConfig string member cannot reach; slot() finds it by key.
struct SettingField {
    std::string_view key;
    std::string AppConfig::*field;
};

// The size must equal the number of rows. A spare element would have an empty key and a null
// field, which slot() would take for the iOS unit.
constexpr std::array<SettingField, 26> kSettings{{
    {"artistSite", &AppConfig::artistSite},
    {"serverURL", &AppConfig::serverURL},
    {"serverKEY", &AppConfig::serverKEY},
    {"serverPASS", &AppConfig::serverPASS},
    {"probeURL", &AppConfig::probeURL},
    {"labelSite", &AppConfig::labelSite},
    {"labelShop", &AppConfig::labelShop},
    {"digitalBookletSite", &AppConfig::digitalBookletSite},
    {"twitterAPI", &AppConfig::twitterAPI},
    {"twitterWeb", &AppConfig::twitterWeb},
    {"facebookWeb", &AppConfig::facebookWeb},
    {"oneSignalApplicationKEY", &AppConfig::oneSignalApplicationKEY},
    {"oneSginalGoogleProjectNumber", &AppConfig::oneSginalGoogleProjectNumber},
    {"flurryAppleKey", &AppConfig::flurryAppleKey},
    {"flurryGoogleKey", &AppConfig::flurryGoogleKey},
    {"flurryAmazonKey", &AppConfig::flurryAmazonKey},
    {"flurryWindowsKey", &AppConfig::flurryWindowsKey},
    {"twitterKEY", &AppConfig::twitterKEY},
    {"twitterPASS", &AppConfig::twitterPASS},
    {"twitterHandler", &AppConfig::twitterHandler},
    {"facebookPageID", &AppConfig::facebookPageID},
    {"ignoredHostSocial", &AppConfig::ignoredHostSocial},
    {"ignoredHostAds", &AppConfig::ignoredHostAds},
    {"ignoredHostMusic", &AppConfig::ignoredHostMusic},
    {"ANDROID_AD_UNIT_ID", nullptr},
    {"IOS_AD_UNIT_ID", nullptr},
}};

// Any null-field key other than ANDROID_AD_UNIT_ID falls through to the iOS unit, so a further
// nested setting needs its own case here.
std::string* slot(AppConfig& c, const SettingField& s) {
    if (s.field) return &(c.*(s.field));
    return s.key == "ANDROID_AD_UNIT_ID" ? &c.ads.ANDROID_AD_UNIT_ID : &c.ads.IOS_AD_UNIT_ID;
}

// Lays one JSON text over the record. Only keys in the table are looked up, so unknown keys in the
// file pass without a note, and a key the file lacks keeps the value of the weaker source.
void applyFile(AppConfig& c, const std::optional<std::string>& text, std::string_view source,
               std::vector<std::string>& notes) {
    // An absent source is no error here; the caller decides whether it deserves a note.
    if (!text) return;
    auto json = plat::jsonDecode(*text);
    if (!json || !json->is_object()) {
        notes.push_back(std::string(source) + " settings are not a JSON object; ignored");
        return;
    }
    for (const auto& s : kSettings) {
        auto it = json->find(s.key);
        if (it == json->end()) continue;
        // A number, null or list does not clear the setting: the earlier value stays. The note
        // gives source and key only, as values may be credentials.
        if (!it->is_string()) {
            notes.push_back(std::string(source) + " setting " + std::string(s.key) +
                            " is not a text; ignored");
            continue;
        }
        *slot(c, s) = it->get<std::string>();
    }
}

// The addresses that may be given as a path on the content service ("/ping").
constexpr std::array<std::string AppConfig::*, 8> kServiceAddresses{
    &AppConfig::probeURL,   &AppConfig::artistSite,         &AppConfig::labelSite,
    &AppConfig::labelShop,  &AppConfig::digitalBookletSite, &AppConfig::twitterAPI,
    &AppConfig::twitterWeb, &AppConfig::facebookWeb};

// "http://host:port" of an absolute address; empty when it has none.
std::string origin(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return {};
    const auto path = url.find_first_of("/?#", scheme + 3);
    // Nothing stands between "://" and the next delimiter, so there is no host.
    if (path == scheme + 3) return {};
    return url.substr(0, path);
}

// A path on the content service follows serverURL, so moving the service moves them all.
void resolveServiceAddresses(AppConfig& c, std::vector<std::string>& notes) {
    const std::string base = origin(c.serverURL);
    for (auto field : kServiceAddresses) {
        std::string& value = c.*field;
        // Absolute and empty values stay as they are, and so does a "//host" form, which already
        // names its own host.
        if (!value.starts_with('/') || value.starts_with("//")) continue;
        if (base.empty()) {
            notes.push_back("a service address is a path but serverURL has no host; left as is");
            continue;
        }
        // Any path in serverURL is dropped: "/ping" is joined to scheme, host and port alone.
        value = base + value;
    }
}

// "probeURL" becomes "VELIMAR_PROBEURL". The cast to unsigned char is needed because toupper is
// undefined for negative values.
std::string envName(std::string_view key) {
    std::string name = "VELIMAR_";
    for (char ch : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return name;
}

// Empty optional when the file cannot be opened; an empty file gives an empty text, which still
// counts as a source and goes to the decoder.
std::optional<std::string> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

ConfigLoad loadAppConfig(const SettingsSources& sources, double contentWidth,
                         double contentHeight) {
    auto config = std::make_shared<AppConfig>();
    ConfigLoad out;
    if (!sources.shipped) out.notes.push_back("shipped settings file missing");
    applyFile(*config, sources.shipped, "shipped", out.notes);
    applyFile(*config, sources.user, "user", out.notes);
    // A variable that is set but empty still counts, and replaces the setting with an empty text.
    if (sources.environment)
        for (const auto& s : kSettings)
            if (auto v = sources.environment(envName(s.key))) *slot(*config, s) = *v;
    // Must follow all three sources: a serverURL from the environment then also moves paths that
    // came from the shipped file.
    resolveServiceAddresses(*config, out.notes);
    config->images = makeImageCatalogue(contentWidth, contentHeight);
    out.config = std::move(config);
    return out;
}

SettingsSources standardSettingsSources(const std::string& resourceDir) {
    namespace fs = std::filesystem;
    SettingsSources s;
    s.shipped = readFile(fs::path(resourceDir) / "config" / "settings.json");
    fs::path userDir;
    // An empty variable is treated like an unset one. With neither variable usable userDir stays
    // empty and no user file is read.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        userDir = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        userDir = fs::path(home) / ".config";
    if (!userDir.empty()) s.user = readFile(userDir / "velimar" / "settings.json");
    s.environment = [](const std::string& name) -> std::optional<std::string> {
        if (const char* v = std::getenv(name.c_str())) return std::string(v);
        return std::nullopt;
    };
    return s;
}

// The views point at string literals in the table, so they stay valid after the call.
std::vector<std::string_view> settingKeys() {
    std::vector<std::string_view> keys;
    for (const auto& s : kSettings) keys.push_back(s.key);
    return keys;
}

}  // namespace vq

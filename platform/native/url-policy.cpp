#include "platform/native/url-policy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace plat {

namespace {

// Web pages and the stores' own handlers; nothing that runs or reads local things.
constexpr std::array kOpenableSchemes{
    "http",        "https",  "itms",   "itms-apps", "itmss",
    "macappstore", "market", "amazon", "zune",      "ms-windows-store",
};

// The lower-cased scheme, empty when the address has none that is well formed.
std::string schemeOf(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    std::string scheme(url.substr(0, colon));
    const bool wellFormed = std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                            std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                                return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                            });
    if (!wellFormed) {
        return {};
    }
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

bool hasHost(std::string_view url) {
    const auto rest = url.substr(url.find(':') + 1);
    return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
}

}  // namespace

bool isWebURL(std::string_view url) {
    const std::string scheme = schemeOf(url);
    return (scheme == "http" || scheme == "https") && hasHost(url);
}

bool isOpenableURL(std::string_view url) {
    const std::string scheme = schemeOf(url);
    if (scheme.empty()) {
        return false;
    }
    const auto colon = url.find(':');
    const bool known = std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), scheme) !=
                       kOpenableSchemes.end();
    if (!known) {
        return false;
    }
    // Web addresses need a host; a bare "http:" opens nothing useful.
    if (scheme == "http" || scheme == "https") {
        return hasHost(url);
    }
    return colon + 1 < url.size();
}

}  // namespace plat

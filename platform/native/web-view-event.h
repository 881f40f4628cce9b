#pragma once
#include <string>

namespace plat {

// One address a web view was asked to load or finished loading.
// type: "link" (the user followed a link), "loaded" (a page finished loading),
// "other" (any other navigation: scripts, redirects, frames, reloads).
struct WebViewEvent {
    std::string url;
    std::string type;
    bool isError = false;  // only with "loaded": the page failed to load
    std::string errorMessage;
};

}  // namespace plat

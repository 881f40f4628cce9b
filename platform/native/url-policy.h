#pragma once
#include <string_view>

namespace plat {

// Addresses from content may be opened outside the app only on the web or in a
// store; anything else (file:, javascript:, custom handlers) could start local programs.
bool isOpenableURL(std::string_view url);

// Web views and the media player take only http and https: other schemes would show
// or play local files named by content.
bool isWebURL(std::string_view url);

}  // namespace plat

#pragma once
// Outside links (buy, streaming, the artist's and the label's sites, other artists' apps)
// in the system browser or store.
#include <string>

namespace vq {

struct Environment;

inline constexpr const char* kLinkNotOpened = "Não foi possível abrir o link.";

// Opens url; when nothing can (no browser on the machine, an address of another kind)
// the user is told so in an alert instead of the tap doing nothing. False then.
bool openLink(Environment& env, const std::string& url);

}  // namespace vq

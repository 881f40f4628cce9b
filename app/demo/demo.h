#pragma once
// A small demonstration of the platform that velimar-app shows until the app's own
// screens exist: two scenes joined by a slide, a modal overlay, a running tween and
// tappable buttons. Temporary; it goes when the boot screens arrive.
#include "platform/platform.h"

namespace vq::demo {

inline constexpr const char* kHome = "demo-home";
inline constexpr const char* kSecond = "demo-second";
inline constexpr const char* kAbout = "demo-about";

// Registers the scenes and goes to the home scene.
void start(plat::Platform& platform);

}  // namespace vq::demo

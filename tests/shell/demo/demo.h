#pragma once
// A small demonstration of the platform, kept as a test fixture: two scenes joined by a
// slide, a modal overlay, a running tween and tappable buttons.
#include "platform/platform.h"

namespace vq::demo {

inline constexpr const char* kHome = "demo-home";
inline constexpr const char* kSecond = "demo-second";
inline constexpr const char* kAbout = "demo-about";

// Registers the scenes and goes to the home scene.
void start(plat::Platform& platform);

}  // namespace vq::demo

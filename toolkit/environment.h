#pragma once
// The narrow environment every control and card is built with: the platform, the app's
// theme and pictures, the debug log, the image cache and the analytics log, plus the two
// facts the share button needs. The application context is one (context/context.h), so a
// screen passes its context; a test builds a bare one on the headless platform
// (tests/toolkit/environment-fixture.h) without the app or a server.
#include <string>

#include "platform/platform.h"
#include "support/debug-log.h"
#include "support/image-cache.h"
#include "toolkit/analytics-log.h"
#include "toolkit/image-catalogue.h"
#include "toolkit/theme.h"

namespace vq {

struct Environment {
    explicit Environment(plat::Platform& p) : platform(p), imageCache(p, print) {}
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    plat::Platform& platform;
    // The debug log; silent unless debug is on.
    DebugLog print;
    Theme theme;
    ImageCatalogue IMAGES;
    ImageCache imageCache;
    Analytics analytics;

    // Sharing: Apple devices open the activity sheet, others the social-share pop-up; a
    // share without an address of its own links the artist's site.
    bool shareWithActivitySheet = false;
    std::string artistSite;
    // The device's store name for buy and download events ("iTunes", "Google Play", ...).
    std::string storeName;
};

}  // namespace vq

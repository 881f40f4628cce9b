// The real app on the Qt backend with the built resources: start-up ends on the splash.
#include <gtest/gtest.h>

#include "context/app-fonts.h"
#include "context/context.h"
#include "platform/display/display.h"
#include "platform/qt/backend.h"
#include "platform/scene/scene-manager.h"
#include "shell/start-up.h"
#include "tests/harness/harness.h"

namespace vq {
namespace {

const std::filesystem::path kResources = std::filesystem::path(VQ_BUILD_DIR) / "resources";

TEST(Splash, ShowsTheLogoAtItsSizeOnEveryPhone) {
    for (const char* device : {"iphone", "android"}) {
        SCOPED_TRACE(device);
        plat::test::Harness h({.device = device, .resources = kResources});
        EXPECT_TRUE(loadAppFonts(kResources, [&](const std::string& n, const auto& f) {
                        return h.backend().addFont(n, f);
                    }).empty());
        StartOptions start;
        start.settings = standardSettingsSources(kResources.string());
        auto ctx = startApp(h.platform(), std::move(start));
        h.advance(200);
        EXPECT_EQ(h.scenes().currentName(), "scene-loading");

        // The top of the logo's amber ring: 34 units above the ring's centre, which lies
        // 38 units below the logo's top; the logo and loader are centred as a pair.
        const double scale = h.display().contentScale();
        const double logoTop = ctx->CENTER_Y - (110 + 24 + 24) / 2.0;
        h.backend().renderFrame(true);
        const unsigned argb =
            h.backend().pixel(int(ctx->CENTER_X * scale), int((logoTop + 38 - 33) * scale));
        const unsigned r = argb >> 16 & 0xff, g = argb >> 8 & 0xff, b = argb & 0xff;
        EXPECT_GT(r, 200u);
        EXPECT_GT(g, 120u);
        EXPECT_LT(b, 100u);
        ctx.reset();
    }
}

}  // namespace
}  // namespace vq

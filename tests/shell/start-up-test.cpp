/*
 * Runs start-up on a platform core put together by hand and checks what it leaves in the Context:
 * layout numbers, the background and status bar strip, the recorded scene and the diagnostics. A
 * Started does the assembly for one device profile, calls startUp and lets the clock run a little,
 * after which a test reads the outcome through ctx. The last test does without it, because handing
 * over notifications needs no more than a bare Context.
 */
#include "shell/start-up.h"

#include <gtest/gtest.h>

#include "context/ads-helper.h"
#include "context/analytics.h"
#include "context/context.h"
#include "context/device.h"
#include "context/push-open.h"
#include "navigation/back-navigation.h"
#include "platform/runtime/log.h"
#include "platform/system/system-info.h"
#include "tests/platform/display/core-fixture.h"

namespace vq {
namespace {

// The core for one device profile, with start-up run on it.
struct Started {
    // The profile pointer is dereferenced unchecked, so the name must be one that
    // findDeviceProfile knows.
    explicit Started(const char* profileName, bool debug = false, bool simulator = false)
        : profile(*plat::findDeviceProfile(profileName)),
          system(profile, simulator),
          display(runtime, fonts, images, profile.contentWidth(), profile.contentHeight(),
                  profile.contentScale) {
        // The platform points at this object's own members and debugLog captures this, so a
        // Started has to stay where it was built. The pointers are filled in before the Context is
        // made from the platform.
        platform.runtime = &runtime;
        platform.display = &display;
        platform.transitions = &transitions;
        platform.touch = &touch;
        platform.scenes = &scenes;
        platform.system = &system;
        ctx = std::make_unique<Context>(platform);
        StartOptions o;
        o.debug = debug;
        // The view is copied into a string, as its text need not outlast the call.
        o.debugLog = [this](std::string_view line) { lines.emplace_back(line); };
        // No shipped file: start-up still runs and notes it.
        startUp(*ctx, std::move(o));
        runtime.advance(50);
    }

    // Declaration order matters here: system and display are built from profile, display also
    // needs runtime, fonts and images, and touch and scenes need display. Destruction runs
    // backwards, so ctx goes before the platform it refers to.
    plat::DeviceProfile profile;
    plat::SystemInfo system;
    plat::Runtime runtime;
    plat::FixedFontEngine fonts;
    plat::MemoryImageSource images;
    plat::Display display;
    plat::Transitions transitions{runtime, display};
    plat::Touch touch{runtime, display};
    plat::SceneManager scenes{runtime, display, touch};
    plat::Platform platform;
    std::unique_ptr<Context> ctx;
    std::vector<std::string> lines;
};

TEST(StartUp, LayoutAndStatusBarByDevice) {
    struct {
        const char* profile;
        double w, h, topY;
    } cases[] = {{"iphone", 320, 568, 22}, {"iphone-plus", 414, 736, 22},
                 {"ipad", 768, 1024, 22},  {"android", 360, 640, 0},
                 {"kindle", 600, 960, 0},  {"winphone", 360, 640, 26}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        Started s(c.profile);
        const Context& ctx = *s.ctx;
        EXPECT_DOUBLE_EQ(ctx.SCREEN_W, c.w);
        EXPECT_DOUBLE_EQ(ctx.SCREEN_H, c.h);
        EXPECT_DOUBLE_EQ(ctx.CENTER_X, c.w / 2);
        EXPECT_DOUBLE_EQ(ctx.CENTER_Y, c.h / 2);
        // The growth factors are relative to a 320 x 568 screen: iphone gives 1 for both, and ipad
        // gives 768 / 320 = 2.4 across.
        EXPECT_DOUBLE_EQ(ctx.GROW_WITH_SCREEN_W, c.w / 320);
        EXPECT_DOUBLE_EQ(ctx.GROW_WITH_SCREEN_H, c.h / 568);
        EXPECT_DOUBLE_EQ(ctx.TOP_Y_AFTER_STATUS_BAR, c.topY);
        // The strip is expected even where topY is 0, as on android; there it merely has no
        // height.
        ASSERT_NE(ctx.statusBarBackground, nullptr);
        EXPECT_FALSE(ctx.statusBarBackground->isVisible());
        EXPECT_DOUBLE_EQ(ctx.statusBarBackground->height(), c.topY);
        EXPECT_DOUBLE_EQ(ctx.IMAGES.topBar["background"].width, c.w);
    }
}

TEST(StartUp, BackgroundLiesBehindEveryScreenAndTheSplashIsRecorded) {
    Started s("iphone");
    const Context& ctx = *s.ctx;
    ASSERT_NE(ctx.BACKGROUND, nullptr);
    // Child 0 is drawn first, so the rest of the stage lies over it.
    EXPECT_EQ(s.display.stage().child(0), ctx.BACKGROUND);
    EXPECT_DOUBLE_EQ(ctx.BACKGROUND->width(), 320);
    EXPECT_DOUBLE_EQ(ctx.BACKGROUND->height(), 568);
    EXPECT_EQ(s.scenes.currentName(), "scene-loading");
    ASSERT_TRUE(ctx.ktBack);
    EXPECT_EQ(ctx.ktBack->lastGoToSceneArgs.sceneName, "scene-loading");
    EXPECT_TRUE(ctx.DEVICE->isApple);
    EXPECT_TRUE(ctx.analytics.isSilent());
    ASSERT_TRUE(ctx.adsHelper);
    EXPECT_EQ(ctx.adsHelper->counter(), 0);
    EXPECT_EQ(ctx.APP_CONFIG->appName, "Velimar Quostra");
}

// The agenda splash runs the screen set-up again: the new background must be the one
// on screen, or a screen's fill would be hidden under the old teal one.
TEST(StartUp, RepeatedEnvironmentReplacesTheBackgroundAndStatusBarStrip) {
    Started s("iphone");
    Context& ctx = *s.ctx;
    // The count before the second run is the reference: an old background or strip left on the
    // stage would raise it.
    const std::size_t children = s.display.stage().numChildren();
    createEnvironment(ctx);
    EXPECT_EQ(s.display.stage().numChildren(), children);
    EXPECT_EQ(s.display.stage().child(0), ctx.BACKGROUND);
    // The comparison adds 0 or 1 per child, so the sum tells how often the current strip is on the
    // stage.
    std::size_t strips = 0;
    for (std::size_t i = 0; i < s.display.stage().numChildren(); ++i)
        strips += s.display.stage().child(i) == ctx.statusBarBackground;
    EXPECT_EQ(strips, 1u);
}

TEST(StartUp, DiagnosticsOnlyWithDebugOn) {
    Started quiet("iphone", false);
    quiet.ctx->print("anything");
    EXPECT_TRUE(quiet.lines.empty());

    Started loud("iphone", true);
    // Checked with ASSERT because front() on an empty vector is undefined.
    ASSERT_FALSE(loud.lines.empty());
    EXPECT_EQ(loud.lines.front(), "settings: shipped settings file missing");
    plat::setLogEnabled(false);  // the platform's log switch is process-wide
}

TEST(StartUp, SimulatorRunIsFlagged) {
    Started s("android", false, true);
    EXPECT_TRUE(s.ctx->DEVICE->isSimulator);
    EXPECT_TRUE(s.ctx->DEVICE->isAndroid);  // the profile's model still decides the family
}

TEST(StartUp, NotificationsOpenedBeforeTheHandlerAreHandedOver) {
    plat::Platform platform;
    Context ctx(platform);
    // The forwarder is made before a handler exists and used again afterwards, so it must find the
    // current handler at the time of a call.
    auto forward = pushOpenForwarder(ctx);
    forward("Nova agenda", plat::Json{{"section", "agenda"}}, false);

    std::vector<std::string> seen;
    setPushOpenHandler(ctx,
                       [&](const std::string& m, const plat::Json&, bool) { seen.push_back(m); });
    // Setting the handler delivers the held notification at once, with no clock step between.
    EXPECT_EQ(seen, std::vector<std::string>{"Nova agenda"});
    forward("Notícia", plat::Json(), true);
    EXPECT_EQ(seen, (std::vector<std::string>{"Nova agenda", "Notícia"}));
    EXPECT_TRUE(ctx.heldPushOpens.empty());
}

}  // namespace
}  // namespace vq

// The screen tour: every screen of every device profile rendered to
// build/screens/tour/<device>/<screen>.png, for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "navigation/sections.h"
#include "navigation/side-menu.h"
#include "platform/display/display.h"
#include "platform/scene/scene-manager.h"
#include "tests/screens/app-fixture.h"

namespace vq::test {
namespace {

namespace fs = std::filesystem;

const char* const kScreens[] = {
    "scene-news",    "scene-agenda",        "scene-videos",
    "scene-photos",  "scene-discography",   "scene-lyrics",
    "scene-radios",  "scene-preview",       "scene-direct-from-artist",
    "scene-profile", "scene-other-artists", "scene-settings",
};

class ScreenTour : public ::testing::TestWithParam<const char*> {};

// The tour opens each of these and expects to be on it: with every section among them, a
// section without its screen fails there.
TEST(ScreenTourList, HoldsEverySection) {
    for (const Section& section : kSections)
        EXPECT_NE(std::find(std::begin(kScreens), std::end(kScreens), section.scene),
                  std::end(kScreens))
            << section.scene;
}

TEST_P(ScreenTour, EveryScreenRendersOnTheDevice) {
    const std::string device = GetParam();
    const fs::path dir = fs::path(VQ_BUILD_DIR) / "screens" / "tour" / device;
    fs::create_directories(dir);
    AppFixture app({.device = device});
    auto shot = [&](const std::string& name) {
        const fs::path file = dir / (name + ".png");
        EXPECT_TRUE(app.harness().screenshot(file)) << file;
        EXPECT_GT(fs::file_size(file), 1000u) << file;
    };
    app.run(300);
    shot("scene-loading");
    ASSERT_TRUE(app.bootToHome());
    shot("scene-first");
    app.ctx().MENU->show();
    app.run(800);
    shot("menu");
    app.ctx().MENU->hide();
    app.run(600);
    // Screens own what they draw: nothing they make may be left on the stage above them.
    const std::size_t onStage = app.harness().display().stage().numChildren();
    for (const char* screen : kScreens) {
        app.harness().scenes().gotoScene(screen, {});
        app.run(800);
        EXPECT_EQ(app.currentScene(), screen);
        // The interstitial a section asks for is the advert service's, on the stage: closed
        // as a user would, before the count.
        if (app.harness().findByText("✕")) {
            app.harness().tapText("✕");
            app.run(600);
        }
        EXPECT_EQ(app.harness().display().stage().numChildren(), onStage) << screen;
        shot(screen);
    }
    // The menu over a section, with that section's row highlighted.
    app.ctx().MENU->show();
    app.run(800);
    shot("menu-over-settings");
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreenTour,
                         ::testing::Values("iphone", "iphone-plus", "ipad", "android", "kindle",
                                           "winphone", "html5"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             for (char& c : name) c = c == '-' ? '_' : c;
                             return name;
                         });

}  // namespace
}  // namespace vq::test

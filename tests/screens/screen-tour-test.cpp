// The screen tour: every screen of every device profile rendered to
// build/screens/tour/<device>/<screen>.png, for people to look at. On the iphone, android and
// ipad profiles each picture is held to its golden in tests/screens/goldens/<device>/
// (tests/screens/golden-picture.h); tools/rewrite-goldens rewrites them on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string_view>

#include "navigation/sections.h"
#include "navigation/side-menu.h"
#include "platform/display/display.h"
#include "platform/qt/backend.h"
#include "platform/scene/scene-manager.h"
#include "platform/system/system-info.h"
#include "screens/scene-photos-list.h"
#include "screens/scene-photos.h"
#include "tests/screens/app-fixture.h"
#include "tests/screens/golden-picture.h"
#include "tests/screens/text-contrast.h"

namespace vq::test {
namespace {

namespace fs = std::filesystem;

const char* const kScreens[] = {
    "scene-news",    "scene-agenda",        "scene-videos",
    "scene-photos",  "scene-discography",   "scene-lyrics",
    "scene-radios",  "scene-preview",       "scene-direct-from-artist",
    "scene-profile", "scene-other-artists", "scene-settings",
};

const plat::DisplayObject* named(const plat::DisplayObject& o, const std::string& name) {
    if (o.name == name) return &o;
    if (const auto* g = dynamic_cast<const plat::Group*>(&o))
        for (const auto& child : g->children())
            if (const auto* found = named(*child, name)) return found;
    return nullptr;
}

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
    // The same tour runs again under the Brazilian locale, at the same time: a folder of its
    // own, so neither compares the other's pictures.
    const char* locale = std::getenv("LC_ALL");
    const bool brazil = locale && std::string_view(locale).starts_with("pt_BR");
    const fs::path dir =
        fs::path(VQ_BUILD_DIR) / "screens" / (brazil ? "tour-pt_BR" : "tour") / device;
    fs::create_directories(dir);
    // One day for the sample dates and the calendar: the pictures are the same every day.
    AppFixture app({.device = device, .today = vexa::Date{2026, 12, 26}});
    const bool golden = device == "iphone" || device == "android" || device == "ipad";
    const fs::path goldens = fs::path(VQ_SOURCE_DIR) / "tests" / "screens" / "goldens" / device;
    // Half a pixel per content unit.
    const int factor = static_cast<int>(2 * app.harness().platform().system->contentScale());
    auto shot = [&](const std::string& name) {
        const fs::path file = dir / (name + ".png");
        fs::remove(dir / (name + ".actual.png"));
        fs::remove(dir / (name + ".difference.png"));
        // A first run downloads the pictures: the shot waits for them and their fade-in.
        if (app.harness().backend().outsideWorkPending()) {
            app.runUntil([&] { return !app.harness().backend().outsideWorkPending(); }, 20000);
            app.run(500);
        }
        EXPECT_TRUE(app.harness().screenshot(file)) << file;
        EXPECT_GT(fs::file_size(file), 1000u) << file;
        if (golden) {
            const QImage picture(QString::fromStdString(file.string()));
            for (const TextContrast& low : lowContrastTexts(
                     app.harness().display(), *app.harness().platform().touch, picture)) {
                ADD_FAILURE() << name << ": \"" << low.text << "\" reads at " << low.ratio
                              << ":1 (ink " << low.ink.r << "," << low.ink.g << "," << low.ink.b
                              << " on " << low.ground.r << "," << low.ground.g << ","
                              << low.ground.b << ")";
            }
            EXPECT_EQ(
                checkGolden(picture, file, goldens / (name + ".png"), factor, rewritingGoldens()),
                "")
                << name;
        }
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
        // The slide, the answer and the cards' fade-in.
        app.run(1600);
        EXPECT_EQ(app.currentScene(), screen);
        // The interstitial a section asks for is the advert service's, on the stage: closed
        // before the count.
        app.closeAdvert();
        EXPECT_EQ(app.harness().display().stage().numChildren(), onStage) << screen;
        shot(screen);
    }
    // The menu over a section, with that section's row highlighted.
    app.ctx().MENU->show();
    app.run(800);
    shot("menu-over-settings");
    app.ctx().MENU->hide();
    app.run(600);

    // The screens a list opens, a panel and an alert, reached as a user reaches them.
    auto& scenes = app.harness().scenes();
    auto open = [&](const char* screen) {
        scenes.gotoScene(screen, {});
        app.run(1600);
    };
    open("scene-news");
    EXPECT_TRUE(app.harness().tapText("VER NOTÍCIA COMPLETA"));
    app.run(1600);
    EXPECT_EQ(app.currentScene(), "scene-news-details");
    shot("scene-news-details");

    open("scene-preview");
    EXPECT_TRUE(app.harness().tapText("Cidade Submersa"));
    app.run(1600);
    EXPECT_EQ(app.currentScene(), "scene-preview-player");
    shot("scene-preview-player");

    open("scene-discography");
    EXPECT_TRUE(app.harness().tapText("LETRA"));
    app.run(1600);
    shot("panel-lyric");
    app.harness().key("back");
    app.run(800);

    open("scene-photos");
    auto* albums = dynamic_cast<ScenePhotos*>(scenes.getScene("scene-photos"));
    ASSERT_TRUE(albums && !albums->list->records().empty());
    albums->openAlbum(albums->list->records()[0]);
    // The thumbnails fade in one after another as they arrive: all of them at rest.
    app.run(4000);
    shot("scene-photos-list");
    auto* grid = dynamic_cast<ScenePhotosList*>(scenes.getScene("scene-photos-list"));
    ASSERT_NE(grid, nullptr);
    grid->openPhoto(3);
    app.run(2500);
    shot("scene-photo-full");
    const plat::DisplayObject* more = named(app.harness().display().stage(), "photo-more");
    ASSERT_NE(more, nullptr);
    const plat::Bounds b = more->contentBounds();
    app.harness().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    app.run(1000);
    shot("panel-photo");
    EXPECT_TRUE(app.harness().tapText("SALVAR IMAGEM"));
    app.run(1000);
    shot("alert-saved");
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

/*
 * Checks the settings screen, whose five switches mirror the push tags kept for the app. The panel
 * stays hidden until the tags have arrived, so each test waits for it before touching a switch. A
 * flip goes through a connectivity check: with a connection the new state reaches the tags,
 * without one the switch springs back and the tag keeps its value. The last test carries the
 * documents folder of one app over to a second to show that the choices outlive a restart.
 */
#include "screens/scene-settings.h"

#include <gtest/gtest.h>

#include "content/content-client.h"
#include "integrations/notifications.h"
#include "platform/display/group.h"
#include "platform/native/native.h"
#include "platform/scene/scene-manager.h"
#include "tests/screens/app-fixture.h"
#include "toolkit/arrow-button.h"
#include "toolkit/grid.h"
#include "toolkit/progress-bar.h"
#include "toolkit/standard-button.h"
#include "toolkit/switch.h"
#include "toolkit/table-view.h"
#include "toolkit/tap-button.h"

namespace vq::test {
namespace {

// Valid only once gotoScene has built the screen, because the result of the lookup is dereferenced
// unchecked.
SceneSettings& settingsScene(AppFixture& app) {
    return *static_cast<SceneSettings*>(app.harness().scenes().getScene("scene-settings"));
}

// Opens the settings and waits until the switches can be touched.
SceneSettings* openSettings(AppFixture& app) {
    // Returns null when the panel does not appear in time, as gtest's ASSERT macros cannot be used
    // in a function that returns a value. Callers have to assert the pointer before using it.
    app.harness().scenes().gotoScene("scene-settings", {});
    SceneSettings& screen = settingsScene(app);
    if (!app.runUntil([&] { return screen.panel->isVisible(); })) return nullptr;
    app.run(500);
    return &screen;
}

// The order is that of the screen's switches: index 0 is Notícias, 1 Agenda, 3 Fotos and 4
// Discografia.
std::vector<bool> states(const SceneSettings& screen) {
    std::vector<bool> out;
    for (const Switch* s : screen.switches) out.push_back(s->currentStatus);
    return out;
}

// Taps the switch and lets its animation, the connectivity check and any spring-back run.
void flip(AppFixture& app, Switch& s) {
    // Taps the middle of the switch where it now stands on the display, so the panel must be
    // visible.
    const plat::Bounds b = s.contentBounds();
    app.harness().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    app.run(2500);
}

TEST(SettingsScreen, SwitchesWaitForTheTagsThenShowTheFirstLaunchDefaults) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    app.harness().scenes().gotoScene("scene-settings", {});
    SceneSettings& screen = settingsScene(app);
    // Fatal on a mismatch, since the other tests address switches by index and the expected states
    // below have five entries.
    ASSERT_EQ(screen.switches.size(), 5u);
    // Until the tags arrive the panel is hidden, so no switch can be touched.
    EXPECT_FALSE(screen.panel->isVisible());
    const char* intro = "Selecione quais seções você gostaria de receber notificações";
    EXPECT_EQ(app.harness().findByText(intro), nullptr);
    ASSERT_TRUE(app.runUntil([&] { return screen.panel->isVisible(); }));
    app.run(500);
    EXPECT_NE(app.harness().findByText(intro), nullptr);
    EXPECT_EQ(states(screen), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(app.events().back(), "view;Configurações;Configurações;");
}

TEST(SettingsScreen, AChangeWithoutAConnectionSpringsBackAndOneWithItReachesTheTags) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    SceneSettings* opened = openSettings(app);
    ASSERT_TRUE(opened);
    SceneSettings& screen = *opened;
    // A reference to the live record, so each check below sees the tags as the flip before it left
    // them.
    auto& tags = app.harness().platform().native->record().pushTags;

    // This switch starts off, so one tap turns it on. The flip also shows that a change gets
    // through before the connection is taken away.
    flip(app, *screen.switches[3]);  // Fotos on
    EXPECT_TRUE(screen.switches[3]->currentStatus);
    EXPECT_EQ(tags["photos"], true);

    // Nothing listens on port 1: the probe finds no connection.
    ContentClientSettings offline = app.ctx().SERVER->settings();
    offline.probeURL = "http://127.0.0.1:1/ping";
    app.ctx().SERVER->setSettings(offline);
    // The flip above found a connection. Without this wait that result could still be in use, and
    // the next flip would go through as if online.
    app.run(6000);                   // past the connectivity cache
    flip(app, *screen.switches[4]);  // Discografia on, without a connection
    EXPECT_FALSE(screen.switches[4]->currentStatus);
    EXPECT_EQ(tags["discography"], false);
    // The other direction: this switch is on, the tap turns it off, and it must return to on.
    // Together with Discografia this shows that it springs back to its former state and not to a
    // fixed one.
    flip(app, *screen.switches[0]);  // Notícias off, without a connection
    EXPECT_TRUE(screen.switches[0]->currentStatus);
    EXPECT_EQ(tags["news"], true);
}

TEST(SettingsScreen, TheTagsSurviveARestartAndTheSwitchesShowThem) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path kept = std::filesystem::temp_directory_path() /
                                 ("vq-settings-restart-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would mix its files with the copy or
    // make it fail.
    std::filesystem::remove_all(kept);
    {
        // The inner scope ends the first app before the second starts, as a restart would. The
        // documents are copied inside it, while that app and its folder still exist.
        AppFixture app;
        ASSERT_TRUE(app.bootToHome());
        SceneSettings* opened = openSettings(app);
        ASSERT_TRUE(opened);
        SceneSettings& screen = *opened;
        flip(app, *screen.switches[1]);  // Agenda off
        flip(app, *screen.switches[3]);  // Fotos on
        // From the defaults on, on, on, off, off, the two flips change index 1 and index 3. Both
        // differ from a first launch, so the check after the restart cannot be met by defaults.
        ASSERT_EQ(states(screen), (std::vector<bool>{true, false, true, true, false}));
        std::filesystem::copy(app.harness().folder() / "documents", kept,
                              std::filesystem::copy_options::recursive);
    }
    AppFixture later({.documentsFrom = kept});
    // Removed before the boot, so the fixture must have taken its own copy while it was
    // constructed.
    std::filesystem::remove_all(kept);
    ASSERT_TRUE(later.bootToHome());
    EXPECT_TRUE(later.harness().platform().native->record().pushTags.contains("photos"))
        << "a later launch sends no default tags";
    later.harness().scenes().gotoScene("scene-settings", {});
    SceneSettings& screen = settingsScene(later);
    ASSERT_TRUE(later.runUntil([&] { return screen.panel->isVisible(); }));
    EXPECT_EQ(states(screen), (std::vector<bool>{true, false, true, true, false}));
}

}  // namespace
}  // namespace vq::test

/*
 * Boots the app as two devices and saves pictures of the splash, home, menu and agenda under /tmp,
 * with a JSON dump of the display tree. The order matters: the tree is dumped with the menu shown,
 * and Agenda is tapped from there.
 */
#include <fstream>
#include <gtest/gtest.h>
#include "navigation/module-menu.h"
#include "platform/scene/scene_manager.h"
#include "tests/screens/app-fixture.h"
namespace vq::test {
TEST(ZZShots, Take) {
    for (const char* dev : {"iphone", "android"}) {
        AppFixture app({.device = dev});
        app.run(300);
        app.harness().screenshot(std::string("/tmp/shot-") + dev + "-splash.png");
        ASSERT_TRUE(app.bootToHome());
        app.run(500);
        app.harness().screenshot(std::string("/tmp/shot-") + dev + "-home.png");
        app.ctx().MENU->show();
        app.run(800);
        app.harness().screenshot(std::string("/tmp/shot-") + dev + "-menu.png");
        { std::ofstream o(std::string("/tmp/tree-") + dev + ".json"); o << app.harness().dumpTree().dump(1); }
        app.harness().tapText("Agenda");
        app.run(800);
        app.harness().screenshot(std::string("/tmp/shot-") + dev + "-agenda.png");
    }
}
}

#include "platform/access/access-tree.h"

#include <gtest/gtest.h>

#include <iostream>

#include "navigation/side-menu.h"
#include "platform/native/native.h"
#include "platform/scene/scene-manager.h"
#include "tests/screens/app-fixture.h"

namespace vq::test {
namespace {

std::string treeOf(AppFixture& app) {
    return plat::describeAccessTree(plat::readAccessTree(app.harness().platform()));
}

TEST(AccessTree, Debug) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    app.run(2000);
    std::cout << "--- home\n" << treeOf(app);
    for (const char* s : {"scene-news", "scene-discography", "scene-settings", "scene-agenda", "scene-preview"}) {
        app.harness().scenes().gotoScene(s, {});
        app.run(4000);
        std::cout << "--- " << s << "\n" << treeOf(app);
    }
    app.harness().tapText("Maré Alta");
    app.run(3000);
    std::cout << "--- tapped\n" << app.currentScene() << "\n" << treeOf(app);
    app.ctx().MENU->show();
    app.run(1000);
    std::cout << "--- menu\n" << treeOf(app);
    app.ctx().MENU->hide();
    app.run(1000);
    app.harness().platform().native->showAlert("Atenção", "A foto foi salva!", {"OK"}, {});
    app.run(500);
    std::cout << "--- alert\n" << treeOf(app);
}

}  // namespace
}  // namespace vq::test

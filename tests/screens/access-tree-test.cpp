#include "platform/access/access-tree.h"

#include <gtest/gtest.h>

#include "platform/scene/scene-manager.h"
#include "tests/screens/app-fixture.h"

namespace vq::test {
namespace {

TEST(AccessTree, Debug) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    app.run(2000);
    std::cout << plat::describeAccessTree(plat::readAccessTree(app.harness().platform()));
}

}  // namespace
}  // namespace vq::test

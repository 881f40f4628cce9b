#include "toolkit/load-failure.h"

#include <gtest/gtest.h>

#include "platform/display/group.h"
#include "platform/display/text.h"
#include "tests/toolkit/environment-fixture.h"
#include "toolkit/button.h"

namespace vq::test {
namespace {

using LoadFailureTest = EnvironmentTest;

plat::Point middleOf(const plat::DisplayObject& obj) {
    const plat::Bounds b = obj.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// One notice however often it is shown, centred where asked, the button hiding it before
// the retry runs: a retry that fails at once shows a fresh notice, and that one works too.
TEST_F(LoadFailureTest, OneNoticeCentredWhoseButtonHidesItAndAsksAgain) {
    plat::Group* view = core.display.stage().newGroup();
    int retries = 0;
    bool failAgain = true;
    LoadFailure* failure = nullptr;
    LoadFailure notice(env, *view, {160, 300}, env.theme.palette.white, [&] {
        ++retries;
        EXPECT_FALSE(failure->isShown()) << "hidden before the retry runs";
        if (failAgain) failure->show();
    });
    failure = &notice;
    EXPECT_FALSE(notice.isShown());
    notice.show();
    notice.show();
    ASSERT_TRUE(notice.isShown());
    EXPECT_EQ(view->children().size(), 1u);
    EXPECT_EQ(notice.message()->text(), LoadFailure::kMessage);
    const plat::Point centre = middleOf(*notice.notice());
    EXPECT_NEAR(centre.x, 160, 1);
    EXPECT_NEAR(centre.y, 300, 1);
    EXPECT_LT(middleOf(*notice.message()).y, middleOf(*notice.retryButton()).y)
        << "the line over the button";

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        failAgain = round == 1;
        const plat::Point button = middleOf(*notice.retryButton());
        tap(button.x, button.y);
        advance(20);
        EXPECT_EQ(retries, round);
        EXPECT_EQ(notice.isShown(), failAgain);
    }
    advance(20);
    EXPECT_EQ(view->children().size(), 0u) << "nothing left behind";
}

}  // namespace
}  // namespace vq::test

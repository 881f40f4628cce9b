/*
 * Drives the demo through the test harness: it taps buttons by their text, moves time forward by
 * hand, then looks at scene names, visible objects and bounds. Transitions progress only as the
 * tests advance time, so each tap is followed by an advance long enough to reach the state being
 * checked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/display/display.h"
#include "platform/scene/scene-manager.h"
#include "tests/harness/harness.h"
#include "tests/shell/demo/demo.h"

namespace vq::demo {
namespace {

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        start(h.platform());
        h.advance(20);
    }
    std::string scene(const char* which) { return h.scenes().getSceneName(which); }
    plat::test::Harness h;
};

TEST_F(DemoTest, ButtonsSlideBetweenScenesAndOpenTheOverlay) {
    EXPECT_EQ(scene("current"), kHome);
    ASSERT_TRUE(h.tapText("ABRIR"));
    // The slide is sampled at 200 and again at 450, when it must be over.
    h.advance(200);  // halfway through the slide both scenes are on screen
    EXPECT_TRUE(h.isOnScreen(*h.findByText("Velimar Quostra")));
    EXPECT_TRUE(h.isOnScreen(*h.findByText("Segunda tela")));
    h.advance(250);
    EXPECT_EQ(scene("current"), kSecond);
    EXPECT_EQ(h.findByText("Velimar Quostra"), nullptr);  // the old view is hidden

    ASSERT_TRUE(h.tapText("SOBRE"));
    h.advance(350);
    EXPECT_EQ(scene("overlay"), kAbout);
    // The overlay is modal: the buttons beneath do not react.
    const plat::Bounds back = h.findByText("VOLTAR")->contentBounds();
    // Taps the centre of the covered button by coordinates. The advance of 450 is as long as a
    // full slide takes elsewhere in this test, so a tap that got through would show as a change of
    // scene.
    h.tap((back.xMin + back.xMax) / 2, (back.yMin + back.yMax) / 2);
    h.advance(450);
    EXPECT_EQ(scene("current"), kSecond);

    ASSERT_TRUE(h.tapText("FECHAR"));
    h.advance(350);
    EXPECT_EQ(scene("overlay"), "");
    ASSERT_TRUE(h.tapText("VOLTAR"));
    h.advance(450);
    EXPECT_EQ(scene("current"), kHome);
    EXPECT_EQ(scene("previous"), kSecond);
}

TEST_F(DemoTest, TheBallSwingsBackAndForth) {
    const auto ballX = [&] {
        const auto dump = h.dumpTree();
        // stage > scenes > home view > ball
        for (const auto& view : dump["root"]["children"][0]["children"])
            for (const auto& obj : view["children"])
                if (obj.value("name", "") == "ball") return obj["bounds"]["x"].get<double>() + 14;
        // Reached when no ball is in the tree; real positions are the left edge plus 14.
        return -1.0;
    };
    const double start = ballX();
    // One swing takes 1200 and covers about 200 to the right, the next brings the ball back to
    // where it was first measured.
    h.advance(1200);
    const double far = ballX();
    EXPECT_NEAR(far - start, 200, 4);
    h.advance(1200);
    EXPECT_NEAR(ballX(), start, 4);
}

TEST_F(DemoTest, ScreenshotsOfEveryStep) {
    // Kept in the build folder for people to look at.
    const std::filesystem::path dir = std::filesystem::path(VQ_BUILD_DIR) / "screens" / "demo";
    std::filesystem::create_directories(dir);
    // Only the success of taking the picture is checked; its pixels are not compared with
    // anything.
    EXPECT_TRUE(h.screenshot(dir / "home.png"));
    h.tapText("ABRIR");
    h.advance(200);
    EXPECT_TRUE(h.screenshot(dir / "sliding.png"));
    h.advance(300);
    h.tapText("SOBRE");
    h.advance(400);
    EXPECT_TRUE(h.screenshot(dir / "overlay.png"));
}

}  // namespace
}  // namespace vq::demo

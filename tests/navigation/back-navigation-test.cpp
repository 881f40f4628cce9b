/*
 * Runs a KtBack on a test core whose clock the tests advance, and checks what its history holds
 * and which scene comes back. The fixture's go changes scene and lets the transition finish; the
 * Screen that comes up calls addBack, which records the scene just left. pressBack or an injected
 * key then takes the way back, and history() gives the remaining entries as pairs of scene name
 * and stored return effect.
 */
#include "navigation/back-navigation.h"

#include <gtest/gtest.h>

#include "tests/platform/display/core-fixture.h"

namespace vq {
namespace {

// A screen that registers with the history when shown; some call addBack twice.
class Screen : public plat::Scene {
public:
    // Binds to the fixture's pointer variable, not to the KtBack it points at, so a screen uses
    // whatever backPtr holds when it is shown.
    Screen(KtBack*& back, bool addsBack, bool twice)
        : back_(back), addsBack_(addsBack), twice_(twice) {}
    void show(const plat::SceneEvent& e) override {
        if (!addsBack_) return;
        // With twice_ set, addBack runs in each phase that show is called for; otherwise only once
        // the screen is fully shown.
        if (e.phase == plat::ScenePhase::Did || twice_) back_->addBack();
    }

private:
    KtBack*& back_;
    bool addsBack_, twice_;
};

class KtBackTest : public ::testing::Test {
protected:
    // The flag has to arrive here because KtBack takes it at construction; a test that needs the
    // simulator derives a fixture that passes true.
    explicit KtBackTest(bool simulator = false) : back(core.scenes, core.touch, simulator) {
        backPtr = &back;
        auto add = [&](const std::string& name, bool addsBack, bool twice = false) {
            core.scenes.registerScene(name, [this, addsBack, twice] {
                return std::make_unique<Screen>(backPtr, addsBack, twice);
            });
        };
        add("scene-first", false);
        add("scene-news", true);
        add("scene-news-details", true, true);
    }

    // Advances 20 ms beyond the transition, so 400 ms of slide runs the clock for 420, and the new
    // screen has registered before the caller looks at the history.
    void go(const std::string& name, std::string effect = "", double time = 0) {
        plat::GotoOptions o;
        o.effect = std::move(effect);
        o.time = time;
        core.scenes.gotoScene(name, o);
        core.runtime.advance(time + 20);
    }
    // The oldest entry comes first, so the last pair is the scene the next back returns to.
    std::vector<std::pair<std::string, std::string>> history() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& [i, e] : back.history().getData())
            out.emplace_back(e.name, e.options.effect);
        return out;
    }
    bool key(const char* name, plat::KeyPhase phase) { return core.touch.injectKey(name, phase); }
    // Reports only what the Up phase returned, since Down is left unhandled even when there is a
    // way back. The 500 ms outlast the longest transition these tests store, 400 ms.
    bool pressBack() {
        key("back", plat::KeyPhase::Down);
        const bool handled = key("back", plat::KeyPhase::Up);
        core.runtime.advance(500);
        return handled;
    }

    // Must stay declared before back, which is built from its scenes and touch: members are built
    // in this order and destroyed in reverse.
    plat::testing::Core core;
    KtBack back;
    KtBack* backPtr = nullptr;
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST_F(KtBackTest, NewsDetailsBackBackBack) {
    go("scene-first");
    go("scene-news");
    go("scene-news-details", "slideLeft", 400);
    // An entry pairs the scene that was left with the inverse of the effect that left it:
    // slideLeft into the details is stored as slideRight under scene-news, and its 400 ms are kept
    // as they are. The go to scene-news had no effect, so scene-first keeps an empty one.
    EXPECT_EQ(history(), (Pairs{{"scene-first", ""}, {"scene-news", "slideRight"}}));
    EXPECT_DOUBLE_EQ(back.history().getLastItem()->options.time, 400);

    EXPECT_TRUE(pressBack());
    EXPECT_EQ(core.scenes.currentName(), "scene-news");
    EXPECT_EQ(back.lastGoToSceneArgs.sceneName, "scene-news");
    EXPECT_EQ(back.lastGoToSceneArgs.options->effect, "slideRight");
    EXPECT_TRUE(back.lastGoToSceneIsBack);
    EXPECT_EQ(history(), (Pairs{{"scene-first", ""}}));  // the return pushed nothing

    EXPECT_TRUE(pressBack());
    EXPECT_EQ(core.scenes.currentName(), "scene-first");
    EXPECT_TRUE(history().empty());

    // The home screen never registers, so the key is left to the platform.
    EXPECT_FALSE(pressBack());
    EXPECT_EQ(core.scenes.currentName(), "scene-first");
}

TEST_F(KtBackTest, InverseEffects) {
    // The zoom names swap their direction and keep any Fade or Rotate ending. The from names turn
    // into a slide towards the side they came from, so fromRight gives slideRight. Fades and the
    // empty name are their own inverse.
    const std::pair<const char*, const char*> cases[] = {
        {"zoomOutIn", "zoomInOut"},
        {"zoomInOutFade", "zoomOutInFade"},
        {"zoomOutInRotate", "zoomInOutRotate"},
        {"zoomInOutFadeRotate", "zoomOutInFadeRotate"},
        {"fromRight", "slideRight"},
        {"fromLeft", "slideLeft"},
        {"fromTop", "slideUp"},
        {"fromBottom", "slideDown"},
        {"slideUp", "slideDown"},
        {"slideDown", "slideUp"},
        {"fade", "fade"},
        {"crossFade", "crossFade"},
        {"", ""}};
    for (auto [from, to] : cases) EXPECT_EQ(inverseEffect(from), to) << from;
}

// The details screen already calls addBack from show, and the call by hand comes on top; still
// only one entry may stand. scene-news adds none of its own, as no scene came before it.
TEST_F(KtBackTest, TwoAddBacksWhileShownPushOnce) {
    go("scene-news");
    go("scene-news-details", "fromRight", 300);
    back.addBack();
    EXPECT_EQ(history(), (Pairs{{"scene-news", "slideRight"}}));
}

TEST_F(KtBackTest, ExternalBackFunctionReplacesTheWayBack) {
    go("scene-first");
    go("scene-news", "slideLeft", 400);
    int closed = 0;
    // While a function is set, the key runs it and neither the scene nor the single history entry
    // changes. It has to cancel itself, or the second press would land here again instead of going
    // back.
    back.setBackFunction([&] {
        ++closed;
        back.cancelBackFunction();  // as the menu does when it closes
    });
    EXPECT_TRUE(pressBack());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(core.scenes.currentName(), "scene-news");
    EXPECT_EQ(history().size(), 1u);

    EXPECT_TRUE(pressBack());  // the function is gone: the history is used again
    EXPECT_EQ(core.scenes.currentName(), "scene-first");
    EXPECT_EQ(closed, 1);
}

// scene-first is waiting in the history, so a key wrongly taken would change the scene. The false
// results mean the event was not handled.
TEST_F(KtBackTest, OnlyTheBackKeysUpPhaseIsHandled) {
    go("scene-first");
    go("scene-news");
    EXPECT_FALSE(key("back", plat::KeyPhase::Down));
    EXPECT_FALSE(key("b", plat::KeyPhase::Up));  // not in the simulator
    EXPECT_FALSE(key("a", plat::KeyPhase::Up));
    EXPECT_EQ(core.scenes.currentName(), "scene-news");
}

// goToBackScene returns true even with nowhere to go, both before the first scene and after
// clearData, so its result does not tell whether a scene changed; the current name does.
TEST_F(KtBackTest, EmptyHistoryAndClearDataAreHarmless) {
    EXPECT_TRUE(back.goToBackScene());
    go("scene-first");
    go("scene-news");
    back.clearData();
    EXPECT_TRUE(back.goToBackScene());
    EXPECT_EQ(core.scenes.currentName(), "scene-news");
}

class KtBackSimulatorTest : public KtBackTest {
protected:
    KtBackSimulatorTest() : KtBackTest(true) {}
};

TEST_F(KtBackSimulatorTest, TheBKeyGoesBack) {
    go("scene-first");
    go("scene-news");
    EXPECT_TRUE(key("b", plat::KeyPhase::Up));
    // The stored transition time is 0 here, so 100 ms are enough for the return.
    core.runtime.advance(100);
    EXPECT_EQ(core.scenes.currentName(), "scene-first");
}

// The button starts hidden on an empty history and appears once scene-news registers.
// addBack(false) hides it while the way back remains, which the later goToBackScene still uses.
// That return empties the history, and the button is hidden without the clock having to advance.
TEST_F(KtBackTest, BackButtonShowsOnlyWithHistory) {
    back.setBackButton(core.display,
                       {{"images/icon_arrow@3x.png", 14.8, 11}, 10, 10, std::nullopt, 180});
    ASSERT_NE(back.backButton(), nullptr);
    EXPECT_FALSE(back.backButton()->isVisible());
    EXPECT_DOUBLE_EQ(back.backButton()->rotation(), 180);
    go("scene-first");
    go("scene-news");
    EXPECT_TRUE(back.backButton()->isVisible());
    back.addBack(false);
    EXPECT_FALSE(back.backButton()->isVisible());
    back.showBackButton();
    EXPECT_TRUE(back.goToBackScene());
    EXPECT_FALSE(back.backButton()->isVisible());
}

// The button's edges sit at left and top whatever its rotation; y, when given, is its centre.
TEST_F(KtBackTest, BackButtonPlacement) {
    // The image is 14.8 by 11, so left 10 and top 10 give right 24.8 and bottom 21, also when
    // turned by 180. With y at 100 the top value is ignored, and half the height on either side
    // gives 94.5 to 105.5.
    struct {
        double left, top;
        std::optional<double> y;
        double rotation;
        plat::Bounds expected;
    } cases[] = {{10, 10, std::nullopt, 180, {10, 10, 24.8, 21}},
                 {4, 30, std::nullopt, 0, {4, 30, 18.8, 41}},
                 {10, 10, 100, 180, {10, 94.5, 24.8, 105.5}}};
    for (const auto& c : cases) {
        // Each turn sets the button again on the same KtBack, so the bounds also show that
        // backButton() returns the latest one.
        back.setBackButton(
            core.display, {{"images/icon_arrow@3x.png", 14.8, 11}, c.left, c.top, c.y, c.rotation});
        ASSERT_NE(back.backButton(), nullptr);
        const plat::Bounds b = back.backButton()->contentBounds();
        EXPECT_NEAR(b.xMin, c.expected.xMin, 1e-9) << c.rotation;
        EXPECT_NEAR(b.yMin, c.expected.yMin, 1e-9) << c.rotation;
        EXPECT_NEAR(b.xMax, c.expected.xMax, 1e-9) << c.rotation;
        EXPECT_NEAR(b.yMax, c.expected.yMax, 1e-9) << c.rotation;
    }
}

// The inner braces destroy the module before the go-to. Anything it left installed in the scene
// manager would then be called on a dead object.
TEST(KtBackLifetime, RemovingTheModuleRestoresTheOwnGoTo) {
    plat::testing::Core core;
    core.scenes.registerScene("a", [] { return std::make_unique<plat::Scene>(); });
    { KtBack back(core.scenes, core.touch, false); }
    core.scenes.gotoScene("a", {});
    core.runtime.advance(600);
    EXPECT_EQ(core.scenes.currentName(), "a");
}

}  // namespace
}  // namespace vq

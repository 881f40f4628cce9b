/*
 * Checks scene changes by driving a core's clock by hand and reading what the scenes and their
 * views did. The fixture registers four names whose factories build probes, and those probes
 * append their calls to one shared log. A test starts a change, advances the runtime by an exact
 * number of milliseconds, and then compares the log, the scene names or the place, scale and alpha
 * of the views. Clearing the log between steps keeps each comparison to the calls of the last
 * change. Tests that repeat a change under several conditions build a new core for each, so no
 * view or running effect carries over.
 */
#include "platform/scene/scene-manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene-effect.h"
#include "tests/platform/display/core-fixture.h"

namespace plat {
namespace {

using Log = std::vector<std::string>;

// A scene that writes "<name>:<phase>" for every call, with the "n" parameter if any.
class Probe : public Scene {
public:
    // The log is kept by reference, so a test can clear and read it while the scenes stay alive.
    explicit Probe(Log& log) : log_(log) {}
    void create(const SceneEvent& e) override { note("create", e); }
    void show(const SceneEvent& e) override { note(std::string("show.") + toString(e.phase), e); }
    void hide(const SceneEvent& e) override { note(std::string("hide.") + toString(e.phase), e); }
    void destroy(const SceneEvent& e) override { note("destroy", e); }

private:
    // Uses the scene's name as it stands at the call, so the name must be set before create runs.
    // Going to "b" with n = 7 gives "b:create(7)".
    void note(const std::string& what, const SceneEvent& e) {
        std::string line = sceneName + ":" + what;
        // Tests the pointer and not the number, so an "n" of 0 that was set would still be
        // printed. Without an int "n" the line has no brackets.
        if (const int* n = e.params.get<int>("n")) line += "(" + std::to_string(*n) + ")";
        log_.push_back(line);
    }
    Log& log_;
};

struct SceneManagerTest : ::testing::Test {
    testing::Core core;
    Log log;
    SceneManager& scenes = core.scenes;

    void SetUp() override {
        for (const char* name : {"a", "b", "c", "pop"}) {
            // Builds a new probe at each call, which lets a scene that was removed be created a
            // second time under its name.
            scenes.registerScene(name, [this] { return std::make_unique<Probe>(log); });
        }
    }
    // With n at 0 the parameter is left out altogether, so slide() logs plain lines such as
    // "b:create" and slide(7) logs "b:create(7)".
    GotoOptions slide(int n = 0) {
        GotoOptions o{.effect = "slideLeft", .time = 400};
        if (n) o.params.set("n", n);
        return o;
    }
};

TEST_F(SceneManagerTest, GoToRunsThePhasesInOrderAroundTheEffect) {
    scenes.gotoScene("a", {});
    log.clear();
    scenes.gotoScene("b", slide(7));
    // These three calls run inside gotoScene, before any time passes. The parameters go to the
    // scene that leaves as well as to the one that comes, hence the 7 on a's line.
    EXPECT_EQ(log, (Log{"a:hide.will(7)", "b:create(7)", "b:show.will(7)"}));
    // The names change as the effect starts and not when it ends, so "current" already means the
    // scene still sliding in.
    EXPECT_EQ(scenes.getSceneName("current"), "b");
    EXPECT_EQ(scenes.getSceneName("previous"), "a");
    EXPECT_TRUE(scenes.isTransitioning());
    // 399 ms and then 1 ms close in on the 400 ms end: one millisecond early, neither "did" phase
    // may have run.
    core.runtime.advance(399);
    EXPECT_EQ(log.size(), 3u);
    core.runtime.advance(1);
    EXPECT_EQ(log, (Log{"a:hide.will(7)", "b:create(7)", "b:show.will(7)", "a:hide.did(7)",
                        "b:show.did(7)"}));
    // The old scene is hidden but still held, which is what makes the return below work without a
    // create.
    EXPECT_FALSE(scenes.getScene("a")->view->isVisible());
    EXPECT_EQ(scenes.getScene("b")->view->x(), 0);

    // Back to a kept scene: no second create.
    log.clear();
    scenes.gotoScene("a", {});
    // Without an effect all four phases run within the call, in the same order as around an
    // effect, and no advance is needed.
    EXPECT_EQ(log, (Log{"b:hide.will", "a:show.will", "b:hide.did", "a:show.did"}));
}

// Both calls ask for a slide, so an effect started by mistake would show up as a transition even
// if no phase were logged.
TEST_F(SceneManagerTest, CurrentOrUnknownSceneDoesNothing) {
    scenes.gotoScene("a", {});
    log.clear();
    scenes.gotoScene("a", slide());
    scenes.gotoScene("nowhere", slide());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scenes.currentName(), "a");
    EXPECT_FALSE(scenes.isTransitioning());
}

TEST_F(SceneManagerTest, GotoListenersHearEveryGoToBeforeItIsCarriedOut) {
    std::vector<std::string> seen;
    // The listener reads currentName() while it is being called. That gives the scene being left,
    // and so proves that it runs before the change.
    const auto id = scenes.addGotoListener([&](const std::string& name, const GotoOptions& o) {
        seen.push_back(name + (o.isBack ? " back" : "") + " from " + scenes.currentName());
    });
    scenes.gotoScene("a", {});
    scenes.gotoScene("b", {.isBack = true});
    scenes.gotoScene("b", {});  // ignored, still heard
    scenes.removeGotoListener(id);
    scenes.gotoScene("a", {});
    // The first name after "from" is empty because no scene was shown yet. The last change to "a"
    // is missing, since the listener had been removed by then.
    EXPECT_EQ(seen, (std::vector<std::string>{"a from ", "b back from a", "b from b"}));
    EXPECT_EQ(scenes.currentName(), "a");
}

// How much of a scene's view the screen shows.
enum class Seen { Nothing, AtRest, Moving };

// Visibility and alpha come first, because a hidden view counts as Nothing wherever it lies.
Seen seen(const Group& v) {
    if (!v.isVisible() || v.alpha() <= 0) return Seen::Nothing;
    // The comparisons are exact, so an effect has to leave precisely 0 and 1 behind. A view that
    // stops at x = 0.001 still counts as Moving.
    const bool rest =
        v.x() == 0 && v.y() == 0 && v.xScale() == 1 && v.rotation() == 0 && v.alpha() == 1;
    return rest ? Seen::AtRest : Seen::Moving;
}

// Whatever the effect, halfway the user sees the change under way (neither the old screen
// alone nor the new one already in place), and at its end the new screen alone, at rest.
TEST_F(SceneManagerTest, EveryEffectShowsTheChangeUnderWayAndEndsOnTheNewScreenAtRest) {
    scenes.gotoScene("a", {});
    for (std::string_view name : knownEffects()) {
        const std::string effect(name);
        SCOPED_TRACE(effect);
        // Switches between the two scenes, so each effect starts from the views the one before it
        // left. Anything not reset would spoil the next round.
        const std::string target = scenes.currentName() == "a" ? "b" : "a";
        scenes.gotoScene(target, {.effect = effect, .time = 300});
        core.runtime.advance(150);
        Group* in = scenes.getScene(target)->view;
        // gotoScene has already updated the names, so previousName() is the scene on its way out.
        Group* out = scenes.getScene(scenes.previousName())->view;
        EXPECT_TRUE(scenes.isTransitioning());
        // Nothing is allowed here as well as Moving, because an effect may finish with the old
        // view before it shows the new one.
        EXPECT_NE(seen(*in), Seen::AtRest) << "the new screen is already in place";
        // An old view at rest is fine as long as the new one can be seen moving, as when it slides
        // in over the old.
        EXPECT_FALSE(seen(*out) == Seen::AtRest && seen(*in) == Seen::Nothing)
            << "nothing has changed yet";
        core.runtime.advance(150);
        EXPECT_FALSE(scenes.isTransitioning());
        EXPECT_EQ(seen(*in), Seen::AtRest);
        EXPECT_EQ(seen(*out), Seen::Nothing);
        // A hidden view would be reported as Nothing, so it is shown for a moment to read its
        // position, scale and alpha, then hidden again for the next effect.
        out->setVisible(true);
        EXPECT_EQ(seen(*out), Seen::AtRest) << "the old view is left at rest for a return";
        out->setVisible(false);
    }
}

// A name the platform does not know changes the screen at once.
TEST_F(SceneManagerTest, AnUnknownEffectCutsToTheNewScreen) {
    scenes.gotoScene("a", {});
    scenes.gotoScene("b", {.effect = "noSuchEffect", .time = 300});
    // Advancing by 0 lets no time pass, so an effect of 300 ms would still be running at the next
    // check.
    core.runtime.advance(0);
    EXPECT_FALSE(scenes.isTransitioning());
    EXPECT_EQ(seen(*scenes.getScene("b")->view), Seen::AtRest);
    EXPECT_EQ(seen(*scenes.getScene("a")->view), Seen::Nothing);
}

TEST_F(SceneManagerTest, EffectsPlaceTheViewsMidway) {
    struct Case {
        const char* effect;
        // The expected values at half time. In slideLeft the old view has gone half of 320 to the
        // left, to -160, and the new one still has 160 to go. In fromRight the old view stays at
        // 0.
        double outX, inX, outAlpha, inAlpha, outScale;
    };
    // At 150 of 300 ms on a 320-wide screen.
    const Case cases[] = {
        {"slideLeft", -160, 160, 1, 1, 1},
        {"slideRight", 160, -160, 1, 1, 1},
        {"fromRight", 0, 160, 1, 1, 1},
        {"crossFade", 0, 0, 0.5, 0.5, 1},
    };
    for (const Case& c : cases) {
        // A new core for each case starts both views untouched, so a wrong value belongs to this
        // effect alone.
        testing::Core core2;
        Log l;
        for (const char* n : {"a", "b"})
            core2.scenes.registerScene(n, [&l] { return std::make_unique<Probe>(l); });
        core2.scenes.gotoScene("a", {});
        core2.scenes.gotoScene("b", {.effect = c.effect, .time = 300});
        core2.runtime.advance(150);
        Group* out = core2.scenes.getScene("a")->view;
        Group* in = core2.scenes.getScene("b")->view;
        EXPECT_NEAR(out->x(), c.outX, 1e-6) << c.effect;
        EXPECT_NEAR(in->x(), c.inX, 1e-6) << c.effect;
        EXPECT_NEAR(out->alpha(), c.outAlpha, 1e-6) << c.effect;
        EXPECT_NEAR(in->alpha(), c.inAlpha, 1e-6) << c.effect;
        EXPECT_NEAR(out->xScale(), c.outScale, 1e-6) << c.effect;
    }
    // Zooms shrink about the screen's centre, which stays put.
    testing::Core core3;
    Log l;
    for (const char* n : {"a", "b"})
        core3.scenes.registerScene(n, [&l] { return std::make_unique<Probe>(l); });
    core3.scenes.gotoScene("a", {});
    core3.scenes.gotoScene("b", {.effect = "zoomOutIn", .time = 400});
    // 100 of 400 ms is the middle of the old view's half, so it is expected at half its size while
    // the new view has yet to appear.
    core3.runtime.advance(100);
    Group* out = core3.scenes.getScene("a")->view;
    EXPECT_NEAR(out->xScale(), 0.5, 1e-6);
    // Scaling by 0.5 about the origin alone would take the centre (160, 284) to (80, 142). The
    // effect must also shift the view by (80, 142) to hold the centre in place.
    const Point c = out->localTransform().apply(Point{160, 284});
    EXPECT_NEAR(c.x, 160, 1e-6);
    EXPECT_NEAR(c.y, 284, 1e-6);
    EXPECT_FALSE(core3.scenes.getScene("b")->view->isVisible());  // its half has not begun
}

TEST_F(SceneManagerTest, AnEffectEndsAtItsOwnTimeWhereverItStartsOnTheFrameGrid) {
    // Starts on a frame, between frames, and a little after one (its end then falls just
    // after a frame, which must not hold the end up).
    for (double start : {0.0, 5.0, 12.0, 16.0}) {
        SCOPED_TRACE(start);
        testing::Core c;
        // The probes write to the fixture's log only because they need one. This test doesn't read
        // it.
        for (const char* name : {"a", "b"})
            c.scenes.registerScene(name, [this] { return std::make_unique<Probe>(log); });
        c.scenes.gotoScene("a", {});
        c.runtime.advance(start);
        c.scenes.gotoScene("b", slide());
        Group* in = c.scenes.getScene("b")->view;
        double lastMove = start, lastX = in->x();
        // Keeps the time of the last frame that found the new view at another x while the effect
        // ran. The transition check leaves out the final jump to 0.
        c.runtime.addFrameListener([&](const FrameEvent& f) {
            if (c.scenes.isTransitioning() && in->x() != lastX) lastMove = f.time, lastX = in->x();
        });
        // 399.5 ms and then 0.5 ms test the end to half a millisecond, whatever the offset of the
        // start from the frames.
        c.runtime.advance(399.5);
        EXPECT_TRUE(c.scenes.isTransitioning());
        int touches = 0;
        // The rect is given in the view's own coordinates, so it covers the whole 320 by 568
        // screen once the view has come to x = 0.
        Rect* r = in->newRect(160, 284, 320, 568);
        r->onTouch = [&](const TouchEvent& e) {
            // Counts the start of a touch only, so one tap adds one, while every phase is still
            // taken.
            if (e.phase == TouchPhase::Began) ++touches;
            return true;
        };
        c.runtime.advance(0.5);
        EXPECT_FALSE(c.scenes.isTransitioning());
        EXPECT_EQ(in->x(), 0);
        c.tap(160, 284);
        EXPECT_EQ(touches, 1) << "the new scene takes touches from its last frame on";
        // No frame is drawn so close to the end that it could make the end late.
        EXPECT_LE(lastMove, start + 400 - Runtime::kFrameMs / 2);
        // With the bound above, this puts the last moving frame between half a frame and one and a
        // half frames before the end, so at most about one frame is left out.
        EXPECT_GT(lastMove, start + 400 - 1.5 * Runtime::kFrameMs);
    }
}

TEST_F(SceneManagerTest, TouchesAreBlockedDuringTheEffect) {
    scenes.gotoScene("a", {});
    int touches = 0;
    Rect* r = scenes.getScene("a")->view->newRect(160, 284, 320, 568);
    // Counts each phase, so the zero below means that no part of the tap got through.
    r->onTouch = [&](const TouchEvent&) { return ++touches, true; };
    scenes.gotoScene("b", {.effect = "fromRight", .time = 300});
    core.tap(10, 284);  // a's rect is still under the finger, but the effect runs
    core.runtime.advance(300);
    EXPECT_EQ(touches, 0);
}

TEST_F(SceneManagerTest, GoToDuringAnEffectFinishesItFirst) {
    scenes.gotoScene("a", {});
    scenes.gotoScene("b", slide());
    core.runtime.advance(100);
    log.clear();
    scenes.gotoScene("c", slide());
    // The first two lines are the cut-off effect being completed: a and b get their "did" phases
    // 100 ms in, before b is told to hide for c.
    EXPECT_EQ(log, (Log{"a:hide.did", "b:show.did", "b:hide.will", "c:create", "c:show.will"}));
    // The finished effect's end does not cut the next one short.
    core.runtime.advance(399);
    // The first effect would have ended 300 ms after the second call, well inside these 399 ms. An
    // end left waiting from it would have stopped the new effect by now.
    EXPECT_TRUE(scenes.isTransitioning());
    core.runtime.advance(1);
    EXPECT_EQ(scenes.currentName(), "c");
    EXPECT_EQ(scenes.previousName(), "b");
}

TEST_F(SceneManagerTest, OverlayShowsOverTheCurrentSceneAndIsRemovedWhenHidden) {
    scenes.gotoScene("a", {});
    log.clear();
    GotoOptions o{.effect = "slideUp", .time = 400, .isModal = true};
    o.params.set("n", 3);
    scenes.showOverlay("pop", o);
    EXPECT_EQ(scenes.getSceneName("overlay"), "pop");
    // An overlay leaves the current scene as it is: the name stays "a", and a gets no phase in the
    // log below.
    EXPECT_EQ(scenes.getSceneName("current"), "a");
    core.runtime.advance(400);
    EXPECT_EQ(log, (Log{"pop:create(3)", "pop:show.will(3)", "pop:show.did(3)"}));

    log.clear();
    scenes.hideOverlay("slideDown", 400);
    // Only "will" comes at once. "did" and "destroy" wait for the 400 ms to pass.
    EXPECT_EQ(log, (Log{"pop:hide.will"}));
    core.runtime.advance(400);
    EXPECT_EQ(log, (Log{"pop:hide.will", "pop:hide.did", "pop:destroy"}));
    EXPECT_EQ(scenes.getSceneName("overlay"), "");
    // Unlike a scene left through gotoScene, a hidden overlay is destroyed and not kept, so
    // showing it again needs a new create.
    EXPECT_EQ(scenes.getScene("pop"), nullptr);
    scenes.hideOverlay();  // none shown: harmless
}

TEST_F(SceneManagerTest, ModalOverlaySwallowsTouchesBelowButNotItsOwn) {
    struct Case {
        bool modal;
        int belowTouches;
    };
    // The same two touches are made over a modal and a plain overlay, and only the count below may
    // differ.
    for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
        testing::Core core2;
        Log l;
        for (const char* n : {"a", "pop"})
            core2.scenes.registerScene(n, [&l] { return std::make_unique<Probe>(l); });
        core2.scenes.gotoScene("a", {});
        int below = 0, own = 0;
        Rect* under = core2.scenes.getScene("a")->view->newRect(160, 284, 320, 568);
        under->onTouch = [&](const TouchEvent&) { return ++below, true; };
        core2.scenes.showOverlay("pop", {.isModal = c.modal});
        Rect* button = core2.scenes.getScene("pop")->view->newRect(160, 100, 100, 40);
        // Both branches return true, so the button takes the touch in each phase and nothing is
        // passed on to the rect below. Only Began is counted.
        button->onTouch = [&](const TouchEvent& e) {
            return e.phase == TouchPhase::Began ? (++own, true) : true;
        };
        // The button covers y 80 to 120, so a touch at y 400 misses it and meets whatever lies
        // underneath.
        core2.touch.inject(TouchPhase::Began, 160, 400);
        // The last argument, 1, makes this a second finger, as the first has not been lifted.
        core2.touch.inject(TouchPhase::Began, 160, 100, 1);
        EXPECT_EQ(below, c.belowTouches) << c.modal;
        EXPECT_EQ(own, 1) << c.modal;
    }
}

TEST_F(SceneManagerTest, GoToHidesAnOpenOverlayFirst) {
    scenes.gotoScene("a", {});
    scenes.showOverlay("pop", {});
    log.clear();
    scenes.gotoScene("b", {});
    // The overlay goes through its whole end, destroy included, before the scene under it hears
    // that it will hide.
    EXPECT_EQ(log, (Log{"pop:hide.will", "pop:hide.did", "pop:destroy", "a:hide.will", "b:create",
                        "b:show.will", "a:hide.did", "b:show.did"}));
    EXPECT_EQ(scenes.overlayName(), "");
}

TEST_F(SceneManagerTest, LoadAndRemoveScenes) {
    scenes.loadScene("b");
    EXPECT_EQ(log, (Log{"b:create"}));
    // Loading creates the scene but leaves its view hidden and sends no show phase.
    EXPECT_FALSE(scenes.getScene("b")->view->isVisible());
    scenes.gotoScene("a", {});
    scenes.gotoScene("b", {});
    // The count covers the load and the later change together: gotoScene must use the loaded scene
    // and not create another.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:create"), 1);

    log.clear();
    scenes.removeScene("b");  // current: refused
    EXPECT_NE(scenes.getScene("b"), nullptr);
    // A weak reference goes null once its object is gone, so it shows that removal frees the view
    // itself and not just the entry under the name.
    WeakRef<Group> view(scenes.getScene("a")->view);
    scenes.removeScene("a");
    EXPECT_EQ(log, (Log{"a:destroy"}));
    EXPECT_EQ(scenes.getScene("a"), nullptr);
    EXPECT_EQ(view.get(), nullptr);
    scenes.removeScene("a");  // gone already
    scenes.removeScene("nowhere");

    log.clear();
    scenes.gotoScene("a", {});  // built anew
    // Index 0 holds b's "hide.will", so the create of "a" comes second.
    EXPECT_EQ(log.at(1), "a:create");
}

TEST_F(SceneManagerTest, OverlayMayCloseItselfFromItsOwnButton) {
    scenes.gotoScene("a", {});
    scenes.showOverlay("pop", {});
    Rect* close = scenes.getScene("pop")->view->newRect(160, 100, 100, 40);
    // Hiding without an effect destroys the overlay, and the button with it, while the button's
    // own tap is still being handled. The tap handling has to survive that.
    close->onTap = [this](const TapEvent&) {
        scenes.hideOverlay();
        return true;
    };
    core.tap(160, 100);
    // The overlay is checked 20 ms later, so the test does not demand that it be gone by the time
    // the tap returns.
    core.runtime.advance(20);
    EXPECT_EQ(scenes.overlayName(), "");
}

TEST_F(SceneManagerTest, VariablesAndParamsKeepTypedValues) {
    scenes.setVariable("temp_topBar", WeakRef<DisplayObject>());
    scenes.variables().set("count", 3);
    scenes.setVariable("title", "Notícias");
    EXPECT_EQ(scenes.variables().value<std::string>("title"), "Notícias");
    // The variable holds an empty reference, yet it counts as present. A null result means that
    // the name was never set, not that its value is empty.
    EXPECT_NE(scenes.getVariable("temp_topBar"), nullptr);
    EXPECT_EQ(scenes.variables().value<int>("count"), 3);
    // get() wants the exact type: an int read as a string gives null and is not converted.
    EXPECT_EQ(scenes.variables().get<std::string>("count"), nullptr);  // other type
    // value() falls back to its second argument when the name is missing.
    EXPECT_EQ(scenes.variables().value<std::string>("missing", "x"), "x");
    EXPECT_EQ(scenes.getVariable("missing"), nullptr);
}

}  // namespace
}  // namespace plat

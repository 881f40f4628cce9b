/*
 * Runs short scripts against an app in a test harness and checks when steps act, which object a
 * tap reaches, what counts as visible and how failures are reported. A test builds a scene or
 * places objects on the stage, and run() then reads the JSON text, starts a runner and advances
 * the app's clock until the runner hands over its outcome. The outcome, the recorded taps and the
 * clock are then compared. The test of wall waits starts its runner itself, because it has to move
 * app time and real time apart.
 */
#include "platform/script/script-runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/display.h"
#include "platform/qt/script-session.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "platform/touch/touch.h"
#include "platform/transition/transitions.h"
#include "tests/harness/harness.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// A scene whose view a test builds.
class BuiltScene : public Scene {
public:
    explicit BuiltScene(std::function<void(Group&)> build) : build_(std::move(build)) {}
    // Fills the scene's view directly, so the view must exist before create is called.
    void create(const SceneEvent&) override { build_(*view); }

private:
    std::function<void(Group&)> build_;
};

struct ScriptRunnerTest : ::testing::Test {
    test::Harness h{"iphone"};
    // Nothing is written to this path. The runner gets it as the script's place, and screenshots
    // go beside it.
    fs::path file = h.folder() / "flow.json";
    // Declared after the harness, so it is destroyed before the platform it drives.
    std::unique_ptr<ScriptRunner> runner;
    // Stays empty until the runner reports, which is how run() knows that the script has ended.
    std::optional<ScriptOutcome> outcome;

    double now() { return h.runtime().now(); }

    void scene(const std::string& name, std::function<void(Group&)> build) {
        // The factory keeps its own copy of the build function, so it can still be called after
        // scene() has returned.
        h.scenes().registerScene(name, [build] { return std::make_unique<BuiltScene>(build); });
    }

    // A text that notes the time and place of every tap on it.
    Text* tappable(Group& parent, const std::string& s, double x, double y,
                   std::vector<Point>* taps, std::vector<double>* times = nullptr) {
        Text* t = parent.newText({.text = s, .x = x, .y = y, .fontSize = 16});
        // Either list may be null and is then skipped. The lists are written through pointers when
        // a tap comes, so they must still exist by then.
        t->onTap = [this, taps, times](const TapEvent& e) {
            if (taps) taps->push_back({e.x, e.y});
            if (times) times->push_back(now());
            return true;
        };
        return t;
    }

    // Runs the script on the harness's clock until it ends (or maxMs pass).
    void run(const std::string& text, double maxMs = 20000) {
        const ScriptRead read = readScript(text);
        // ASSERT returns from the function it stands in, which works only because run() returns
        // void.
        ASSERT_FALSE(read.error) << read.error->reason;
        // Without the reset, the outcome of an earlier run would end the wait below at once.
        outcome.reset();
        // Replaces the runner of an earlier run, while the app stays as that run left it. Tests
        // use this to run several scripts on one screen.
        runner = std::make_unique<ScriptRunner>(h.platform(), qt::scriptHostFor(h.backend()),
                                                read.steps, file);
        runner->start([this](const ScriptOutcome& o) { outcome = o; });
        // The limit is in app time, so a script that never ends fails the test and does not hang
        // it.
        ASSERT_TRUE(h.advanceUntil([this] { return outcome.has_value(); }, maxMs));
    }
};

// A flow's app time may run ahead of the wall clock; a wall wait holds it to real time, for
// what happens outside the app (a service coming back).
TEST_F(ScriptRunnerTest, AWallWaitEndsOnlyOnceTheWallClockHasPassedItToo) {
    const ScriptRead read = readScript(R"([{"wait": 40, "wall": true}])");
    ASSERT_FALSE(read.error);
    runner = std::make_unique<ScriptRunner>(h.platform(), qt::scriptHostFor(h.backend()),
                                            read.steps, file);
    runner->start([this](const ScriptOutcome& o) { outcome = o; });
    h.advance(1000);  // app time far past 40 ms, next to no wall time
    EXPECT_FALSE(outcome);
    // The runner says that it is held up by real time alone, and takes this back once the step is
    // over.
    EXPECT_TRUE(runner->waitsOnWallClock());
    // Really sleeps, since advancing the harness does not move the wall clock. 60 ms is more than
    // the 40 ms asked for.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    // The sleep alone does not move the runner. It needs the app's clock to run on a little before
    // it can see that the wait is over.
    h.advance(20);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->passed);
    EXPECT_FALSE(runner->waitsOnWallClock());
}

TEST_F(ScriptRunnerTest, TapWaitsOutARunningSceneTransition) {
    std::vector<Point> taps;
    std::vector<double> times;
    scene("a", [&](Group& v) { tappable(v, "Seguir", 160, 300, &taps, &times); });
    scene("b", [](Group&) {});
    // "b" comes first so that the change to "a" has a scene to fade from.
    h.scenes().gotoScene("b", {});
    h.scenes().gotoScene("a", {.effect = "crossFade", .time = 500});
    const double start = now();

    run(R"([{"tap": "Seguir"}])");
    ASSERT_TRUE(outcome->passed) << outcome->message;
    ASSERT_EQ(times.size(), 1u);
    // The text is there from the start of the fade, but touches are blocked while an effect runs,
    // so the tap must not come before start + 500.
    EXPECT_GE(times[0], start + 500);
    EXPECT_EQ(taps[0], (Point{160, 300}));
}

TEST_F(ScriptRunnerTest, TapLandsWhereASlidingTextComesToRest) {
    std::vector<Point> taps;
    scene("a", [&](Group& v) {
        Text* t = tappable(v, "Deslizante", -100, 300, &taps);
        // The text starts off the screen at -100 and takes 400 ms to reach 160.
        h.transitions().to(t, {.x = 160}, {.time = 400});
    });
    h.scenes().gotoScene("a", {});

    run(R"([{"tap": "Deslizante"}])");
    ASSERT_TRUE(outcome->passed) << outcome->message;
    ASSERT_EQ(taps.size(), 1u);
    // Only the place of rest is accepted. A tap aimed during the slide would have recorded a
    // smaller x.
    EXPECT_EQ(taps[0].x, 160);
}

TEST_F(ScriptRunnerTest, AWaitLetsTheAppRestAndEndsOnTime) {
    scene("a", [](Group& v) { v.newText({.text = "Parado", .x = 160, .y = 300, .fontSize = 16}); });
    h.scenes().gotoScene("a", {});
    // Lets whatever the scene change started settle, so that the frames counted below belong to
    // the wait.
    h.advance(500);
    const double start = now();
    const std::uint64_t frames = h.runtime().framesRun();
    run(R"([{"wait": 1000}])");
    ASSERT_TRUE(outcome->passed) << outcome->message;
    EXPECT_GE(now(), start + 1000);
    // At 60 frames a second the wait would cost about 60 frames.
    EXPECT_LT(now(), start + 1100);
    // The frames that start and end it, not 60 a second: the app sleeps as it would.
    EXPECT_LE(h.runtime().framesRun() - frames, 4u);
}

TEST_F(ScriptRunnerTest, WaitForFailsAfterItsTimeoutWithTheScreenshotWritten) {
    scene("a", [](Group& v) { v.newText({.text = "Olá", .x = 160, .y = 300}); });
    h.scenes().gotoScene("a", {});
    const fs::path shot = ScriptRunner::failureScreenshot(file);
    EXPECT_EQ(shot, h.folder() / "flow.json.failed.png");
    const double start = now();

    run(R"([{"expect": "Olá"}, {"waitFor": "Nada", "timeout": 300}, {"expect": "Olá"}])");
    EXPECT_FALSE(outcome->passed);
    // Steps count from 1. The third step would pass, but the script stops at the first failure.
    EXPECT_EQ(outcome->step, 2);
    // rfind with position 0 looks only at the start, so the message must begin with this text and
    // may go on after it.
    EXPECT_EQ(outcome->message.rfind("step 2 (waitFor \"Nada\"): waited 300 ms: no visible text "
                                     "\"Nada\"; the screen shows a: \"Olá\"",
                                     0),
              0u)
        << outcome->message;
    EXPECT_GE(now() - start, 300);
    // The timeout may run over by two frames at most, since the runner looks at the screen as the
    // app's clock moves.
    EXPECT_LE(now() - start, 300 + 2 * Runtime::kFrameMs);
    std::ifstream png(shot, std::ios::binary);
    // Zeroed first, so a missing or short file fails the comparison instead of reading stray
    // bytes.
    char magic[4] = {};
    png.read(magic, 4);
    // A PNG file has the letters PNG in its second to fourth bytes, so the first is skipped.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_TRUE(outcome->screenshotWritten);

    // A later run that passes takes the old failure's screenshot away; outputs go beside
    // the script, in folders made for them.
    run(R"([{"expect": "Olá"}, {"screenshot": "shots/ola.png"}])");
    EXPECT_TRUE(outcome->passed) << outcome->message;
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_TRUE(fs::exists(h.folder() / "shots" / "ola.png"));
}

TEST_F(ScriptRunnerTest, ExpectNotPassesForTextsUnderTheSideMenusVeil) {
    scene("a", [](Group& v) {
        v.newText({.text = "Abaixo", .x = 100, .y = 300});
        v.newText({.text = "Ao lado", .x = 308, .y = 300, .fontSize = 8});
    });
    h.scenes().gotoScene("a", {});
    // As the side menu is built: a panel that swallows touches and, beside it, an
    // invisible area that closes the menu.
    Group* menu = h.display().stage().newGroup();
    // Centred at 148 and 296 wide, the panel covers x 0 to 296, with "Abaixo" at 100 below it. The
    // strip beside it covers 296 to 320, with "Ao lado" at 308.
    Rect* panel = menu->newRect(148, 284, 296, 568);
    panel->onTouch = [](const TouchEvent&) { return true; };
    menu->newText({.text = "No menu", .x = 100, .y = 100});
    Rect* beside = menu->newRect(308, 284, 24, 568);
    beside->setFillColor(0, 0, 0, 0);
    // A fill with alpha 0 draws nothing, so the strip has to be made hit-testable to take touches.
    // The text below it can still be seen, yet counts as covered.
    beside->setHitTestable(true);
    beside->onTap = [](const TapEvent&) { return true; };

    run(R"([{"expectNot": "Abaixo"}, {"expectNot": "Ao lado"}, {"expect": "No menu"}])");
    EXPECT_TRUE(outcome->passed) << outcome->message;
    run(R"([{"expect": "Abaixo"}])");
    EXPECT_FALSE(outcome->passed);

    // Moves the panel, the strip and the menu's text out to the left together: the text goes from
    // x 100 to -220.
    menu->setX(-320);  // closed
    run(R"([{"expect": "Abaixo"}, {"expect": "Ao lado"}, {"expectNot": "No menu"}])");
    EXPECT_TRUE(outcome->passed) << outcome->message;
}

TEST_F(ScriptRunnerTest, TapPicksTheNthMatchAndAnOptionalTapMayFindNothing) {
    std::vector<Point> taps;
    scene("a", [&](Group& v) {
        // The lower text is created first on purpose. Index 2 must reach it at y 300, so matches
        // are counted down the screen and not in order of creation.
        tappable(v, "Item", 160, 300, &taps);
        tappable(v, "Item", 160, 100, &taps);
    });
    h.scenes().gotoScene("a", {});
    const double start = now();

    // Nothing shows "✕", so the optional tap gives up after its 200 ms and the script goes on to
    // the next step.
    run(R"([{"tap": "✕", "optional": true, "timeout": 200}, {"tap": "Item", "index": 2}])");
    ASSERT_TRUE(outcome->passed) << outcome->message;
    EXPECT_GE(now() - start, 200);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].y, 300);
}

// Controls without text, as the app builds them: a named group whose picture takes the
// touches. Play and pause lie on one spot, one of them hidden; a card button is repeated
// down a list; a named control may lie off the screen or under the menu's veil.
TEST_F(ScriptRunnerTest, TapNameTapsTheVisibleControlOfThatName) {
    std::vector<std::string> tapped;
    auto control = [&](Group& parent, const std::string& name, double x, double y,
                       const std::string& mark) {
        // The name is on the group and the tap handler on its picture, so the runner has to find
        // one and touch the other. The 30 by 30 picture is centred on the group's position.
        Group* g = parent.newGroup();
        g->name = name;
        g->setPosition(x, y);
        Rect* picture = g->newRect(0, 0, 30, 30);
        // Keeps a copy of the mark, because the handler is used long after control() has returned.
        picture->onTap = [&tapped, mark](const TapEvent&) {
            tapped.push_back(mark);
            return true;
        };
        return g;
    };
    scene("a", [&](Group& v) {
        control(v, "play", 160, 300, "play");
        control(v, "pause", 160, 300, "pause")->setVisible(false);
        control(v, "open", 160, 100, "open 1");
        control(v, "open", 160, 200, "open 2");
        control(v, "away", 160, 900, "away");
        control(v, "under", 100, 450, "under");
    });
    h.scenes().gotoScene("a", {});
    // Covers y 400 to 500 across the screen and is added after the scene, so it lies over "under"
    // at y 450.
    Rect* veil = h.display().stage().newRect(160, 450, 320, 100);
    veil->setFillColor(0, 0, 0, 0.5);
    veil->onTouch = [](const TouchEvent&) { return true; };

    // The cases run one after another on the same scene, which works because a tap only records
    // its mark and changes nothing.
    const struct {
        const char* script;
        bool passes;
        // The marks in the order of the taps: asking for index 2 and then for the default gives
        // "open 2" before "open 1".
        std::vector<std::string> taps;
        const char* message;  // a part of the failure's message
    } cases[] = {
        {R"([{"tapName": "play"}])", true, {"play"}, ""},
        {R"([{"tapName": "open", "index": 2}, {"tapName": "open"}])",
         true,
         {"open 2", "open 1"},
         ""},
        {R"([{"tapName": "pause", "timeout": 300}])",
         false,
         {},
         "step 1 (tapName \"pause\"): waited 300 ms: the object named \"pause\" to show (1 hidden"},
        {R"([{"tapName": "stop", "timeout": 300}])",
         false,
         {},
         "waited 300 ms: no object named \"stop\"; the screen shows a"},
        {R"([{"tapName": "open", "index": 3, "timeout": 300}])",
         false,
         {},
         "2 visible objects named \"open\", not 3"},
        {R"([{"tapName": "away", "timeout": 300}])", false, {}, "(1 hidden, covered or off"},
        {R"([{"tapName": "under", "timeout": 300}])", false, {}, "(1 hidden, covered or off"},
        {R"([{"tapName": "stop", "optional": true, "timeout": 100}, {"tapName": "play"}])",
         true,
         {"play"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        tapped.clear();
        run(c.script);
        EXPECT_EQ(outcome->passed, c.passes) << outcome->message;
        EXPECT_EQ(tapped, c.taps);
        // The empty text is found in any message, so this check has no effect on the cases that
        // pass.
        EXPECT_NE(outcome->message.find(c.message), std::string::npos) << outcome->message;
    }
}

TEST_F(ScriptRunnerTest, ABackKeyNobodyTakesClosesTheApp) {
    // A back key that nothing takes is a proper way to end a script, as long as no step follows
    // it.
    run(R"([{"key": "back"}])");
    EXPECT_TRUE(outcome->passed) << outcome->message;
    // The same key now has a step after it, which can't run once the app has closed, so the script
    // fails and names the key as the cause.
    run(R"([{"key": "back"}, {"wait": 10}])");
    EXPECT_FALSE(outcome->passed);
    EXPECT_NE(outcome->message.find("nothing took the back key"), std::string::npos);

    int backs = 0;
    // Returning true takes the key, so the app stays open and the wait after both presses can run.
    h.touch().addKeyListener([&](const KeyEvent& e) {
        // A press comes in more than one phase, and only Up is counted, so each press adds one.
        backs += e.keyName == "back" && e.phase == KeyPhase::Up;
        return true;
    });
    run(R"([{"key": "back"}, {"key": "back"}, {"wait": 10}])");
    EXPECT_TRUE(outcome->passed) << outcome->message;
    EXPECT_EQ(backs, 2);
}

}  // namespace
}  // namespace plat

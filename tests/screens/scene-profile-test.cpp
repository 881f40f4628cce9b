/*
 * Checks the profile screen through a booted AppFixture, reading the texts, bounds and alpha that
 * end up on the display instead of calling layout code alone. The screen draws on two shared
 * sources in the app context, the profile and the Twitter account, which arrive separately, so a
 * test either waits for them or holds them back with a server fault before boot. Tests that change
 * those sources open the screen afresh afterwards; the late-arrival tests keep one screen and
 * watch it fill in or turn to its failure notice. Clicks, shares and opened links are read from
 * the event log and the native record.
 */
#include "screens/scene-profile.h"

#include <gtest/gtest.h>

#include "content/profile.h"
#include "context/app-config.h"
#include "integrations/twitter-account.h"
#include "platform/display/image.h"
#include "platform/display/text.h"
#include "platform/native/native.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "shell/start-up.h"
#include "tests/screens/app-fixture.h"
#include "toolkit/load-failure.h"
#include "toolkit/text-format.h"

namespace vq::test {
namespace {

// Builds the profile screen afresh on the profile as it now stands and shows it.
SceneProfile& openProfile(AppFixture& app) {
    // The detour over scene-first takes the profile screen off display before it is removed, so
    // that the second gotoScene builds a new one. The 600 ms let the change of scene finish. Each
    // call replaces the screen, so a reference or widget pointer kept from an earlier call must
    // not be used after it.
    auto& scenes = app.harness().scenes();
    scenes.gotoScene("scene-first", {});
    app.run(50);
    scenes.removeScene("scene-profile");
    scenes.gotoScene("scene-profile", {});
    app.run(600);
    return *static_cast<SceneProfile*>(scenes.getScene("scene-profile"));
}

// Compares whole event strings, so an event with further fields after the expected ones is not
// counted.
int count(const std::vector<std::string>& events, const std::string& event) {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

// Each case puts its own awards into the shared profile and rebuilds the screen. The total's font
// size follows its number of digits and the column width the largest single count: {3, 12, 0} adds
// up to 15, two digits, hence 68, while its largest count, 12, gives a column of 25.
TEST(ProfileScreen, AwardsShowTheTotalAtItsSizeAndOneRowPerPresentCount) {
    struct Case {
        // In the order gold, platinum, double platinum: {2, 0, 5} expects the gold and the double
        // rows but no platinum one.
        Awards awards;
        const char* total;
        double size;
        // The rows must stand here from top to bottom, since the loop below checks their positions
        // in this order.
        std::vector<const char*> rows, absent;
        double column;
        const char* platinumCount;  // drawn centred in the count column; "" when no row
    } cases[] = {
        {{3, 12, 0},
         "15",
         68,
         {"Discos de Ouro", "Discos de Platina"},
         {"Discos de Platina Duplo"},
         25,
         "12"},
        {{40, 50, 10},
         "100",
         42,
         {"Discos de Ouro", "Discos de Platina", "Discos de Platina Duplo"},
         {},
         35,
         "50"},
        {{2, 0, 5},
         "7",
         72,
         {"Discos de Ouro", "Discos de Platina Duplo"},
         {"Discos de Platina"},
         15,
         ""},
        {{},
         "0",
         72,
         {},
         {"Discos de Ouro", "Discos de Platina", "Discos de Platina Duplo"},
         15,
         ""},
    };
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    // The profile has to be there before the cases overwrite its awards, or its answer could still
    // come in between and replace them.
    ASSERT_TRUE(app.runUntil([&] { return app.ctx().PROFILE->description.has_value(); }));
    auto& h = app.harness();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        app.ctx().PROFILE->awards = c.awards;
        openProfile(app);
        plat::Text* total = h.findByText(c.total);
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->fontSize(), c.size);
        EXPECT_NE(h.findByText("Premiações"), nullptr);
        // Starts above the display, so the first row passes with any position from 0 on, and each
        // further row must lie strictly below the one before.
        double previousY = -1;
        for (const char* row : c.rows) {
            plat::Text* t = h.findByText(row);
            ASSERT_NE(t, nullptr) << row;
            EXPECT_GT(t->contentBounds().yMin, previousY)
                << "rows in the order gold, platinum, double";
            previousY = t->contentBounds().yMin;
        }
        // The third case expects "Discos de Platina" to be absent while "Discos de Platina Duplo"
        // is shown, so this relies on findByText matching whole texts, not parts of them.
        for (const char* row : c.absent) EXPECT_EQ(h.findByText(row), nullptr) << row;
        EXPECT_EQ(SceneProfile::countColumnWidth(c.awards), c.column);
        if (*c.platinumCount) {
            // The label starts 4 units after the count column, whose middle holds the count.
            plat::Bounds n = h.findByText(c.platinumCount)->contentBounds();
            plat::Bounds label = h.findByText("Discos de Platina")->contentBounds();
            // For a column of 25 the label begins 12.5 + 4 = 16.5 units right of the count's
            // middle, for one of 35 it begins 21.5 units right of it. The half unit of tolerance
            // leaves room for the measured width of the digits.
            EXPECT_NEAR(label.xMin - (n.xMin + n.xMax) / 2, c.column / 2 + 4, 0.5);
        }
    }
    // The count column's width follows the largest count, absent counting as 0.
    EXPECT_EQ(SceneProfile::countColumnWidth({9, 0, 0}), 15);
    // Together with the 9 above, this pins the first step of the width: one digit gives 15, and 10
    // already gives 25.
    EXPECT_EQ(SceneProfile::countColumnWidth({0, 10, 0}), 25);
    // The largest count sits in the last place here, so a width taken from the gold or platinum
    // count alone would miss the 20 that brings the column to 35.
    EXPECT_EQ(SceneProfile::countColumnWidth({0, 19, 20}), 35);
    // The size changes with the digits, not with the value inside a range: 9 is the last total at
    // 72, and 10 and 99 share 68. The 100 in the cases above drops to 42.
    EXPECT_EQ(SceneProfile::totalFontSize(9), 72);
    EXPECT_EQ(SceneProfile::totalFontSize(10), 68);
    EXPECT_EQ(SceneProfile::totalFontSize(99), 68);
}

TEST(ProfileScreen, FollowerNumbersComeFromTheProfileAndTheTwitterAccount) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    // Two separate requests fill these fields and either may finish first, so the wait needs both.
    ASSERT_TRUE(app.runUntil([&] {
        return app.ctx().PROFILE->description && app.ctx().TWITTER->artistInfo.followersCount;
    }));
    // A pointer, because every openProfile below replaces the screen and it has to be set anew
    // each time.
    SceneProfile* screen = &openProfile(app);
    // The sample profile's likes and the Twitter stand-in's followers.
    EXPECT_EQ(screen->facebook.number->text(), "1.284.503");
    EXPECT_EQ(screen->twitter.number->text(), "482.317");

    // Seven digits check that a dot is set before every group of three, not just once.
    app.ctx().TWITTER->artistInfo.followersCount = 1234567;
    screen = &openProfile(app);
    EXPECT_EQ(screen->twitter.number->text(), "1.234.567");
    // Only the number is missing here; the account itself has arrived. That case shows 0, unlike
    // an account still on its way or failed, which shows a dash.
    app.ctx().TWITTER->artistInfo.followersCount.reset();
    screen = &openProfile(app);
    EXPECT_EQ(screen->twitter.number->text(), "0") << "a missing number shows 0";
}

// A Twitter count that did not come is no count of 0: "–" while the account is on its way
// (filled in on the same screen when it comes) and after it failed.
TEST(ProfileScreen, TheTwitterCountIsADashUntilTheAccountArrivesAndAfterItFailed) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    Context& ctx = app.ctx();
    ASSERT_TRUE(app.runUntil([&] { return ctx.PROFILE->description.has_value(); }));
    // Kept as the base for both cases, so the second one differs from the working settings in the
    // secret alone.
    const TwitterSettings settings = twitterSettings(*ctx.APP_CONFIG);
    struct Case {
        const char* what;
        std::string secret;
        const char* settled;
    } cases[] = {
        {"the account arrives", settings.consumerSecret, "482.317"},
        {"the token is refused", "not the secret", "–"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwitterSettings s = settings;
        s.consumerSecret = c.secret;
        // A fresh account starts out waiting, since nothing has called load on it. It must be in
        // the context before the screen is opened, so that the screen is built on this account and
        // not on the one loaded at boot.
        ctx.TWITTER = std::make_shared<Twitter>(app.harness().platform(), s, ctx.print);
        SceneProfile* screen = &openProfile(app);
        EXPECT_EQ(screen->twitter.number->text(), "–") << "the account not asked for yet";
        // Asked for only now, after the dash has been checked, so that no answer can come before
        // that check.
        ctx.TWITTER->load();
        // Leaving Waiting covers arrival as well as failure, so both cases share this wait. The
        // text is then read from the same screen object, which shows that the open screen was
        // updated.
        ASSERT_TRUE(
            app.runUntil([&] { return ctx.TWITTER->account() != Twitter::Account::Waiting; }));
        EXPECT_EQ(screen->twitter.number->text(), c.settled);
        // The likes come from the profile, so a refused Twitter token must leave them alone.
        EXPECT_EQ(screen->facebook.number->text(), "1.284.503");
        // This replaces the screen that the pointer above refers to, so it has to stay the last
        // check of the case.
        EXPECT_EQ(openProfile(app).twitter.number->text(), c.settled) << "built afresh";
    }
}

// Times both sides of the 75 ms: at 10 ms the button is dimmed and nothing is open, at 80 ms it is
// back to full alpha and exactly one page has been opened.
TEST(ProfileScreen, ATileDimsItsButtonFor75MsThenOpensTheNetworksPage) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    const auto& cfg = *app.ctx().APP_CONFIG;
    // A reference to the live record, so its size grows as pages open. Each case therefore
    // compares with the size it found before its own tap.
    const auto& opened = app.harness().platform().native->record().openedURLs;
    struct Case {
        const char* tile;
        std::string url;
    } cases[] = {
        {"Twitter", cfg.twitterWeb + cfg.twitterHandler},
        {"Facebook", cfg.facebookWeb + cfg.facebookPageID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        SceneProfile& screen = openProfile(app);
        // Looked up after openProfile and not stored in the table of cases, because every case
        // builds a new screen with new buttons.
        plat::Image* button =
            std::string(c.tile) == "Twitter" ? screen.twitter.button : screen.facebook.button;
        const std::size_t before = opened.size();
        // Five units in from the corner lands inside the button. No time passes between touch down
        // and up, so the dimming seen afterwards outlasts the touch itself.
        app.harness().touchDown(button->contentBounds().xMin + 5, button->contentBounds().yMin + 5);
        app.harness().touchUp(button->contentBounds().xMin + 5, button->contentBounds().yMin + 5);
        app.run(10);
        EXPECT_DOUBLE_EQ(button->alpha(), 0.7) << "70 % while dimmed";
        EXPECT_EQ(opened.size(), before);
        app.run(70);
        EXPECT_DOUBLE_EQ(button->alpha(), 1);
        ASSERT_EQ(opened.size(), before + 1);
        EXPECT_EQ(opened.back(), c.url);
    }
}

TEST(ProfileScreen, ShareSendsTheMessageAndThePhotoCachedWhenSharingAndLogsOnce) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    // The next steps write into the image, an optional that must hold a value first.
    ASSERT_TRUE(app.runUntil([&] { return app.ctx().PROFILE->image.has_value(); }));
    openProfile(app);
    // The photo named at the moment of sharing, not when the screen was built.
    app.ctx().PROFILE->image->url = "http://127.0.0.1:1/media/img/other-300x300.jpg";
    ASSERT_TRUE(app.harness().tapText("COMPARTILHAR"));
    app.run(200);
    const auto& shares = app.harness().platform().native->record().shares;
    ASSERT_EQ(shares.size(), 1u);
    const auto& cfg = *app.ctx().APP_CONFIG;
    // The artist's site appears twice in a share: inside the message with a path appended, and
    // below as the bare address.
    EXPECT_EQ(shares[0].message, "Confira o Perfil de Velimar Quostra no site: " + cfg.artistSite +
                                     "perfil2 ou veja novidades no site ");
    EXPECT_EQ(shares[0].url, cfg.artistSite);
    ASSERT_TRUE(shares[0].imagePath);
    // Just the file name is compared, which leaves the cache folder open. It must be the name from
    // the address set after the screen was built; a path fixed while building would carry the old
    // one.
    EXPECT_EQ(std::filesystem::path(*shares[0].imagePath).filename(),
              getFilenameFromURL(app.ctx().PROFILE->image->url));
    EXPECT_EQ(
        count(app.events(), "outClick;Perfil;Perfil;Compartilhar;Compartilhar;Velimar Quostra;"),
        1);
}

// The screen is not removed between the two visits, unlike in openProfile, so the second event has
// to come from showing it and not from building it.
TEST(ProfileScreen, EachShowLogsOneViewEvent) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    auto& scenes = app.harness().scenes();
    const std::string view = "view;Perfil;Perfil;";
    scenes.gotoScene("scene-profile", {});
    app.run(600);
    EXPECT_EQ(count(app.events(), view), 1);
    scenes.gotoScene("scene-settings", {});
    app.run(600);
    scenes.gotoScene("scene-profile", {});
    app.run(600);
    EXPECT_EQ(count(app.events(), view), 2);
}

// Opened while the profile is on its way, the screen shows its header and numbers with
// no text and no award rows, and fills them in where they are when the profile arrives.
TEST(ProfileScreen, OpenedBeforeTheProfileItFillsItselfInWhenItArrives) {
    AppFixture app;
    // Long enough to outlast the boot on a loaded machine.
    app.server().setFault("getProfile", *vexa::parseFault("delay:4000"));
    ASSERT_TRUE(app.bootToHome());
    // Guards the premise: had the answer already come, the test would pass without ever seeing the
    // waiting state.
    ASSERT_FALSE(app.ctx().PROFILE->description) << "the profile must still be on its way";
    auto& h = app.harness();
    auto& scenes = h.scenes();
    scenes.gotoScene("scene-profile", {});
    app.run(600);
    // Kept to compare with the scene found after the arrival; the same address shows that the
    // screen was not replaced.
    auto* screen = static_cast<SceneProfile*>(scenes.getScene("scene-profile"));
    EXPECT_NE(h.findByText("Perfil"), nullptr);
    ASSERT_NE(h.findByText("Premiações"), nullptr);
    EXPECT_GE(h.findByText("Premiações")->contentBounds().xMin, 0) << "placed under its total";
    EXPECT_EQ(screen->facebook.number->text(), "0");
    EXPECT_EQ(h.findByText("Discos de Ouro"), nullptr);
    EXPECT_EQ(h.findByText("Velimar"), nullptr) << "no profile text yet";

    // The limit is far above the 4000 ms delay, so a slow machine does not fail the test.
    ASSERT_TRUE(app.runUntil([&] { return h.findByText("Discos de Ouro") != nullptr; }, 30000));
    EXPECT_EQ(scenes.getScene("scene-profile"), screen) << "filled in, not rebuilt";
    EXPECT_EQ(screen->facebook.number->text(), "1.284.503");
    EXPECT_NE(h.findByText("Velimar"), nullptr);
    EXPECT_NE(h.findByText("10"), nullptr);
}

// Waiting for the profile costs nothing: no timer looks for it; its answer, when a later
// request brings it, fills the screen in (and only the screen that still exists).
TEST(ProfileScreen, WaitingForTheProfileRunsNoTimerAndItsArrivalFillsTheScreen) {
    AppFixture app;
    // The request fails during boot, and bootToHome must still succeed: reaching the home screen
    // does not depend on the profile.
    app.server().setFault("getProfile", *vexa::parseFault("500"));
    ASSERT_TRUE(app.bootToHome());
    auto& h = app.harness();
    // A screen removed while it waits is not called when the profile comes.
    h.scenes().gotoScene("scene-profile", {});
    app.run(600);
    h.scenes().gotoScene("scene-first", {});
    app.run(600);
    h.scenes().removeScene("scene-profile");
    h.scenes().gotoScene("scene-profile", {});
    app.run(2000);
    ASSERT_FALSE(app.ctx().PROFILE->arrived);
    // (The app keeps only timers hours away.)
    EXPECT_GT(h.runtime().nextDueTime() - h.runtime().now(), 60000)
        << "nothing due while the screen waits";
    // The frame counter must stand still for three seconds, which also rules out polling from a
    // frame handler, something the timer check above would not show.
    const std::uint64_t frames = h.runtime().framesRun();
    app.run(3000);
    EXPECT_EQ(h.runtime().framesRun(), frames);
    EXPECT_EQ(h.findByText("Discos de Ouro"), nullptr);

    app.server().clearFaults();
    // The faults must be cleared first or this request would fail too. It fills the same profile
    // object the screen was built on, and the test starts it itself, so the screen is filled
    // without having asked.
    loadProfile(app.ctx().PROFILE, *app.ctx().SERVER);
    ASSERT_TRUE(app.runUntil([&] { return h.findByText("Discos de Ouro") != nullptr; }));
    EXPECT_NE(h.findByText("Velimar"), nullptr);
    EXPECT_EQ(app.currentScene(), "scene-profile");
}

// The answer has failed by the time the screen opens or soon after; the test further down covers
// an answer that fails while the screen is already waiting.
TEST(ProfileScreen, AFailedProfileRequestLeavesTheHeaderAndNoAwards) {
    AppFixture app;
    app.server().setFault("getProfile", *vexa::parseFault("500"));
    ASSERT_TRUE(app.bootToHome());
    app.harness().scenes().gotoScene("scene-profile", {});
    app.run(2000);
    auto& h = app.harness();
    EXPECT_EQ(app.currentScene(), "scene-profile");
    EXPECT_NE(h.findByText("Twitter"), nullptr);
    // Covers the awards total and the like count at once, since either would be found as the text
    // "0".
    EXPECT_EQ(h.findByText("0"), nullptr) << "no zero stands for what did not arrive";
    EXPECT_EQ(h.findByText("Discos de Ouro"), nullptr);
}

// Opened while the profile is on its way, the screen turns to the failure notice when the
// answer fails, not before.
TEST(ProfileScreen, OpenedBeforeAFailedAnswerItShowsTheNoticeWhenTheAnswerFails) {
    AppFixture app;
    // Combines the delay with the error, which leaves time to open the screen before the answer
    // fails.
    app.server().setFault("getProfile", *vexa::parseFault("delay:4000+500"));
    ASSERT_TRUE(app.bootToHome());
    ASSERT_FALSE(app.ctx().PROFILE->failed) << "the answer must still be on its way";
    app.harness().scenes().gotoScene("scene-profile", {});
    app.run(600);
    auto* screen = static_cast<SceneProfile*>(app.harness().scenes().getScene("scene-profile"));
    EXPECT_FALSE(screen->loadFailure().isShown());
    ASSERT_TRUE(app.runUntil([&] { return screen->loadFailure().isShown(); }, 30000));
    // The awards heading, there while the screen waits, has to go when the notice appears.
    EXPECT_EQ(app.harness().findByText("Premiações"), nullptr);
    EXPECT_NE(screen->facebook.number->text(), "0");
}

}  // namespace
}  // namespace vq::test

/*
 * Opens lyric and button panels over the booted app and checks who gets touches and the back key
 * while a panel is up, while it slides out and after it has gone. Tests show a panel through
 * popups, let settle run the slide, then act through the harness with taps, drags and keys. A
 * closed panel stops counting as shown at once, but its objects stay on the stage until the slide
 * ends, so state is often checked before settle and the stage after it.
 */
#include "navigation/pop-up-panels.h"

#include <gtest/gtest.h>

#include <functional>

#include "content/lyric.h"
#include "context/app-images.h"
#include "navigation/back-navigation.h"
#include "navigation/side-menu.h"
#include "platform/display/display.h"
#include "platform/display/text.h"
#include "platform/scene/scene-manager.h"
#include "platform/services/push-client.h"
#include "tests/screens/app-fixture.h"

namespace vq::test {
namespace {

Lyric lyricOf(std::string title, std::string author, int lines) {
    Lyric l;
    l.title = std::move(title);
    l.author = std::move(author);
    // The break goes before every line but the first, so 3 lines give two breaks and none at the
    // end.
    for (int i = 1; i <= lines; ++i) l.lyric += (i > 1 ? "\n" : "") + std::string("verso");
    return l;
}

class PopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.bootToHome());
        // A section screen registers with the history, so the back key is the app's.
        app.harness().scenes().gotoScene("scene-news", {});
        app.run(500);
        ASSERT_EQ(app.currentScene(), "scene-news");
    }
    // The extra 50 ms carry the clock past the end of the slide, when the closed panel's objects
    // are gone from the stage.
    void settle() { app.run(Popups::kSlideMs + 50); }
    bool shows(std::string_view text) { return app.harness().findByText(text) != nullptr; }
    size_t stageSize() { return app.harness().display().stage().numChildren(); }

    AppFixture app;
    // Declared after app because it is built from the app's context. That happens before SetUp
    // boots the app, so construction cannot count on a current screen.
    Popups popups{app.ctx()};
};

TEST_F(PopupsTest, TheLyricHeaderHasAnAuthorLineOnlyForAnAuthor) {
    struct Case {
        const char* author;
        bool line;
    } cases[] = {{"", false}, {"Zuleica", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.author);
        popups.show(lyricOf("Maré", c.author, 3));
        settle();
        EXPECT_TRUE(shows("Maré"));
        EXPECT_TRUE(shows("verso"));
        EXPECT_EQ(shows("AUTOR:"), c.line);
        EXPECT_EQ(shows("Zuleica"), c.line);
        EXPECT_DOUBLE_EQ(popups.panel()->y(), app.ctx().TOP_Y_AFTER_STATUS_BAR);
        ASSERT_TRUE(app.harness().tapText("X"));
        EXPECT_FALSE(popups.isShown());
        // Needed before the next turn too: both lyrics share a title, and one still sliding out
        // would satisfy the search for the new one.
        settle();
        EXPECT_FALSE(shows("Maré"));
    }
}

TEST_F(PopupsTest, ALongLyricScrollsWithItsHeader) {
    // Taken before the panel opens, so that the final count shows that nothing the panel added
    // stays behind.
    const size_t before = stageSize();
    popups.show(lyricOf("Longa", "", 120));
    settle();
    plat::Text* title = app.harness().findByText("Longa");
    ASSERT_NE(title, nullptr);
    const double titleTop = title->contentBounds().yMin;
    const double midX = app.ctx().CENTER_X;
    // The finger moves up by 250 units, and the 1500 ms after it let the scrolling come to rest.
    // The check asks for a rise of more than 150, which leaves room for a scroll that does not
    // match the finger exactly.
    app.harness().drag({midX, 400}, {midX, 150}, 300);
    app.run(1500);
    EXPECT_LT(title->contentBounds().yMin, titleTop - 150) << "the header went up with the text";
    EXPECT_TRUE(popups.isShown());

    popups.hide();
    settle();
    EXPECT_EQ(stageSize(), before) << "the veil and the panel are gone";
}

TEST_F(PopupsTest, TheBackKeyClosesOnlyThePanelAndThenGoesBack) {
    popups.show(lyricOf("Maré", "", 3));
    settle();
    app.harness().key("back");
    app.run(50);
    EXPECT_FALSE(popups.isShown());
    EXPECT_EQ(app.currentScene(), "scene-news");
    // Checked before the slide is waited out: the panel gives up the back key as it closes, so the
    // next press reaches the history and returns to scene-first.
    EXPECT_FALSE(app.ctx().ktBack->externalBackFuction);
    settle();
    app.harness().key("back");
    app.run(800);
    EXPECT_EQ(app.currentScene(), "scene-first");
}

TEST_F(PopupsTest, TheVeilSwallowsTapsAndOnlyAChoiceCloses) {
    // The top bar's menu button, found without a panel first.
    const auto& images = app.ctx().IMAGES;
    const double top = app.ctx().TOP_Y_AFTER_STATUS_BAR;
    // The height is the midpoint between the end of the status bar and the bottom of the bar's
    // background: a top of 20 and a background of 70 would give 20 + 50 / 2 = 45.
    const plat::Point menuButton{images.topBar["menu"].width,
                                 top + (images.topBar["background"].height - top) / 2};
    // Opening the menu here proves that the point hits the button. Without this, a menu that stays
    // closed under the veil could just mean that the tap missed.
    app.harness().tap(menuButton.x, menuButton.y);
    app.run(700);
    ASSERT_TRUE(app.ctx().MENU->isOpen());
    app.ctx().MENU->hide();
    app.run(700);
    ASSERT_TRUE(app.ctx().MENU->isClosed());

    std::vector<PopupChoice> chosen;
    bool shownAtChoice = false;
    popups.show({"SALVAR IMAGEM", "OUTRA"}, [&](const PopupChoice& c) {
        chosen.push_back(c);
        shownAtChoice = popups.isShown();
    });
    settle();
    const plat::Bounds column = popups.panel()->contentBounds();
    EXPECT_NEAR(column.yMax, app.ctx().SCREEN_H - 55, 0.01);
    // The veil is over the top bar's menu button too.
    app.harness().tap(menuButton.x, menuButton.y);
    app.harness().tap(app.ctx().CENTER_X, 100);
    settle();
    EXPECT_TRUE(app.ctx().MENU->isClosed());
    EXPECT_TRUE(popups.isShown());
    // Not even a cancel is reported: a tap on the veil is swallowed, not taken as a way to close.
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(app.currentScene(), "scene-news");

    ASSERT_TRUE(app.harness().tapText("CANCELAR"));
    ASSERT_EQ(chosen.size(), 1u);
    // CANCELAR is always id 0, and the labels passed to show count from 1 in their order, so OUTRA
    // is 2 further down.
    EXPECT_EQ(chosen[0].id, 0);
    EXPECT_EQ(chosen[0].label, "CANCELAR");
    EXPECT_TRUE(shownAtChoice) << "called before the panel closes";
    EXPECT_FALSE(popups.isShown());
    // The tap itself succeeds because the text is still on the stage; what must not happen is a
    // second call of the choice function.
    ASSERT_TRUE(app.harness().tapText("OUTRA")) << "still sliding out";
    EXPECT_EQ(chosen.size(), 1u) << "a closing panel takes no second choice";

    settle();
    popups.show({"SALVAR IMAGEM", "OUTRA"}, [&](const PopupChoice& c) { chosen.push_back(c); });
    settle();
    ASSERT_TRUE(app.harness().tapText("OUTRA"));
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[1].id, 2);
    EXPECT_EQ(chosen[1].label, "OUTRA");
}

TEST_F(PopupsTest, ASecondShowWhileAPanelIsUpIsIgnored) {
    popups.show(lyricOf("Primeira", "", 2));
    // No time passes between these calls, so the refusal already holds while the first panel is
    // sliding in, and for both kinds of panel.
    popups.show(lyricOf("Segunda", "", 2));
    popups.show({"SALVAR IMAGEM"}, {});
    settle();
    EXPECT_TRUE(shows("Primeira"));
    EXPECT_FALSE(shows("Segunda"));
    EXPECT_FALSE(shows("CANCELAR"));
    // Once hidden, a new panel comes up while the old one still slides out.
    popups.hide();
    app.run(100);
    popups.show(lyricOf("Segunda", "", 2));
    settle();
    EXPECT_TRUE(shows("Segunda"));
    EXPECT_FALSE(shows("Primeira"));
    // The old panel ended its slide after the new one had taken the back key, and that late ending
    // must not clear the new function.
    EXPECT_TRUE(app.ctx().ktBack->externalBackFuction) << "the new panel's back key";
}

// A panel opened over a screen that has a back action of its own (a video, the photo
// viewer) hands the back key back to it when it closes, whichever way it closes.
TEST_F(PopupsTest, AClosedPanelGivesTheBackKeyBackToTheScreensOwnAction) {
    struct Case {
        const char* name;
        bool lyric;
        const char* closeWith;  // a text to tap; null: the back key
    } cases[] = {
        {"lyric, X", true, "X"},
        {"lyric, back key", true, nullptr},
        {"buttons, CANCELAR", false, Popups::kCancelLabel},
        {"buttons, a choice", false, "SALVAR IMAGEM"},
        {"buttons, back key", false, nullptr},
    };
    KtBack& back = *app.ctx().ktBack;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int ownBacks = 0;
        // Set before the panel opens, so that the panel finds an action to put back. Set
        // afterwards, it would replace the panel's own.
        back.setBackFunction([&ownBacks] { ++ownBacks; });
        // The button panels get a null choice function, so choosing and cancelling must both work
        // with nobody to tell.
        if (c.lyric)
            popups.show(lyricOf("Maré", "", 3));
        else
            popups.show({"SALVAR IMAGEM"}, nullptr);
        settle();
        if (c.closeWith)
            ASSERT_TRUE(app.harness().tapText(c.closeWith));
        else
            app.harness().key("back");
        settle();
        EXPECT_FALSE(popups.isShown());
        EXPECT_EQ(ownBacks, 0) << "closing the panel is not the screen's back";
        // The first press after closing must reach the screen's action exactly once. The scene
        // stays, because a set function replaces the history.
        app.harness().key("back");
        app.run(50);
        EXPECT_EQ(ownBacks, 1);
        EXPECT_EQ(app.currentScene(), "scene-news");
        // The function refers to ownBacks, which ends with this turn of the loop, so it must not
        // stay installed.
        back.cancelBackFunction();
    }
}

// A screen change under a shown panel (a notification, a go-to of the app) closes the
// panel and its veil: they never stay over the next screen, and the back key is the next
// screen's.
TEST_F(PopupsTest, AScreenChangeClosesTheShownPanel) {
    struct Case {
        const char* name;
        std::function<void(AppFixture&)> change;
        const char* lands;
    } cases[] = {
        {"an agenda notification",
         [](AppFixture& a) {
             a.harness().platform().push->receive({"", {{"agenda", true}}}, true, true);
         },
         "scene-agenda"},
        {"a videos notification",
         [](AppFixture& a) {
             a.harness().platform().push->receive({"", {{"videos", true}}}, true, true);
         },
         "scene-videos"},
    };
    auto panelsOnStage = [&] {
        int n = 0;
        // Matches only names that begin with the prefix, as rfind from position 0 can find it
        // nowhere else. This counts the veil as well as the panel.
        for (const auto& child : app.harness().display().stage().children())
            if (child->name.rfind("popup-", 0) == 0) ++n;
        return n;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        popups.show(lyricOf("Maré", "", 3));
        settle();
        c.change(app);
        ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == c.lands; }));
        // The panel already counts as closed once the new scene is current; its objects may need
        // the settle below to leave.
        EXPECT_FALSE(popups.isShown());
        settle();
        EXPECT_FALSE(shows("Maré"));
        EXPECT_EQ(panelsOnStage(), 0) << "the veil and the panel are gone";
        // A section's interstitial takes the back key first.
        app.closeAdvert();
        app.harness().key("back");
        app.run(800);
        // A back function left over from the panel would have taken this press. Landing here also
        // puts the next case on the screen it starts from.
        EXPECT_EQ(app.currentScene(), "scene-news") << "the back key goes back from there";
        app.run(500);
    }
}

}  // namespace
}  // namespace vq::test

/*
 * Drives the home screen and the back key through a booted app with a fake platform behind it, and
 * checks what a user or the tracking would see: texts on screen, opened addresses, tracking events
 * and the current scene. Each test boots to home first, then changes the live context or injects
 * input, and lets virtual time run before it looks. The layout and buy button tests edit the
 * featured album in place, which shows only after the home scene has been removed and entered
 * again.
 */
#include "screens/scene-first.h"

#include <gtest/gtest.h>

#include "content/featured-album.h"
#include "context/app-images.h"
#include "navigation/back-navigation.h"
#include "navigation/side-menu.h"
#include "platform/display/text.h"
#include "platform/native/native.h"
#include "platform/scene/scene-manager.h"
#include "platform/services/advert-client.h"
#include "platform/touch/touch.h"
#include "tests/screens/app-fixture.h"

namespace vq::test {
namespace {

// Rebuilds the home screen on the album as it now stands.
void rebuildHome(AppFixture& app) {
    auto& scenes = app.harness().scenes();
    // Home has to be left before it can be removed; the 50 ms let the change to the news scene go
    // through first.
    scenes.gotoScene("scene-news", {});
    app.run(50);
    scenes.removeScene("scene-first");
    scenes.gotoScene("scene-first", {});
    app.run(50);
}

// Each row pairs the album's links with the outcome: the digital link wins over the disc link, and
// with neither there is no button. The label follows the link taken and, for the digital one, the
// device: "iTunes" on the iphone, "Amazon" on the kindle.
TEST(HomeScreen, BuyButtonFollowsTheAlbumsLinks) {
    struct Case {
        const char* device;
        const char* digital;
        const char* disc;
        const char* opens;  // empty: no buy button
        const char* label;
    } cases[] = {
        {"iphone", "http://store/a", "http://shop/cd", "http://store/a", "iTunes"},
        {"iphone", "", "http://shop/cd", "http://shop/cd", "Vexa Shopping"},
        {"iphone", "", "", "", ""},
        {"kindle", "http://store/a", "", "http://store/a", "Amazon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.digital + " " + c.disc);
        // The device is fixed when the fixture is built, so every row boots an app of its own.
        AppFixture app({.device = c.device});
        ASSERT_TRUE(app.bootToHome());
        auto& album = *app.ctx().FEATURED_ALBUM;
        album.buyDigitalAlbumURL = c.digital;
        album.buyDiscURL = c.disc;
        rebuildHome(app);
        // Proves that home was rebuilt, so that a missing buy button below can't just mean a
        // missing screen.
        ASSERT_NE(app.harness().findByText("MÚSICAS"), nullptr);
        if (!*c.opens) {
            EXPECT_EQ(app.harness().findByText("COMPRAR ÁLBUM"), nullptr);
            continue;
        }
        ASSERT_TRUE(app.harness().tapText("COMPRAR ÁLBUM"));
        app.run(100);
        const auto& record = app.harness().platform().native->record();
        // back() on an empty vector is undefined, so the test stops here if nothing was opened.
        ASSERT_FALSE(record.openedURLs.empty());
        EXPECT_EQ(record.openedURLs.back(), c.opens);
        ASSERT_FALSE(app.events().empty());
        // The first row, for example, gives "iTunes" as the fifth field, followed by the album's
        // title.
        EXPECT_EQ(app.events().back(), "outClick;Tela Inicial;Tela Inicial;Comprar Álbum;" +
                                           std::string(c.label) + ";" + album.title + ";");
    }
}

TEST(HomeScreen, SongsFadeToTheDiscographyAtTheAlbumAndTheMenuButtonOpensTheMenu) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    const auto& album = *app.ctx().FEATURED_ALBUM;
    ASSERT_TRUE(app.harness().tapText("MÚSICAS"));
    app.run(100);
    EXPECT_EQ(app.events().back(), "view;Tela Inicial;Tela Inicial;Músicas;" + album.title + ";");
    // The event is checked 100 ms after the tap, the scene only at 600 ms, when the fade has had
    // time to end.
    app.run(500);
    EXPECT_EQ(app.currentScene(), "scene-discography");
    const auto& last = app.ctx().ktBack->lastGoToSceneArgs;
    ASSERT_TRUE(last.options);
    EXPECT_EQ(last.options->effect, "fade");
    EXPECT_EQ(last.options->params.template value<std::string>("scrollToBarcode"), album.barcode);

    EXPECT_EQ(app.ctx().MENU->highlightedLabel(), "discografia");
    app.harness().scenes().gotoScene("scene-first", {});
    app.run(100);
    EXPECT_EQ(app.ctx().MENU->highlightedLabel(), "") << "the home screen has no row";
    app.harness().tap(28, app.ctx().TOP_Y_AFTER_STATUS_BAR + 30);
    app.run(700);
    EXPECT_EQ(app.events().back(), "view;Menu;Menu;");
    EXPECT_TRUE(app.ctx().MENU->isOpen());
}

TEST(HomeScreen, ALongTitleWrapsAndTheBlockRisesClearOfTheBottomPictures) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    // A reference into the live album, so the text built below is what the rebuilt home reads.
    auto& longTitle = app.ctx().FEATURED_ALBUM->title;
    longTitle.clear();
    for (int i = 0; i < 4; ++i) longTitle += "Um título longo que não cabe numa linha só e desce ";
    rebuildHome(app);
    auto* title = app.harness().findByText(longTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_GT(title->contentBounds().yMax - title->contentBounds().yMin, 60) << "it wraps";
    const auto& images = app.ctx().IMAGES;
    // Y grows downwards, and the taller picture sets the limit. With a screen height of 480 and
    // pictures 40 and 60 high, the top is 480 - 18 - 60 = 402, so the songs button must end at 382
    // or above.
    const double picturesTop =
        app.ctx().SCREEN_H - 18 -
        std::max(images.first["iconExclusive"].height, images.first["logo"].height);
    auto* songs = app.harness().findByText("MÚSICAS");
    ASSERT_NE(songs, nullptr);
    EXPECT_LE(songs->contentBounds().yMax, picturesTop - 20);
    EXPECT_LT(title->contentBounds().yMax, songs->contentBounds().yMin);
}

// An alert, a share panel or the advert over any screen takes the back key first: it
// closes as its cancel or its "✕" does, and nothing beneath moves (nor does the app end
// on home).
TEST(BackKey, AnswersAnAlertAPanelOrTheAdvertBeforeTheScreens) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    auto& scenes = app.harness().scenes();
    plat::Platform& p = app.ctx().platform;
    // Both halves of the key press are sent before the results are combined, so a Down that isn't
    // taken still gets its Up.
    auto press = [&] {
        const bool down = app.harness().touch().injectKey("back", plat::KeyPhase::Down);
        const bool up = app.harness().touch().injectKey("back", plat::KeyPhase::Up);
        app.run(20);
        return down && up;
    };
    enum class Over { Alert, Share, Advert };
    struct Case {
        const char* scene;
        Over over;
    } cases[] = {{"scene-first", Over::Alert},
                 {"scene-news", Over::Alert},
                 {"scene-news", Over::Share},
                 {"scene-first", Over::Share},
                 {"scene-news", Over::Advert}};
    // One app serves all rows, so each must leave nothing open for the next. The third row stays
    // on the news scene that the second went to; the others after the first change scene.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " over " + std::to_string(int(c.over)));
        if (scenes.currentName() != c.scene) {
            scenes.gotoScene(c.scene, {});
            app.run(1500);
            // An advert that came up with the scene change would take the key in place of the
            // overlay under test.
            if (p.adverts->isShowing()) p.adverts->close();
        }
        // Stays -1 unless the alert's callback runs, so the 0 expected below can't come from an
        // alert that never answered.
        int answer = -1;
        switch (c.over) {
            case Over::Advert:
                p.adverts->show();
                // The advert may take a while to appear, so the key waits until it is showing, for
                // up to 3000 ms.
                ASSERT_TRUE(app.runUntil([&] { return p.adverts->isShowing(); }, 3000));
                break;
            case Over::Share: {
                plat::ShareRequest request;
                request.message = "Velimar Quostra";
                p.native->showShare(request);
                ASSERT_TRUE(p.native->isShareShown());
                break;
            }
            case Over::Alert:
                p.native->showAlert(
                    "Oopps", "Houve um problema na comunicação. O que deseja fazer?",
                    {"Tentar novamente", "Tentarei mais tarde"}, [&](int i) { answer = i; });
                break;
        }
        EXPECT_TRUE(press()) << "the key is taken, not left to the platform";
        EXPECT_FALSE(p.native->isAlertShown());
        EXPECT_FALSE(p.native->isShareShown()) << "left open over the screens gone back to";
        EXPECT_FALSE(p.adverts->isShowing());
        if (c.over == Over::Alert) {
            EXPECT_EQ(answer, 0);  // cancelled: "Tentarei mais tarde" would end the app
        }
        // Leaves time for a wrongly started scene change to show up in the current scene.
        app.run(800);
        EXPECT_EQ(scenes.currentName(), c.scene);
        EXPECT_EQ(p.native->record().exitRequests, 0);
    }
}

}  // namespace
}  // namespace vq::test

/*
 * Runs the slide-in menu inside a booted app and checks what a user would notice: its position,
 * visibility, highlight, badges, logged events and opened addresses. A test calls show() or
 * hide(), or taps a row, then lets the app run for some milliseconds before it looks again. Those
 * times matter: long ones let a slide end, short ones stop in the middle of it on purpose. The
 * menu and the album it presents come from the app's context, so a test may change the album and
 * put a new menu in place of the old one.
 */
#include "navigation/side-menu.h"

#include <gtest/gtest.h>

#include "content/featured-album.h"
#include "context/app-config.h"
#include "navigation/back-navigation.h"
#include "platform/display/display.h"
#include "platform/display/text.h"
#include "platform/native/native.h"
#include "platform/scene/scene-manager.h"
#include "platform/touch/touch.h"
#include "tests/screens/app-fixture.h"

namespace vq::test {
namespace {

// Googletest makes a new fixture object for each test, so the app, its history and the menu's
// highlight start afresh every time.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the bodies can use the context
        // without checking it again.
        ASSERT_TRUE(app.bootToHome());
        // A section screen: it registers with the history, so the back key is the app's.
        app.harness().scenes().gotoScene("scene-news", {});
        app.run(100);
    }
    // Looked up in the context at each call, not kept: the album test replaces MENU, and a
    // reference held from before would still mean the earlier menu.
    Menu& menu() { return *app.ctx().MENU; }
    void open() {
        menu().show();
        // Long enough for the whole opening slide. Other tests find the menu still on its way at
        // 200 and 400 ms.
        app.run(650);
    }
    AppFixture app;
};

TEST_F(MenuTest, ListsEverySectionAndLinkAndGoesToTheRowsScene) {
    open();
    const std::string name = app.ctx().APP_CONFIG->appName;
    for (const char* label :
         {"Configurações", "Notícias", "Agenda", "Perfil", "Vídeos", "Fotos", "Discografia",
          "Letras", "Rádios On-Line", "Previews", "Direto do Artista", "Outros Artistas",
          "Encarte Digital", "Site Oficial Vexa Music", "Site Vexa Shopping"})
        EXPECT_FALSE(app.harness().findAllByText(label).empty()) << label;
    // This label is put together from the configured app name, so it cannot stand in the fixed
    // list above.
    EXPECT_FALSE(app.harness().findAllByText("Site Oficial " + name).empty());

    ASSERT_TRUE(app.harness().tapText("Agenda"));
    app.run(500);
    EXPECT_EQ(app.currentScene(), "scene-agenda");
    EXPECT_TRUE(menu().isClosed());
    // The highlight reads back in lower case, whatever the case of the row: "Agenda" becomes
    // "agenda".
    EXPECT_EQ(menu().highlightedLabel(), "agenda");
}

TEST_F(MenuTest, HighlightsByLabelInAnyLetterCase) {
    // The accented cases need more than ASCII folding: in "VÍDEOS" the Í has to become í as well,
    // or the result would be "vÍdeos" and match no row.
    struct Case {
        const char* label;
        const char* highlighted;
    } cases[] = {{"Vídeos", "vídeos"},
                 {"VÍDEOS", "vídeos"},
                 {"rádios on-line", "rádios on-line"},
                 {"configurações", "configurações"},
                 {"Nada", ""},
                 {"", ""}};
    for (const auto& c : cases) {
        // Gives each case an earlier highlight to replace. Without it the last case, an empty
        // label, would pass just because "Nada" had already cleared the highlight.
        menu().highlightMenuWithLabel("Fotos");
        menu().highlightMenuWithLabel(c.label);
        EXPECT_EQ(menu().highlightedLabel(), c.highlighted) << c.label;
    }
}

TEST_F(MenuTest, OpensAndClosesOnlyFromItsEndPositions) {
    // The outer menu() is the fixture's Menu, the inner one the display object that slides. It
    // stands at 0 when open and below 0 while it is off to the left.
    auto x = [&] { return menu().menu()->x(); };
    EXPECT_TRUE(menu().isClosed());
    EXPECT_FALSE(menu().isOpen());
    menu().show();
    app.run(200);
    // Sliding, it is neither.
    EXPECT_FALSE(menu().isOpen());
    EXPECT_FALSE(menu().isClosed());
    menu().hide();  // still opening: not open yet, so nothing to close
    // With the 200 ms above this makes 700 ms, enough to finish opening. Had the early hide()
    // counted, the menu would not be open here.
    app.run(500);
    EXPECT_TRUE(menu().isOpen());
    menu().show();  // already open
    // Read without running the app in between, so a second show() that put the menu back at its
    // start would be caught.
    EXPECT_EQ(x(), 0);

    menu().hide();
    // Stops inside the closing slide, which other tests give 450 ms to end.
    app.run(150);
    EXPECT_LT(x(), 0);
    EXPECT_FALSE(menu().isOpen());
    EXPECT_FALSE(menu().isClosed());
    menu().show();  // closing: opens again
    app.run(650);
    EXPECT_TRUE(menu().isOpen());
}

TEST_F(MenuTest, ClosedItIsHiddenOpeningOrOpenItShows) {
    auto shown = [&] { return menu().menu()->isVisible(); };
    EXPECT_FALSE(shown());  // never drawn, nor made ahead, until it opens
    menu().show();
    EXPECT_TRUE(shown());
    // Must cover the whole opening: hide() does nothing before the menu is open, and then there
    // would be no close to interrupt below.
    app.run(500);
    menu().hide();
    app.run(150);
    EXPECT_TRUE(shown());  // still sliding out
    menu().show();         // the interrupted close hides nothing
    // Runs well past the moment the interrupted close would have ended, so a hiding step left over
    // from it would show in the checks that follow.
    app.run(650);
    EXPECT_TRUE(menu().isOpen());
    EXPECT_TRUE(shown());
    menu().hide();
    app.run(500);
    EXPECT_TRUE(menu().isClosed());
    EXPECT_FALSE(shown());
}

TEST_F(MenuTest, BackKeyClosesTheOpenMenuThenNavigatesAgain) {
    open();
    // The place in the history before any key. It must be the same after the first press, which
    // shows that the menu used up the key and no step back was taken.
    const int before = app.ctx().ktBack->history().last;
    app.harness().key("back");
    app.run(450);
    EXPECT_TRUE(menu().isClosed());
    EXPECT_EQ(app.currentScene(), "scene-news");
    EXPECT_EQ(app.ctx().ktBack->history().last, before);
    // With the menu closed the same key goes back through the history, from the news to the home
    // screen.
    app.harness().key("back");
    app.run(500);
    EXPECT_EQ(app.currentScene(), "scene-first");
}

TEST_F(MenuTest, OnTheHomeScreenTheBackKeyClosesTheMenuInsteadOfLeavingTheApp) {
    app.harness().scenes().gotoScene("scene-first", {});
    app.run(500);
    open();
    // The keys go in through the touch layer itself because injectKey() returns whether the app
    // handled them, and that answer is what this test is about.
    plat::Touch& touch = app.harness().touch();
    // Not handled, the key's release would end the app (the platform's default).
    EXPECT_TRUE(touch.injectKey("back", plat::KeyPhase::Down));
    EXPECT_TRUE(touch.injectKey("back", plat::KeyPhase::Up));
    app.run(450);
    EXPECT_TRUE(menu().isClosed());
    EXPECT_EQ(app.currentScene(), "scene-first");
    // Closed, the key is the platform's again: the home screen keeps no history.
    EXPECT_FALSE(touch.injectKey("back", plat::KeyPhase::Up));
}

TEST_F(MenuTest, ATappedRowComesBackToFullOpacity) {
    open();
    // One row that changes the scene and one that opens an address, since both kinds have to get
    // their opacity back.
    for (const char* label : {"Notícias", "Site Vexa Shopping"}) {
        SCOPED_TRACE(label);
        plat::Text* text = app.harness().findByText(label);
        ASSERT_NE(text, nullptr);
        // The row's icon stands left of its label, in the same list.
        plat::Image* icon = nullptr;
        // A row has no object of its own to ask, so the icon is found by height: an image less
        // than one unit away from the label's y.
        for (const auto& child : text->parent()->children())
            if (child->kind() == plat::Kind::Image && std::abs(child->y() - text->y()) < 1)
                icon = static_cast<plat::Image*>(child.get());
        ASSERT_NE(icon, nullptr);
        // This row starts out of sight. The drag moves the list up by as much as 400 units, from
        // 500 to 100, and the wait lets it come to rest before the tap.
        if (std::string(label) == "Site Vexa Shopping") {
            app.harness().drag({150, 500}, {150, 100});
            app.run(1500);
        }
        ASSERT_TRUE(app.harness().tapText(label));
        // Checked before the app runs again: the dimming to one half happens with the tap itself,
        // while the return to 1 takes time.
        EXPECT_DOUBLE_EQ(text->alpha(), 0.5);
        EXPECT_DOUBLE_EQ(icon->alpha(), 0.5);
        app.run(500);
        EXPECT_DOUBLE_EQ(text->alpha(), 1);
        EXPECT_DOUBLE_EQ(icon->alpha(), 1);
        // The tap closed the menu, so the next row needs it open again.
        open();
    }
}

TEST_F(MenuTest, LinkRowLogsItsEventAndOpensTheAddressKeepingTheHighlight) {
    // A highlight other than the tapped row, so that keeping it can be told from clearing it and
    // from moving it to the link.
    menu().highlightMenuWithLabel("Notícias");
    open();
    // The link rows lie below the fold of a phone's screen.
    app.harness().drag({150, 500}, {150, 100});
    app.run(1500);
    ASSERT_TRUE(app.harness().tapText("Site Oficial Vexa Music"));
    app.run(500);
    const std::string url = app.ctx().APP_CONFIG->labelSite;
    EXPECT_TRUE(menu().isClosed());
    EXPECT_EQ(menu().highlightedLabel(), "notícias");
    // The fields are separated by semicolons and the address is the last one, with a semicolon
    // after it too.
    EXPECT_EQ(app.events().back(),
              "outClick;Menu;Menu;Site Oficial Vexa Music;Link Externo;" + url + ";");
    EXPECT_EQ(app.harness().platform().native->record().openedURLs.back(), url);
}

// Does not use the fixture class, because the empty address has to be in the settings before the
// app boots.
TEST(MenuLinks, ALinkWithoutAddressStaysALinkRowAndOpensNothing) {
    AppFixture app({.settings = {{"labelShop", ""}}});
    ASSERT_TRUE(app.bootToHome());
    Menu& menu = *app.ctx().MENU;
    menu.highlightMenuWithLabel("Notícias");
    menu.show();
    app.run(650);
    app.harness().drag({150, 500}, {150, 100});
    app.run(1500);
    ASSERT_TRUE(app.harness().tapText("Site Vexa Shopping"));
    app.run(500);
    EXPECT_TRUE(menu.isClosed());
    EXPECT_EQ(menu.highlightedLabel(), "notícias");
    // The address field stays in its place but empty, hence the two semicolons at the end.
    EXPECT_EQ(app.events().back(), "outClick;Menu;Menu;Site Vexa Shopping;Link Externo;;");
    // The whole list is empty, so neither the boot nor the tap opened anything.
    EXPECT_TRUE(app.harness().platform().native->record().openedURLs.empty());
}

TEST_F(MenuTest, ABadgeShowsFromOneAndWritesCountsAboveOneUpTo99) {
    // The menu's content is not made before it first opens, so the badge can be looked for only
    // after this.
    open();
    // The badge's count is the text of the row's badge group, right of its label.
    plat::Text* label = app.harness().findByText("Agenda");
    ASSERT_NE(label, nullptr);
    plat::Group* badge = nullptr;
    for (const auto& child : label->parent()->children())
        if (child->kind() == plat::Kind::Group && std::abs(child->y() - label->y()) < 1)
            badge = static_cast<plat::Group*>(child.get());
    ASSERT_NE(badge, nullptr);
    plat::Text* count = nullptr;
    for (const auto& child : badge->children())
        if (child->kind() == plat::Kind::Text) count = static_cast<plat::Text*>(child.get());
    ASSERT_NE(count, nullptr);
    // The order matters, as each case has to undo the one before: after 3, a count of 0 must hide
    // the badge and wipe the "3", and 1 must then show it again without a number. Above 99 the
    // text stays "99", and -2 counts as none.
    struct Case {
        int count;
        bool shown;
        const char* text;
    } cases[] = {{3, true, "3"},    {0, false, ""},     {1, true, ""},  {99, true, "99"},
                 {100, true, "99"}, {1500, true, "99"}, {-2, false, ""}};
    for (const auto& c : cases) {
        // The row is called "Agenda", so this also shows that the label is matched without regard
        // to case.
        menu().showNotification("AGENDA", c.count);
        EXPECT_EQ(badge->isVisible(), c.shown) << c.count;
        EXPECT_EQ(count->text(), c.text) << c.count;
    }
    menu().showNotification("Nada", 5);  // no such row: nothing happens
}

TEST_F(MenuTest, OpeningMovesTheScreensRegisteredObjectAsideAndBack) {
    auto* web = app.harness().display().stage().newRect(40, 300, 100, 100);
    // The menu gets a weak reference only; the rectangle belongs to the stage.
    menu().objToTranslate = plat::WeakRef<plat::DisplayObject>(web);
    open();
    // The object moves right by exactly one screen width, which takes it out of view while the
    // menu is open.
    EXPECT_EQ(web->x(), 40 + app.ctx().SCREEN_W);
    menu().hide();
    app.run(450);
    EXPECT_EQ(web->x(), 40);
}

TEST_F(MenuTest, ARowTappedWhileTheMenuStillSlidesInClosesItOverTheNewScreen) {
    auto* web = app.harness().display().stage().newRect(40, 300, 100, 100);
    menu().objToTranslate = plat::WeakRef<plat::DisplayObject>(web);
    menu().show();
    app.run(400);  // the rows are in sight, the menu not yet open
    // Makes sure the tap comes during the slide. On an open menu this would merely repeat the
    // ordinary close.
    ASSERT_FALSE(menu().isOpen());
    ASSERT_TRUE(app.harness().tapText("Agenda"));
    // A plain hide() at this point would be ignored, so the tap has to see to it that the menu
    // still closes in the end.
    app.run(600);
    EXPECT_EQ(app.currentScene(), "scene-agenda");
    EXPECT_TRUE(menu().isClosed());
    EXPECT_FALSE(menu().menu()->isVisible());
    EXPECT_EQ(web->x(), 40);
}

// Opened again before it had closed (or twice while opening), the moved object still
// comes back to where it stood before the first opening.
TEST_F(MenuTest, TheMovedObjectComesHomeHoweverOpeningAndClosingInterleave) {
    // The second show() is the trap: if it noted the object's place anew, at 300 ms into the
    // slide, the object would later return to that halfway point and not to 40.
    const struct {
        const char* name;
        std::vector<std::pair<bool, double>> steps;  // show (true) or hide, then run ms
    } cases[] = {
        {"opened twice while opening", {{true, 300}, {true, 650}, {false, 450}}},
        {"reopened while closing", {{true, 650}, {false, 150}, {true, 650}, {false, 450}}},
    };
    for (const auto& c : cases) {
        // Each case has its own rectangle at 40, but the menu is the same one, left closed by the
        // last step of the case before.
        auto* web = app.harness().display().stage().newRect(40, 300, 100, 100);
        menu().objToTranslate = plat::WeakRef<plat::DisplayObject>(web);
        for (const auto& [show, ms] : c.steps) {
            show ? menu().show() : menu().hide();
            app.run(ms);
        }
        EXPECT_TRUE(menu().isClosed()) << c.name;
        EXPECT_EQ(web->x(), 40) << c.name;
        web->removeSelf();
    }
}

TEST_F(MenuTest, AlbumBlockShowsTheBuyButtonsItHasLinksFor) {
    struct Case {
        const char* digital;
        const char* disc;
        bool showsDigital, showsDisc;
    } cases[] = {{"http://store/a", "http://shop/cd", true, true},
                 {"", "http://shop/cd", false, true},
                 {"http://store/a", "", true, false},
                 {"", "", false, false}};
    auto& album = *app.ctx().FEATURED_ALBUM;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.digital) + " | " + c.disc);
        album.buyDigitalAlbumURL = c.digital;
        album.buyDiscURL = c.disc;
        // A new menu is built after the links are set, so that its buttons follow this case's
        // album and not the one before.
        app.ctx().MENU = std::make_shared<Menu>(app.ctx());
        open();
        auto* digital = app.harness().findByText("COMPRAR\nÁLBUM DIGITAL");
        auto* disc = app.harness().findByText("COMPRAR CD");
        EXPECT_EQ(digital != nullptr, c.showsDigital);
        EXPECT_EQ(disc != nullptr, c.showsDisc);
        // Only the second case gets here, with a disc link and no digital one.
        if (disc && !digital) {
            EXPECT_LT(disc->contentBounds().xMax, 200) << "alone, it takes the left place";
        }
    }

    // The last case left both links empty, so they are set again for the taps.
    album.buyDigitalAlbumURL = "http://store/a";
    album.buyDiscURL = "http://shop/cd";
    app.ctx().MENU = std::make_shared<Menu>(app.ctx());
    open();
    // A reference, not a copy, so back() below sees the address added by each tap.
    const auto& opened = app.harness().platform().native->record().openedURLs;
    ASSERT_TRUE(app.harness().tapText("COMPRAR CD"));
    app.run(100);
    EXPECT_EQ(app.events().back(),
              "outClick;Menu;Menu;Comprar CD;Vexa Shopping;" + album.title + ";");
    EXPECT_EQ(opened.back(), "http://shop/cd");
    // Tapped without opening the menu again: buying the disc has left it open.
    ASSERT_TRUE(app.harness().tapText("COMPRAR\nÁLBUM DIGITAL"));
    app.run(100);
    EXPECT_EQ(app.events().back(),
              "outClick;Menu;Menu;Comprar Álbum Digital;iTunes;" + album.title + ";");
    EXPECT_EQ(opened.back(), "http://store/a");

    // Without a subtitle the description starts right under the title.
    album.subtitle.clear();
    app.ctx().MENU = std::make_shared<Menu>(app.ctx());
    open();
    // The home screen, kept behind, shows the title too: the menu's is the higher one.
    plat::Text* title = nullptr;
    // Keeps the title with the smallest top edge, since y grows downwards.
    for (auto* t : app.harness().findAllByText(album.title))
        if (!title || t->contentBounds().yMin < title->contentBounds().yMin) title = t;
    auto* description = app.harness().findByText(album.description);
    ASSERT_TRUE(title && description);
    // Three units of slack allow for the small gap between the two texts.
    EXPECT_NEAR(description->contentBounds().yMin, title->contentBounds().yMax, 3);
}

}  // namespace
}  // namespace vq::test

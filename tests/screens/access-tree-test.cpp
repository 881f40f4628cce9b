/*
 * Each test boots the whole app, brings up a screen and reads the platform's access tree, the view
 * a screen reader gets. Expectations are matched against the tree's text form, where two more
 * spaces of indent mean one level deeper. Presses go the other way: a node found in the tree leads
 * to its display object, which is pressed through the platform. A tree is a reading of one moment,
 * so tests read it again after a press or a run.
 */
#include "platform/access/access-tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "navigation/side-menu.h"
#include "platform/native/native.h"
#include "platform/scene/scene-manager.h"
#include "tests/screens/app-fixture.h"

namespace vq::test {
namespace {

plat::AccessNode treeOf(AppFixture& app) {
    return plat::readAccessTree(app.harness().platform());
}

// The house advert may come over a screen: it is closed as a screen-reader user would.
void closeAdvert(AppFixture& app) {
    // At most three rounds, so a dialog that doesn't go away can't hang the test; the usual way
    // out is the return as soon as no dialog is in front.
    for (int i = 0; i < 3; ++i) {
        const plat::AccessNode tree = treeOf(app);
        // A dialog in front is the tree's only child. An alert has that shape too, but with just
        // an "OK" button nothing in it is pressed here.
        if (tree.children.size() != 1 || tree.children[0].role != plat::AccessRole::Dialog) return;
        // The node's object can be null, so it is asked for before it is dereferenced.
        for (const plat::AccessNode* n : plat::pressableNodes(tree))
            if (n->name == "Fechar" && n->object.get())
                plat::pressObject(app.harness().platform(), *n->object.get());
        // Lets the press take effect before the next round reads the tree.
        app.run(800);
    }
}

// The advert is closed last because it would stand in the tree in place of the screen the caller
// wants to read.
void goTo(AppFixture& app, const char* scene) {
    app.harness().scenes().gotoScene(scene, {});
    app.run(3000);
    closeAdvert(app);
}

// A line given with its line break must end there: "Repetir" followed by a break does not match
// once "[checked]" comes after the name.
bool contains(const std::string& tree, const std::string& lines) {
    return tree.find(lines) != std::string::npos;
}

TEST(AccessTree, EachScreenReadsAsItsControlsNamedInPortuguese) {
    struct Case {
        const char* screen;
        std::function<void(AppFixture&)> open;
        std::vector<std::string> reads;  // runs of lines the tree holds, in this order
    };
    const Case cases[] = {
        {"home",
         [](AppFixture&) {},
         {"button \"Menu\"\ntext \"Velimar Quostra\"\ntext \"Maré Alta\"\n"
          "button \"COMPRAR ÁLBUM\"\nbutton \"MÚSICAS\"\n"}},
        {"news list",
         [](AppFixture& app) { goTo(app, "scene-news"); },
         {"button \"Menu\"\n",
          // The sample's dates follow the day the service runs: the date is skipped.
          "list \"\"\n  list item \"Velimar Quostra anuncia a turnê \"Maré Alta\"\" (",
          " A nova turnê passa por doze capitais", "    button \"VER NOTÍCIA COMPLETA\"\n",
          "  button \"CARREGAR MAIS\" [offscreen]\n"}},
        {"discography",
         [](AppFixture& app) { goTo(app, "scene-discography"); },
         {"page tab list \"\"\n  page tab \"", "[selected]",
          // Each track is an item of its own, not words of the album's description.
          "  list item \"Maré Alta\" (Velimar Quostra 9 músicas Lançado em Agosto 2026)\n"
          "    button \"COMPRAR ÁLBUM DIGITAL\"\n"
          "    list item \"Maré Alta\" (01)\n      button \"Reproduzir Maré Alta\"\n"
          "      button \"LETRA\"\n    list item \"Farol de Vidro\" (02)\n",
          // Named by the whole title, however short its line cuts it.
          "    list item \"Onde o Rio Encontra o Mar\" (07)\n"}},
        {"settings",
         [](AppFixture& app) { goTo(app, "scene-settings"); },
         {"check box \"Notícias\" [checked]\ncheck box \"Agenda\" [checked]\n"
          "check box \"Vídeos\" [checked]\ncheck box \"Fotos\"\ncheck box \"Discografia\"\n"}},
        {"side menu",
         [](AppFixture& app) {
             app.ctx().MENU->show();
             app.run(1000);
         },
         {"menu \"\"\n  menu item \"Velimar Quostra\"\n  menu item \"Configurações\"\n",
          "  menu item \"Notícias\"\n  menu item \"Agenda\"\n"}},
        {"alert",
         [](AppFixture& app) {
             app.harness().platform().native->showAlert("Atenção", "A foto foi salva!", {"OK"}, {});
             app.run(500);
         },
         {"dialog \"\"\n  text \"Atenção\"\n  text \"A foto foi salva!\"\n  button \"OK\"\n"}},
    };
    // A new app for each case, so a menu or alert left open in one is not in the next one's tree.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        AppFixture app;
        ASSERT_TRUE(app.bootToHome());
        c.open(app);
        const std::string tree = plat::describeAccessTree(treeOf(app));
        // Each run is looked for after the end of the one before: a run of 40 bytes found at 100
        // moves the start to 140. A missing run leaves the start where it was, so the later ones
        // are still checked.
        std::size_t from = 0;
        for (const std::string& run : c.reads) {
            const std::size_t at = tree.find(run, from);
            EXPECT_NE(at, std::string::npos) << "missing:\n" << run << "\nin:\n" << tree;
            if (at != std::string::npos) from = at + run.size();
        }
    }
}

TEST(AccessTree, ThePlayerNamesItsButtonsAndReadsItsBar) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    goTo(app, "scene-preview");
    ASSERT_TRUE(app.harness().tapText("Maré Alta"));
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "scene-preview-player"; }));
    app.run(1500);
    closeAdvert(app);
    const std::string tree = plat::describeAccessTree(treeOf(app));
    // The toggles end with a line break, so they must start without "[checked]". The progress bar
    // has none, which leaves the rest of its line free.
    for (const char* line : {"toggle button \"Repetir\"\n", "toggle button \"Aleatório\"\n",
                             "progress bar \"Progresso\"", "button \"Reproduzir\"\n",
                             "button \"Anterior\"\n", "button \"Próxima\"\n"})
        EXPECT_TRUE(contains(tree, line)) << line << "\nin:\n" << tree;
    // Pause shows only while playing.
    EXPECT_FALSE(contains(tree, "\"Pausar\"")) << tree;

    // A toggle's state follows its press.
    const plat::AccessNode before = treeOf(app);
    // The press uses the earlier reading; the new state shows only in a tree read afterwards.
    for (const plat::AccessNode* n : plat::pressableNodes(before))
        if (n->name == "Repetir") plat::pressObject(app.harness().platform(), *n->object.get());
    app.run(300);
    EXPECT_TRUE(
        contains(plat::describeAccessTree(treeOf(app)), "toggle button \"Repetir\" [checked]\n"));
}

// Two separate apps get the same boot and the same 1500 ms, and differ only in how "MÚSICAS" is
// activated. The scene reached and the analytics events must then be equal.
TEST(AccessTree, APressOpensTheDiscographyExactlyAsATapDoes) {
    struct Run {
        std::string scene;
        std::vector<std::string> events;
    };
    // The checks inside are EXPECT, since gtest's ASSERT returns without a value and can't stand
    // in a lambda that returns a Run.
    auto afterSongs = [](bool tap) {
        AppFixture app;
        EXPECT_TRUE(app.bootToHome());
        // Boot logs events of its own; counting them first lets the comparison start at those the
        // activation caused.
        const std::size_t before = app.events().size();
        if (tap) {
            EXPECT_TRUE(app.harness().tapText("MÚSICAS"));
        } else {
            const plat::AccessNode tree = treeOf(app);
            bool pressed = false;
            for (const plat::AccessNode* n : plat::pressableNodes(tree))
                if (n->name == "MÚSICAS")
                    pressed = plat::pressObject(app.harness().platform(), *n->object.get());
            EXPECT_TRUE(pressed);
        }
        app.run(1500);
        const auto& all = app.events();
        // The events are copied out because the app they belong to ends with this lambda.
        return Run{app.currentScene(), {all.begin() + long(before), all.end()}};
    };
    const Run tapped = afterSongs(true);
    const Run pressed = afterSongs(false);
    EXPECT_EQ(tapped.scene, "scene-discography");
    EXPECT_EQ(pressed.scene, tapped.scene);
    // Two empty lists would be equal as well, so the tap must have logged something for the next
    // check to mean anything.
    EXPECT_FALSE(tapped.events.empty());
    EXPECT_EQ(pressed.events, tapped.events);
}

// The slide lasts 800 ms and the tree is read after 100 ms, well inside it.
TEST(AccessTree, WhileATransitionRunsControlsAreUnavailableAndPressesDoNothing) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    plat::GotoOptions slow;
    slow.effect = "slideLeft";
    slow.time = 800;
    app.harness().scenes().gotoScene("scene-news", slow);
    app.run(100);
    const plat::AccessNode tree = treeOf(app);
    const auto order = plat::pressableNodes(tree);
    // Without a node the loop below would check nothing and front() would be invalid.
    ASSERT_FALSE(order.empty());
    for (const plat::AccessNode* n : order) EXPECT_TRUE(n->unavailable) << n->name;
    EXPECT_FALSE(plat::pressObject(app.harness().platform(), *order.front()->object.get()));
}

}  // namespace
}  // namespace vq::test

/*
 * Builds small display trees on a real Core and checks what the platform reports as visible on
 * screen. Each text goes in through the text() helper, and then isVisible, the find functions or
 * screenSignature read the tree back. Visibility is asked with the touch object as well as the
 * display, because a text can be hidden by something in front that takes its touches, not only by
 * its own state. The later tests cover searching and ordering, and a signature that follows only
 * what is shown.
 */
#include "platform/script/visible-text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/display/core-fixture.h"

namespace plat {
namespace {

using testing::Core;

Text* text(Group& parent, const std::string& s, double x, double y) {
    return parent.newText({.text = s, .x = x, .y = y});
}

// Swallows every touch, as a veil does.
void takesTouches(DisplayObject& obj) {
    // Keeps the object in hit tests even when nothing of it is drawn; the side menu's veil below
    // has a fill with zero alpha.
    obj.setHitTestable(true);
    // Returning true marks the touch as handled, so nothing behind the object receives it.
    obj.onTouch = [](const TouchEvent&) { return true; };
}

// A scene that shows one text, "Abaixo", at (160, 300).
class TextScene : public Scene {
public:
    explicit TextScene(std::string s) : text_(std::move(s)) {}
    void create(const SceneEvent&) override { text(*view, text_, 160, 300); }

private:
    std::string text_;
};

TEST(VisibleText, IsWhatAPersonCouldSeeAndTouch) {
    const struct {
        const char* what;
        std::function<Text*(Core&)> build;
        bool visible;
    } cases[] = {
        {"a plain text", [](Core& c) { return text(c.display.sceneLayer(), "A", 160, 300); }, true},
        {"inside a hidden group",
         [](Core& c) {
             Group* g = c.display.sceneLayer().newGroup();
             g->setVisible(false);
             return text(*g, "A", 160, 300);
         },
         false},
        {"fully transparent",
         [](Core& c) {
             Text* t = text(c.display.sceneLayer(), "A", 160, 300);
             t->setAlpha(0);
             return t;
         },
         false},
        {"with its centre off the screen",
         [](Core& c) { return text(c.display.sceneLayer(), "A", -20, 300); }, false},
        {"clipped away by a container",
         [](Core& c) {
             // The container spans y 80 to 120. The text's local (0, 200) lands at (160, 300),
             // which is on the screen, so only the clipping can hide it.
             Container* box = c.display.sceneLayer().newContainer(100, 40);
             box->setPosition(160, 100);
             return text(*box, "A", 0, 200);
         },
         false},
        {"under the side menu's veil (a layer above the scenes)",
         [](Core& c) {
             Text* t = text(c.display.sceneLayer(), "A", 300, 300);
             Group* menu = c.display.stage().newGroup();
             // Spans x 280 to 320 over the full height, so it covers the text's centre at (300,
             // 300).
             Rect* veil = menu->newRect(300, 284, 40, 568);
             veil->setFillColor(0, 0, 0, 0);
             takesTouches(*veil);
             return t;
         },
         false},
        {"under a layer above that takes no touches",
         [](Core& c) {
             Text* t = text(c.display.sceneLayer(), "A", 160, 300);
             // Covers the whole screen and is drawn over the text, but has no listener: being
             // painted over does not by itself make a text invisible.
             c.display.stage().newGroup()->newRect(160, 284, 320, 568)->setAlpha(0.5);
             return t;
         },
         true},
        {"under its own button's hit area",
         [](Core& c) {
             Group* button = c.display.sceneLayer().newGroup();
             Text* t = text(*button, "A", 160, 300);
             // Created after the text, so it lies in front of it and takes its taps, yet the label
             // still counts as visible.
             Rect* hit = button->newRect(160, 300, 120, 40);
             hit->onTap = [](const TapEvent&) { return true; };
             return t;
         },
         true},
        {"under a veil over the whole screen in its own scene",
         [](Core& c) {
             Group* scene = c.display.sceneLayer().newGroup();
             Text* t = text(*scene, "A", 160, 300);
             // Text and veil share a parent here just as label and hit area do in the button case,
             // so a common parent alone does not keep a text visible.
             takesTouches(*scene->newRect(160, 284, 320, 568));
             return t;
         },
         false},
    };
    for (const auto& c : cases) {
        // A fresh Core for each case, so that no veil or layer from an earlier one covers the next
        // text.
        Core core;
        Text* t = c.build(core);
        EXPECT_EQ(isVisible(*t, core.touch), c.visible) << c.what;
    }
}

TEST(VisibleText, AModalOverlayHidesTheSceneBelowButNotItself) {
    Core core;
    core.scenes.registerScene("base", [] { return std::make_unique<TextScene>("Abaixo"); });
    core.scenes.registerScene("pop", [] { return std::make_unique<TextScene>("Acima"); });
    core.scenes.gotoScene("base", {});
    // Checked before the overlay opens, so that the empty result afterwards can only come from the
    // overlay.
    EXPECT_EQ(findVisibleTexts(core.display, core.touch, {"Abaixo"}).size(), 1u);
    core.scenes.showOverlay("pop", {.effect = "", .isModal = true});
    EXPECT_TRUE(findVisibleTexts(core.display, core.touch, {"Abaixo"}).empty());
    EXPECT_EQ(findVisibleTexts(core.display, core.touch, {"Acima"}).size(), 1u);
}

// The texts are added out of order, so neither creation order nor plain sorting by y gives the
// expected result: Item 3 at y 100 is higher than Item 2 at y 102, but they count as one line and
// x decides, 60 before 250.
TEST(VisibleText, FindsMatchesInReadingOrder) {
    Core core;
    Group& g = core.display.sceneLayer();
    text(g, "Item 3", 250, 100);
    text(g, "Item 2", 60, 102);  // the same line, a little lower
    text(g, "Item 1", 160, 50);
    text(g, "Outro", 160, 400);
    // Matches the search but is hidden, which is why asking for a fourth match below finds
    // nothing.
    text(g, "Item 4", 160, 200)->setVisible(false);

    std::vector<std::string> found;
    for (Text* t : findVisibleTexts(core.display, core.touch, {"Item", true}))
        found.push_back(t->text());
    EXPECT_EQ(found, (std::vector<std::string>{"Item 1", "Item 2", "Item 3"}));

    // The third field picks a match by its place in reading order, counted from one.
    EXPECT_EQ(findVisibleText(core.display, core.touch, {"Item", true, 3})->text(), "Item 3");
    EXPECT_EQ(findVisibleText(core.display, core.touch, {"Item", true, 4}), nullptr);
    EXPECT_EQ(findVisibleText(core.display, core.touch, {"Item"}), nullptr);  // exact by default
    EXPECT_EQ(findVisibleText(core.display, core.touch, {"Outro"})->text(), "Outro");
}

TEST(VisibleText, TheScreenSignatureChangesOnlyWithWhatIsShown) {
    Core core;
    Text* shown = text(core.display.sceneLayer(), "A", 160, 300);
    Group* hidden = core.display.sceneLayer().newGroup();
    hidden->setVisible(false);
    Text* inHidden = text(*hidden, "B", 160, 300);
    // Computes the signature anew on each call, from the tree as it stands then.
    const auto at = [&] { return screenSignature(core.display); };

    const auto rest = at();
    EXPECT_EQ(at(), rest);
    // The text moves, but its parent is hidden, so the picture stays the same.
    inHidden->setX(10);
    EXPECT_EQ(at(), rest);
    shown->setX(161);
    EXPECT_NE(at(), rest);
    // Going back to the old position must give the old value again, so the signature has to depend
    // on the state shown and not on how many changes were made.
    shown->setX(160);
    EXPECT_EQ(at(), rest);
    shown->setText("C");
    EXPECT_NE(at(), rest);
}

}  // namespace
}  // namespace plat

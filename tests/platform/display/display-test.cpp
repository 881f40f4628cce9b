#include "platform/display/display.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/utf8.h"
#include "tests/platform/display/core-fixture.h"

namespace plat {
namespace {

using testing::Core;

// Compares with a small tolerance because scaled and rotated corners come out of floating-point
// arithmetic.
void expectBounds(const Bounds& b, double x0, double y0, double x1, double y1) {
    EXPECT_NEAR(b.xMin, x0, 1e-9);
    EXPECT_NEAR(b.yMin, y0, 1e-9);
    EXPECT_NEAR(b.xMax, x1, 1e-9);
    EXPECT_NEAR(b.yMax, y1, 1e-9);
}

// The anchor point lands at (10 + 100, 5 + 50) = (110, 55) in every case, and the box is laid
// around it. Scaling by 2 and 0.5 makes it 80 x 10, so 70 to 150 by 50 to 60; a quarter turn swaps
// the sides, giving 100 to 120 by 35 to 75.
TEST(DisplayTree, ContentBoundsFollowAnchorScaleRotationAndParents) {
    struct Case {
        const char* what;
        double ax, ay, xs, ys, rot;
        Bounds want;
    };
    // A 40 x 20 rect at (100, 50) inside a group at (10, 5).
    const Case cases[] = {
        {"centre anchor", 0.5, 0.5, 1, 1, 0, {90, 45, 130, 65}},
        {"top-left anchor", 0, 0, 1, 1, 0, {110, 55, 150, 75}},
        {"bottom-right anchor", 1, 1, 1, 1, 0, {70, 35, 110, 55}},
        {"scaled about the anchor", 0.5, 0.5, 2, 0.5, 0, {70, 50, 150, 60}},
        {"quarter turn", 0.5, 0.5, 1, 1, 90, {100, 35, 120, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Core core;
        Group* g = core.display.stage().newGroup();
        g->setPosition(10, 5);
        Rect* r = g->newRect(100, 50, 40, 20);
        r->setAnchor(c.ax, c.ay);
        r->setScale(c.xs, c.ys);
        r->setRotation(c.rot);
        expectBounds(r->contentBounds(), c.want.xMin, c.want.yMin, c.want.xMax, c.want.yMax);
    }
}

TEST(DisplayTree, GroupsReportTheirChildrensExtent) {
    Core core;
    Group* g = core.display.stage().newGroup();
    g->setPosition(7, 9);
    // An empty group has no size, and its bounds shrink to the point where it stands.
    EXPECT_EQ(g->width(), 0);
    expectBounds(g->contentBounds(), 7, 9, 7, 9);
    g->setPosition(0, 0);
    g->newRect(0, 0, 20, 10);  // -10..10, -5..5
    g->newCircle(50, 0, 5);    // 45..55
    // From the rect's left edge at -10 to the circle's right edge at 55. The gap between them
    // counts, and the group's own position does not.
    EXPECT_DOUBLE_EQ(g->width(), 65);
    EXPECT_DOUBLE_EQ(g->height(), 10);
    g->setPosition(100, 100);
    expectBounds(g->contentBounds(), 90, 95, 155, 105);
}

// A group keeps its computed extent, so each change below it must invalidate every ancestor up to
// `outer`, two levels above the rect.
TEST(DisplayTree, GroupBoundsFollowChangesDeepInside) {
    Core core;
    Group* outer = core.display.stage().newGroup();
    Group* inner = outer->newGroup();
    Rect* r = inner->newRect(0, 0, 10, 10);
    EXPECT_DOUBLE_EQ(outer->width(), 10);  // computed once, then kept
    struct Step {
        const char* what;
        std::function<void()> change;
        double width;
    };
    // Filled in by the "sibling added" step and used by later ones. The steps build on each other
    // and must run in the listed order.
    Text* t = nullptr;
    const Step steps[] = {
        {"grandchild resized", [&] { r->setWidth(30); }, 30},
        {"grandchild moved", [&] { r->setX(10); }, 30},
        {"grandchild scaled", [&] { r->setXScale(2); }, 60},
        {"sibling added",
         [&] { t = inner->newText({.text = "abcdefghijklmnopqrstuvwxyz0123456789abcd"}); },
         280},  // 40 x 7 units, centred: wider than the rect
        {"text shortened", [&] { t->setText("ab"); }, 60},
        {"moved out", [&] { core.display.stage().insert(r); }, 14},
        {"removed", [&] { t->removeSelf(); }, 0},
    };
    // After the scaling the rect is 60 wide around x = 10, from -20 to 40. The shortened text is 2
    // x 7 = 14 wide and lies inside that, so the width stays 60 until the rect moves out and
    // leaves the 14.
    for (const Step& s : steps) {
        s.change();
        EXPECT_DOUBLE_EQ(outer->width(), s.width) << s.what;
    }
}

TEST(DisplayTree, InsertMovesBetweenParentsAndOrderCanChange) {
    Core core;
    Group& stage = core.display.stage();
    Group* a = stage.newGroup();
    Group* b = stage.newGroup();
    Rect* r1 = a->newRect(0, 0, 1, 1);
    Rect* r2 = a->newRect(0, 0, 1, 1);
    Rect* r3 = a->newRect(0, 0, 1, 1);
    EXPECT_EQ(b->insert(r1), r1);
    EXPECT_EQ(r1->parent(), b);
    // Inserting into another parent takes the object out of the old one, leaving r2 and r3 in `a`.
    EXPECT_EQ(a->numChildren(), 2u);
    r3->toBack();
    EXPECT_EQ(a->child(0), r3);
    r3->toFront();
    EXPECT_EQ(a->child(1), r3);
    // Inserting into the same parent only reorders: r3 goes to index 0 and the count stays the
    // same.
    a->insert(0, r3);
    EXPECT_EQ(a->child(0), r3);
    EXPECT_EQ(a->child(1), r2);
    // No cycles: a group cannot go inside itself or its own descendants.
    Group* inner = a->newGroup();
    // A refused insert returns null and leaves the tree as it was.
    EXPECT_EQ(inner->insert(a), nullptr);
    EXPECT_EQ(a->parent(), &stage);
}

// Weak references read null as soon as the object is removed, even though its memory lasts until a
// later frame. The listener hears of each object in the removed subtree once.
TEST(DisplayTree, RemoveDetachesAtOnceFreesLaterAndIsHarmlessTwice) {
    Core core;
    Group* g = core.display.stage().newGroup();
    Rect* r = g->newRect(0, 0, 10, 10);
    WeakRef<Group> weakGroup(g);
    WeakRef<Rect> weakChild(r);
    std::vector<std::uint64_t> told;
    core.display.addRemovalListener([&](DisplayObject& o) { told.push_back(o.id()); });

    g->removeSelf();
    EXPECT_EQ(weakGroup.get(), nullptr);
    EXPECT_EQ(weakChild.get(), nullptr);
    EXPECT_EQ(told.size(), 2u);  // the group and its child
    EXPECT_TRUE(g->isRemoved());
    g->removeSelf();  // still allocated until the next frame: harmless
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(core.display.stage().insert(g), nullptr);  // a removed object stays removed
    // Runs the frame that frees the objects; `g` and `r` must not be touched after this.
    core.runtime.advance(20);
    EXPECT_EQ(core.display.stage().numChildren(), 1u);  // only the scene layer
}

// The handler goes on running after its object is removed, which works only because freeing is put
// off. The finger's end must not reach the detached rect, so the count stays at one.
TEST(DisplayTree, ObjectMayRemoveItselfFromItsOwnListener) {
    Core core;
    Rect* r = core.display.stage().newRect(50, 50, 20, 20);
    int calls = 0;
    r->onTouch = [&calls, r](const TouchEvent&) {
        ++calls;
        r->removeSelf();
        return true;
    };
    core.touch.inject(TouchPhase::Began, 50, 50);
    core.touch.inject(TouchPhase::Ended, 50, 50);
    core.runtime.advance(20);
    EXPECT_EQ(calls, 1);
}

TEST(DisplayTree, ChangesAndContentVersion) {
    Core core;
    Text* t = core.display.stage().newText({.text = "Olá", .fontSize = 10});
    // Clears what creating the text recorded, so that the flag checked below can come only from
    // the move and the alpha.
    core.display.clearChanges();
    const auto v = t->contentVersion();
    t->setPosition(10, 10);
    t->setAlpha(0.5);
    EXPECT_TRUE(core.display.hasChanges());
    EXPECT_EQ(t->contentVersion(), v);  // moving needs no new raster
    core.display.clearChanges();
    t->setText("Olá");  // unchanged text
    EXPECT_FALSE(core.display.hasChanges());
    // New content raises the version, which tells that a raster made earlier no longer matches.
    t->setText("Tchau");
    EXPECT_GT(t->contentVersion(), v);
    EXPECT_TRUE(core.display.hasChanges());
}

TEST(DisplayText, SizeComesFromTheFontEngineAndWraps) {
    Core core;  // fixed engine: 0.5 x size per character, 1.2 x size per line
    Text* one = core.display.stage().newText({.text = "abcd", .fontSize = 10});
    EXPECT_DOUBLE_EQ(one->width(), 20);
    EXPECT_DOUBLE_EQ(one->height(), 12);
    // "aa bb" is 5 characters of 5 units, exactly the 25 allowed, so a line that just fits is not
    // broken.
    Text* wrapped = core.display.stage().newText({.text = "aa bb cc", .width = 25, .fontSize = 10});
    EXPECT_EQ(wrapped->layout().lines, (std::vector<std::string>{"aa bb", "cc"}));
    EXPECT_DOUBLE_EQ(wrapped->width(), 25);
    EXPECT_DOUBLE_EQ(wrapped->height(), 24);
}

// A width of 22 holds four characters, since a fifth would reach 25. The fixed engine counts a
// combining mark as a character too: "ab" with a mark needs 15 and not 12, so the letter moves to
// the next line with its mark. Where even one letter does not fit, it still gets a line, so
// wrapping always advances.
TEST(DisplayText, WrapsAtSpacesAndInsideWordsWiderThanALine) {
    struct Case {
        const char* what;
        std::string text;
        double width;  // a character is 5 wide
        std::vector<std::string> lines;
    } const cases[] = {
        {"at the last space that fits", "aa bb cc", 25, {"aa bb", "cc"}},
        {"a long word breaks inside", "abcdefghij", 22, {"abcd", "efgh", "ij"}},
        {"after the line before it", "ab abcdefghij", 22, {"ab", "abcd", "efgh", "ij"}},
        {"its rest shares a line", "abcdefgh ab", 30, {"abcdef", "gh ab"}},
        {"spaces inside a line stay", "a  b", 100, {"a  b"}},
        {"spaces at a break go", "aaaa   bb", 22, {"aaaa", "bb"}},
        {"a leading space stays", " aa", 100, {" aa"}},
        {"a mark stays with its letter", "a\u0301bc", 5, {"a\u0301", "b", "c"}},
        {"a mark that does not fit takes its letter", "ab\u0301", 12, {"a", "b\u0301"}},
        {"a line narrower than a character", "abc", 3, {"a", "b", "c"}},
        {"explicit breaks", "a\n\nb", 100, {"a", "", "b"}},
        {"no width: no wrapping", "aa bb cc", 0, {"aa bb cc"}},
        {"empty", "", 30, {""}},
    };
    Core core;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text* t = core.display.stage().newText({.text = c.text, .width = c.width, .fontSize = 10});
        EXPECT_EQ(t->layout().lines, c.lines);
        // Holds for the empty text as well, which keeps one empty line and so a height of 12.
        EXPECT_DOUBLE_EQ(t->height(), 12.0 * double(c.lines.size()));
    }
    // However long the word, every line fits and together they give it back.
    const std::string word(100000, 'x');
    const TextLayout& l =
        core.display.stage().newText({.text = word, .width = 288, .fontSize = 10})->layout();
    // A line of 288 holds 57 characters (285 units). 100000 / 57 gives 1754 full lines, and the
    // remaining 22 characters make one more.
    ASSERT_EQ(l.lines.size(), 100000u / 57 + 1);
    std::string joined;
    for (const std::string& line : l.lines) joined += line;
    EXPECT_EQ(joined, word);
    EXPECT_DOUBLE_EQ(l.width, 57 * 5);
}

// Each byte that belongs to no valid sequence becomes one replacement character, so the three
// bytes of a surrogate give three. Valid text passes unchanged, four-byte characters included.
TEST(DisplayText, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string in, out;
    };
    const std::string r = "\xEF\xBF\xBD";
    // The literal with \xFF is split before "b" because a hex escape takes in every hex digit
    // after it, and b is one.
    const Case cases[] = {
        {"Notícias", "Notícias"},
        {"a\xFF"
         "b",
         "a" + r + "b"},
        {"\xC3", r},                  // truncated sequence
        {"\xC0\xAF", r + r},          // overlong
        {"\xED\xA0\x80", r + r + r},  // surrogate
        {"\xF0\x9F\x8E\xB5", "\xF0\x9F\x8E\xB5"},
    };
    for (const Case& c : cases) EXPECT_EQ(sanitizeUtf8(c.in), c.out) << c.in;
    Core core;
    // A text object cleans its string when it is created, so text() returns the repaired form.
    Text* t = core.display.stage().newText({.text = "x\xFF"});
    EXPECT_EQ(t->text(), "x" + r);
}

TEST(DisplayImage, VariantFollowsContentScaleAndFallsBack) {
    struct Case {
        double scale;
        std::vector<std::string> files;
        std::string want;
    };
    const Case cases[] = {
        {1.0, {"i.png", "i@2x.png", "i@3x.png"}, "i.png"},
        {1.5, {"i.png", "i@2x.png", "i@3x.png"}, "i@2x.png"},
        {2.4, {"i.png", "i@2x.png", "i@3x.png"}, "i@2x.png"},
        {2.5, {"i.png", "i@2x.png", "i@3x.png"}, "i@3x.png"},
        {3.0, {"i.png", "i@2x.png"}, "i@2x.png"},
        {3.0, {"i.png"}, "i.png"},
        {1.0, {"i@2x.png"}, ""},  // a larger variant is never picked below its scale
        {2.0, {}, ""},
    };
    for (const Case& c : cases) {
        Core core;
        core.display.setContentSize(320, 568, c.scale);
        // The in-memory source knows only the files added here, so each case controls which
        // variants exist.
        for (const auto& f : c.files) core.images.add(Directory::Resource, "images/" + f, {10, 10});
        EXPECT_EQ(core.display.resolveImage(Directory::Resource, "images/i.png"),
                  c.want.empty() ? "" : "images/" + c.want)
            << "scale " << c.scale;
    }
}

TEST(DisplayImage, NaturalSizeAndMissingFiles) {
    Core core;
    core.images.add(Directory::Temporary, "a@2x.jpg", {200, 100});
    Image* natural = core.display.stage().newImage("a.jpg", Directory::Temporary);
    EXPECT_DOUBLE_EQ(natural->width(), 100);  // pixels of the @2x file / 2
    EXPECT_EQ(natural->resolvedFile(), "a@2x.jpg");
    // The same name in another directory is another file.
    Image* missing = core.display.stage().newImageRect("a.jpg", Directory::Documents, 30, 40);
    // A missing file still gives an object of the requested size, so the layout around it does not
    // change.
    EXPECT_FALSE(missing->exists());
    EXPECT_DOUBLE_EQ(missing->width(), 30);
    EXPECT_DOUBLE_EQ(missing->height(), 40);
}

}  // namespace
}  // namespace plat

// Frames that repaint only what changed must look exactly like frames painted whole,
// and what nobody can see must cost no painting and no frames.
#include <gtest/gtest.h>

// Before Qt, whose "emit" keyword the scroll view's member would meet.
#include "platform/widget/scroll-view.h"

#include <QImage>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/display.h"
#include "platform/qt/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "platform/transition/transitions.h"
#include "tests/harness/harness.h"

namespace plat::qt {
namespace {

// A scene filled with one colour and a label.
class Plain : public Scene {
public:
    explicit Plain(Color c) : colour_(c) {}
    void create(const SceneEvent&) override {
        view->newRect(160, 284, 320, 568)->setFillColor(colour_);
        view->newText({.text = sceneName, .x = 160, .y = 300, .fontSize = 30});
    }

private:
    Color colour_;
};

// iPhone, 640 x 1136 pixels: overlapping blocks, a text, a picture, a clipped list
// and two scenes under them.
class DamageTest : public ::testing::Test {
protected:
    test::Harness h;
    Group& stage() { return h.display().stage(); }
    Rect* back = nullptr;
    Rect* front = nullptr;
    Text* label = nullptr;
    Image* picture = nullptr;
    Group* list = nullptr;
    Group* topList = nullptr;  // under the status bar
    Rect* still = nullptr;     // in the list's clip, not in the list
    Rect* above = nullptr;     // over the list's clip

    void SetUp() override {
        QImage stripes(90, 60, QImage::Format_RGB32);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 90; ++x)
                stripes.setPixel(x, y, qRgb(x * 2, y * 4, (x + y) % 2 * 255));
        ASSERT_TRUE(
            stripes.save(QString::fromStdString((h.folder() / "temporary" / "p.png").string())));
        h.scenes().registerScene("a", [] {
            return std::make_unique<Plain>(Color{0.1, 0.3, 0.5, 1});
        });
        h.scenes().registerScene("b", [] {
            return std::make_unique<Plain>(Color{0.6, 0.2, 0.1, 1});
        });
        h.scenes().registerScene("pop", [] {
            return std::make_unique<Plain>(Color{1, 1, 1, 0.6});
        });
        h.scenes().gotoScene("a", {});
        back = stage().newRect(100, 150, 80, 60);
        back->setFillColor({1, 0, 0, 1});
        front = stage().newRoundedRect(130.5, 170.25, 70, 50, 8);
        front->setFillColor({0, 0, 1, 0.8});
        front->setStrokeColor({1, 1, 0, 1});
        front->setStrokeWidth(3);
        label = stage().newText({.text = "NOTÍCIAS", .x = 220, .y = 320, .fontSize = 18});
        picture = stage().newImageRect("p.png", Directory::Temporary, 90, 60);
        picture->setPosition(90, 420);
        Container* box = stage().newContainer(200, 120);
        box->setPosition(200, 480);
        list = box->newGroup();
        for (int i = 0; i < 6; ++i) {
            Rect* row = list->newRect(0, -60 + i * 30, 180, 26);
            row->setFillColor({0.2 * i, 1 - 0.15 * i, 0.3, 1});
        }
        still = box->newRect(-70, 0, 20, 80);
        still->setFillColor({0.9, 0.9, 0.2, 0.7});
        above = stage().newRect(280, 500, 60, 30);
        above->setFillColor({0.3, 0.1, 0.8, 0.6});
        Container* top = stage().newContainer(320, 60);
        top->setPosition(160, 30);
        topList = top->newGroup();
        for (int i = 0; i < 8; ++i) {
            Rect* row = topList->newRect(40 + i * 40, 0, 36, 50);
            row->setFillColor({0.1 * i, 0.5, 1 - 0.1 * i, 1});
        }
        h.advance(20);
        h.backend().renderFrame(true);
    }

    std::vector<unsigned> grab() {
        std::vector<unsigned> px;
        px.reserve(640 * 1136);
        for (int y = 0; y < 1136; ++y)
            for (int x = 0; x < 640; ++x) px.push_back(h.backend().pixel(x, y));
        return px;
    }

    // Draws what changed, then the same state whole; returns the share of the screen
    // the first repainted. A raster drawn scaled while its scale moved is remade on the
    // next frame, so that frame is drawn too before comparing.
    double expectSameAsWhole() {
        double share = 0;
        if (h.backend().renderFrame())
            share = double(h.backend().lastRender().damagedPixels) / (640 * 1136);
        h.backend().renderFrame();
        const std::vector<unsigned> partial = grab();
        h.backend().renderFrame(true);
        const std::vector<unsigned> whole = grab();
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) wrong += partial[i] != whole[i];
        EXPECT_EQ(wrong, 0u) << "pixels that differ from a whole repaint";
        return share;
    }
};

TEST_F(DamageTest, RepaintingWhatChangedEqualsRepaintingEverything) {
    struct Case {
        const char* name;
        std::function<void()> change;
        double maxShare;  // of the screen repainted in the first frame
    };
    const std::vector<Case> cases = {
        {"reorder", [&] { back->toFront(); }, 0.05},
        {"move", [&] { front->setPosition(160.3, 190.7); }, 0.05},
        {"fade", [&] { back->setAlpha(0.35); }, 0.05},
        {"hide", [&] { front->setVisible(false); }, 0.05},
        {"text", [&] { label->setText("AGENDA"); }, 0.05},
        {"scale", [&] { picture->setScale(1.3, 1.3); }, 0.06},
        {"remove", [&] { back->removeSelf(); }, 0.05},
        {"leave the screen", [&] { label->setY(900); }, 0.05},
        {"scroll", [&] { list->setY(-37.5); }, 0.2},
        // Whole pixels: the clip's last pixels shift; painted are the uncovered strip and
        // where the still leaf, the one above and the picture under it lie.
        {"scroll by whole pixels", [&] { list->setY(list->y() + 12); }, 0.06},
        {"scroll by part of a pixel", [&] { list->setY(list->y() - 10.25); }, 0.2},
        // Still shifted (a repaint of the clip is 12 %): what changed is painted as well.
        {"scroll while a leaf changes",
         [&] {
             list->setY(list->y() - 6);
             still->setFillColor({0.1, 0.9, 0.9, 1});
         },
         0.08},
        {"scroll while a row changes",
         [&] {
             list->setY(list->y() + 6);
             static_cast<Rect*>(list->children()[2].get())->setFillColor({1, 1, 1, 1});
         },
         0.08},
        {"scroll while a row goes",
         [&] {
             list->setY(list->y() + 12);
             list->children()[4]->setVisible(false);
         },
         0.08},
        {"scroll while a row fades",
         [&] {
             list->setY(list->y() - 12);
             list->children()[3]->setAlpha(0.4);
         },
         0.1},
        // More leaves than are clipped by one at a time, in two bands far apart: each
        // band is painted, not all that lies between them.
        {"scroll while many leaves come far apart",
         [&] {
             list->setY(list->y() - 12);
             Group* dots = stage().newGroup();
             for (int i = 0; i < 26; ++i)
                 dots->newRect(20 + i % 13 * 20, i < 13 ? 100 : 555, 8, 8)
                     ->setFillColor({0.9, 0.5, 0.1, 1});
         },
         0.1},
        {"scroll sideways under the status bar", [&] { topList->setX(topList->x() - 15); }, 0.2},
        {"tween", [&] { h.transitions().to(front, {.x = 40, .rotation = 30}, {.time = 100}); },
         0.1},
        {"scene slide", [&] { h.scenes().gotoScene("b", {.effect = "slideLeft", .time = 100}); },
         1},
        {"overlay", [&] { h.scenes().showOverlay("pop", {.effect = "fade", .time = 100}); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_LE(expectSameAsWhole(), c.maxShare);
        // The frames of whatever it started, to the end and one past.
        for (int frame = 0; frame < 8; ++frame) {
            h.advance(Runtime::kFrameMs);
            expectSameAsWhole();
        }
    }
}

TEST_F(DamageTest, WhatOpaqueLeavesHideIsNeitherDamagedNorPainted) {
    // Over the whole fixture: an opaque ground, a leaf on it and covers over the leaf.
    QImage clear(90, 60, QImage::Format_ARGB32);
    clear.fill(qRgba(200, 100, 0, 255));
    for (int y = 29; y <= 31; ++y)
        for (int x = 0; x < 90; ++x) clear.setPixel(x, y, qRgba(0, 0, 0, 0));
    ASSERT_TRUE(
        clear.save(QString::fromStdString((h.folder() / "temporary" / "clear.png").string())));
    Group* layer = stage().newGroup();
    Rect* ground = layer->newRect(160, 284, 320, 568);
    ground->setFillColor({0.2, 0.2, 0.2, 1});
    Rect* leaf = layer->newRect(160, 300, 60, 40);
    leaf->setFillColor({1, 0, 0, 1});
    // Its clip scrolls by whole pixels; the leaf in it, outside the list, stays.
    Container* box = layer->newContainer(200, 100);
    box->setPosition(160, 450);
    Rect* clipped = box->newRect(0, 0, 40, 40);
    clipped->setFillColor({0, 1, 0, 1});
    Group* rows = box->newGroup();
    Rect* row = rows->newRect(0, 0, 100, 60);
    row->setFillColor({0.1, 0.1, 0.9, 1});
    std::vector<DisplayObject*> added;
    const auto rect = [&](double x, double y, double w, double hgt, Color c, double radius = 0) {
        Rect* r =
            radius > 0 ? layer->newRoundedRect(x, y, w, hgt, radius) : layer->newRect(x, y, w, hgt);
        r->setFillColor(c);
        added.push_back(r);
        return r;
    };
    const auto photo = [&](double x) {
        Image* p = layer->newImageRect("p.png", Directory::Temporary, 160, 568);
        p->setPosition(x, 284);
        added.push_back(p);
        return p;
    };
    const Color opaque{0.9, 0.8, 0.1, 1};
    struct Case {
        const char* name;
        std::function<void()> build;              // covers added over the leaf
        std::function<void()> change;             // then
        double maxShare;                          // of the screen repainted in its first frame
        std::function<bool()> showsThrough = {};  // what lies under shows where it should
    };
    const std::vector<Case> cases = {
        {"a leaf changes under two covers side by side",
         [&] {
             rect(80, 300, 160, 200, opaque);
             rect(240, 300, 160, 200, opaque);
         },
         [&] {
             leaf->setFillColor({0, 1, 1, 1});
         },
         0},
        {"the ground changes under two photos side by side",
         [&] {
             photo(80);
             photo(240);
         },
         [&] {
             ground->setFillColor({0.5, 0.1, 0.5, 1});
         },
         0},
        {"two photos slide over the ground",
         [&] {
             photo(80);
             photo(240);
         },
         [&] {
             for (DisplayObject* p : added) p->setX(p->x() - 30.25);
         },
         1},
        {"a leaf changes and goes under a cover", [&] { rect(300, 300, 80, 60, opaque); },
         [&] {
             leaf->setFillColor({0, 0, 1, 1});
             added[0]->setX(160);
         },
         0.06},
        // Where it was (or is) painted, though hidden where it is (or was).
        {"a leaf moves under a still cover", [&] { rect(250, 300, 100, 80, opaque); },
         [&] { leaf->setX(250); }, 0.04},
        {"a leaf moves out from under a still cover",
         [&] {
             rect(250, 300, 100, 80, opaque);
             leaf->setX(250);
         },
         [&] { leaf->setX(160); }, 0.04},
        {"a cover moves off a leaf that changes", [&] { rect(160, 300, 80, 60, opaque); },
         [&] {
             leaf->setFillColor({0, 1, 0, 1});
             added[0]->setX(40);
         },
         0.06},
        {"a scrolled cover moves off a still leaf in its clip", [&] {},
         [&] { rows->setX(rows->x() + 60); }, 0.05},
        {"a translucent cover over a leaf that changes",
         [&] {
             rect(160, 300, 80, 60, {0.9, 0.8, 0.1, 0.9});
         },
         [&] {
             leaf->setFillColor({1, 1, 1, 1});
         },
         0.03},
        {"a faded cover over a leaf that changes",
         [&] { rect(160, 300, 80, 60, opaque)->setAlpha(0.9); },
         [&] {
             leaf->setFillColor({1, 1, 1, 1});
         },
         0.03},
        {"a photo with clear pixels over a leaf that changes",
         [&] {
             added.push_back(layer->newImageRect("clear.png", Directory::Temporary, 160, 568));
             added.back()->setPosition(160, 284);
         },
         [&] {
             leaf->setFillColor({0, 0, 1, 1});
         },
         1,
         // Its clear rows, across the middle of the screen, show the leaf.
         [&] { return h.backend().pixel(320, 577) == qRgb(0, 0, 255); }},
        {"a faded photo over a ground that changes", [&] { photo(160)->setAlpha(0.9); },
         [&] {
             ground->setFillColor({0.1, 0.5, 0.1, 1});
         },
         1},
        // The leaf lies in the corners, outside the rounded edge.
        {"a rounded cover over a leaf that changes", [&] { rect(160, 300, 64, 44, opaque, 14); },
         [&] {
             leaf->setFillColor({1, 0, 1, 1});
         },
         0.03, [&] { return h.backend().pixel(262, 562) == qRgb(255, 0, 255); }},
        {"a turned cover over a leaf that changes",
         [&] { rect(160, 300, 70, 70, opaque)->setRotation(20); },
         [&] {
             leaf->setFillColor({0.5, 0.5, 1, 1});
         },
         0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (DisplayObject* o : added) o->removeSelf();
        added.clear();
        row->setX(0);
        leaf->setFillColor({1, 0, 0, 1});
        leaf->setX(160);
        ground->setFillColor({0.2, 0.2, 0.2, 1});
        c.build();
        h.advance(20);
        h.backend().renderFrame(true);
        c.change();
        EXPECT_LE(expectSameAsWhole(), c.maxShare);
        if (c.showsThrough) {
            EXPECT_TRUE(c.showsThrough());
        }
    }
}

TEST_F(DamageTest, WhatFollowsATurnedClipIsDrawnWhole) {
    // A turned clip sets the painter's transform; the next unclipped leaf must not inherit
    // it in its clip, or it vanishes (a top bar over a turned list did).
    Container* turned = stage().newContainer(60, 60);
    turned->setPosition(60, 60);
    turned->setRotation(10);
    turned->newRect(0, 0, 40, 40)->setFillColor({0, 1, 0, 1});
    Rect* after = stage().newRect(260, 40, 100, 60);
    after->setFillColor({1, 0, 1, 1});
    h.advance(20);
    h.backend().renderFrame(true);
    EXPECT_EQ(h.backend().pixel(560, 80), qRgb(255, 0, 255));
    EXPECT_EQ(expectSameAsWhole(), 0);
}

TEST_F(DamageTest, NothingChangedPaintsNothing) {
    EXPECT_FALSE(h.backend().renderFrame());
    front->setX(front->x());  // the same value
    EXPECT_FALSE(h.backend().renderFrame());
}

TEST_F(DamageTest, AnimationsNobodyCanSeeMarkNothing) {
    Rect* hidden = stage().newRect(50, 50, 20, 20);
    hidden->setVisible(false);
    Rect* away = stage().newRect(50, 900, 20, 20);  // below the screen
    Group* otherScene = h.scenes().stage().newGroup();
    otherScene->setVisible(false);  // as a scene that is not shown
    Rect* inScene = otherScene->newRect(50, 50, 20, 20);
    h.advance(20);
    h.backend().renderFrame();
    h.display().clearChanges();

    int done = 0;
    const auto count = [&done](DisplayObject*) { ++done; };
    const std::uint64_t framesBefore = h.runtime().framesRun();
    h.transitions().to(hidden, {.x = 200, .alpha = 0.5}, {.time = 300, .onComplete = count});
    h.transitions().to(inScene, {.rotation = 90}, {.time = 300, .onComplete = count});
    h.advance(200);
    EXPECT_FALSE(h.display().hasChanges());
    // Hidden targets run no frames: the one that starts them and nothing until they end.
    EXPECT_LE(h.runtime().framesRun() - framesBefore, 1u);
    h.advance(150);
    EXPECT_EQ(done, 2);  // ended on time all the same
    EXPECT_DOUBLE_EQ(hidden->x(), 200);

    h.transitions().to(away, {.x = 250, .alpha = 0.2}, {.time = 200});
    h.advance(250);
    EXPECT_FALSE(h.display().hasChanges());
    EXPECT_FALSE(h.backend().renderFrame());
}

TEST_F(DamageTest, AtRestTheFrameLoopAsksForNothing) {
    ScrollViewOptions o;
    o.height = 300;
    auto* scroll = stage().add<ScrollView>(h.platform(), o);
    for (int i = 0; i < 40; ++i) scroll->insert(stage().newRect(160, 20 + i * 40, 300, 30));
    h.transitions().to(front, {.x = 60}, {.time = 200});
    h.drag({160, 250}, {160, 100}, 100);  // a fling
    EXPECT_TRUE(h.runtime().wantsFrame());
    h.advance(5000);  // the fling and the tween end
    h.backend().renderFrame();
    EXPECT_FALSE(h.runtime().wantsFrame());
    EXPECT_TRUE(std::isinf(h.runtime().nextDueTime()));
    const std::uint64_t frames = h.runtime().framesRun();
    h.advance(10000);
    EXPECT_EQ(h.runtime().framesRun(), frames);
    EXPECT_FALSE(h.backend().renderFrame());
}

}  // namespace
}  // namespace plat::qt

// Rasters made ahead in idle time must be the ones a frame would have made, stay within
// the picture memory, and a text raster cut to its ink must draw as the whole one did.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/qt/backend.h"
#include "platform/qt/renderer.h"
#include "tests/harness/harness.h"

namespace plat::qt {
namespace {

TEST(InkOf, TheCutPutBackWhereItWasGivesTheWholeRaster) {
    struct Case {
        const char* name;
        QRect ink;  // painted pixels; empty: none
        QRect cut;  // what is kept
    };
    const std::vector<Case> cases = {
        {"in the middle", {10, 6, 5, 3}, {9, 5, 7, 5}},
        {"one pixel", {3, 17, 1, 1}, {2, 16, 3, 3}},
        {"against the top left", {0, 0, 4, 2}, {0, 0, 5, 3}},
        {"against the bottom right", {30, 18, 10, 2}, {29, 17, 11, 3}},
        {"everything", {0, 0, 40, 20}, {0, 0, 40, 20}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage whole(40, 20, QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        // Faint antialiased edges count as ink: the corners are barely there.
        for (int y = c.ink.top(); y <= c.ink.bottom(); ++y)
            for (int x = c.ink.left(); x <= c.ink.right(); ++x)
                whole.setPixel(x, y, qRgba(0, 0, 9, x == c.ink.left() ? 3 : 200));
        QPoint offset(-1, -1);
        const QImage cut = inkOf(whole, offset);
        if (c.cut.isEmpty()) {
            EXPECT_TRUE(cut.isNull());
            continue;
        }
        EXPECT_EQ(QRect(offset, cut.size()), c.cut);
        QImage back(whole.size(), QImage::Format_ARGB32_Premultiplied);
        back.fill(Qt::transparent);
        QPainter(&back).drawImage(offset, cut);
        EXPECT_EQ(back, whole);
    }
}

TEST(InkOf, ATextsInkLiesInItsBox) {
    test::Harness h;  // 2 pixels a unit
    struct Case {
        const char* text;
        Align align;
    };
    // Capitals without accents stay inside the line box, from its left or right end.
    for (const Case& c : {Case{"HEH", Align::Left}, Case{"HIH", Align::Right}}) {
        SCOPED_TRACE(c.text);
        Text* t = h.display().stage().newText(
            {.text = c.text, .x = 100, .y = 100, .width = 120, .fontSize = 30, .align = c.align});
        t->setAnchor(0, 0);
        t->setFillColor({0, 0, 0, 1});
        h.display().stage().newRect(160, 284, 320, 568)->toBack();  // white
        h.advance(20);
        h.backend().renderFrame(true);
        QRect ink;
        for (int y = 0; y < 1136; ++y)
            for (int x = 0; x < 640; ++x)
                if (qRed(h.backend().pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
        const QRect box(200, 200, int(t->width() * 2), int(t->height() * 2));
        EXPECT_TRUE(box.contains(ink))
            << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        // It starts (or ends) within a side bearing of the box.
        if (c.align == Align::Left)
            EXPECT_LE(ink.left() - box.left(), 6);
        else
            EXPECT_LE(box.right() - ink.right(), 6);
        t->removeSelf();
    }
}

// Two identical screens (iphone, 640 x 1136 pixels): a clipped list of texts, pictures
// and picture-filled cards running below the screen, and a panel left of it.
class PrepareTest : public ::testing::Test {
protected:
    struct Screen {
        std::unique_ptr<test::Harness> h = std::make_unique<test::Harness>();
        Group* list = nullptr;
    };
    Screen ahead, onFrame;

    void build(Screen& s) {
        QImage picture(64, 40, QImage::Format_RGB32);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 64; ++x) picture.setPixel(x, y, qRgb(x * 4, y * 6, 90));
        ASSERT_TRUE(
            picture.save(QString::fromStdString((s.h->folder() / "temporary" / "p.png").string())));
        Group& stage = s.h->display().stage();
        Container* view = stage.newContainer(320, 500);
        view->setPosition(160, 300);
        s.list = view->newGroup();
        for (int i = 0; i < 12; ++i) {
            const double top = -230 + i * 110;
            Text* title = s.list->newText({.text = "Notícia " + std::to_string(i) + ": São João",
                                           .x = 0,
                                           .y = top,
                                           .width = 260,
                                           .fontSize = 13.0 + i % 3});
            title->setFillColor({0.1, 0.1, 0.2, 1});
            Image* photo = s.list->newImageRect("p.png", Directory::Temporary, 96, 60);
            photo->setPosition(-90, top + 50);
            Rect* card = s.list->newRoundedRect(60, top + 50, 120, 60, 8);
            card->setFillImage("p.png", Directory::Temporary);
        }
        Group* panel = stage.newGroup();
        panel->setX(-320);
        panel->newText({.text = "Músicas", .x = 100, .y = 200, .fontSize = 20});
        s.h->advance(20);
        s.h->backend().renderFrame(true);
    }

    void SetUp() override {
        build(ahead);
        build(onFrame);
    }

    static std::vector<unsigned> grab(test::Harness& h) {
        std::vector<unsigned> px;
        for (int y = 0; y < 1136; ++y)
            for (int x = 0; x < 640; ++x) px.push_back(h.backend().pixel(x, y));
        return px;
    }
};

TEST_F(PrepareTest, PreparedRastersAreTheOnesAFrameMakes) {
    EXPECT_FALSE(ahead.h->backend().prepare(1000));  // all made
    const int prepared = ahead.h->backend().lastRender().prepared;
    EXPECT_GE(prepared, 4);
    EXPECT_FALSE(ahead.h->backend().prepare(1000));
    EXPECT_EQ(ahead.h->backend().lastRender().prepared, prepared);  // nothing made twice
    // Scrolled by whole and by part pixels, then further, preparing between frames.
    for (double dy : {-240.0, -117.25, -250.0}) {
        SCOPED_TRACE(dy);
        ahead.h->backend().prepare(1000);
        for (Screen* s : {&ahead, &onFrame}) {
            s->list->setY(s->list->y() + dy);
            s->h->advance(20);
            s->h->backend().renderFrame();
        }
        EXPECT_EQ(ahead.h->backend().lastRender().rasterized, 0);
        EXPECT_GT(onFrame.h->backend().lastRender().rasterized, 0);
        EXPECT_EQ(grab(*ahead.h), grab(*onFrame.h));
    }
}

TEST_F(PrepareTest, PreparingStaysWithinThePictureMemoryAndGoesFirst) {
    // The twin, with memory to spare, tells what preparing everything takes.
    Backend& all = onFrame.h->backend();
    const std::size_t onScreen = all.lastRender().pictureBytes;
    all.prepare(1000);
    const int everything = all.lastRender().prepared;
    const std::size_t half = (all.lastRender().pictureBytes - onScreen) / 2;
    ASSERT_GT(everything, 2);
    Backend& b = ahead.h->backend();
    b.setPictureMemory(onScreen + half);
    b.prepare(1000);
    const int prepared = b.lastRender().prepared;
    EXPECT_GT(prepared, 0);
    EXPECT_LT(prepared, everything) << "more than the memory has room for";
    EXPECT_LE(b.lastRender().pictureBytes, onScreen + half);
    const std::size_t held = b.lastRender().cachedRasters;
    b.renderFrame(true);
    EXPECT_EQ(b.lastRender().rasterized, 0);
    EXPECT_EQ(b.lastRender().cachedRasters, held);
    // Memory for what is on screen only: the prepared rasters go, the drawn ones stay.
    b.setPictureMemory(onScreen + 20'000);
    b.renderFrame(true);
    EXPECT_EQ(b.lastRender().rasterized, 0);
    EXPECT_LT(b.lastRender().cachedRasters, held);
    EXPECT_LE(b.lastRender().pictureBytes, onScreen + 20'000);
}

}  // namespace
}  // namespace plat::qt

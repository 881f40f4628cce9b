/*
 * Builds small scenes on the harness's stage, renders them through the Qt backend, then checks
 * single pixels and the counters of the last render. Many tests change the scene between frames,
 * because what the backend keeps from one frame to the next, such as text rasters, group bounds
 * and tinted pictures, must follow the change. The order of edits and renders is therefore part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/qt/backend.h"
#include "tests/harness/harness.h"

namespace plat::qt {
namespace {

namespace fs = std::filesystem;

// iPhone: 2 device pixels per unit; pixels are read in device coordinates.
class RenderTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so objects, rasters and counters start afresh.
    test::Harness h;
    Group& stage() { return h.display().stage(); }
    // Takes units and truncates to a pixel: at(43, 100) reads pixel (86, 200), and steps of half a
    // unit visit neighbouring pixels.
    unsigned at(double ux, double uy) { return h.backend().pixel(int(ux * 2), int(uy * 2)); }
    // x and y are the centre: a square at 50 covers 40 to 60.
    Rect* square(Group& parent, double x, double y, Color c) {
        Rect* r = parent.newRect(x, y, 20, 20);
        r->setFillColor(c);
        return r;
    }
    // Passes true, unlike the tests that call renderFrame() bare to see what an ordinary frame
    // does.
    void render() { h.backend().renderFrame(true); }
};

TextOptions textAt(std::string text, double x, double y, double size = 14) {
    TextOptions o;
    o.text = std::move(text);
    o.x = x;
    o.y = y;
    o.fontSize = size;
    return o;
}

constexpr unsigned kBlack = 0xff000000, kRed = 0xffff0000, kBlue = 0xff0000ff;

TEST_F(RenderTest, PaintsInOrderAndSkipsWhatCannotBeSeen) {
    square(stage(), 50, 100, {1, 0, 0, 1});
    square(stage(), 55, 100, {0, 0, 1, 1});  // over the red one's right part
    square(stage(), 150, 100, {1, 0, 0, 1})->setVisible(false);
    square(stage(), 200, 100, {1, 0, 0, 1})->setAlpha(0);
    Group* away = stage().newGroup();
    away->setPosition(0, 2000);
    for (int i = 0; i < 5; ++i) square(*away, 10 + i, 10, {1, 0, 0, 1});
    render();
    // Red covers 40 to 60 and blue 45 to 65, so 43 is red alone, while 58 lies in both and shows
    // the later one.
    EXPECT_EQ(at(43, 100), kRed);
    EXPECT_EQ(at(58, 100), kBlue);
    EXPECT_EQ(at(150, 100), kBlack);
    EXPECT_EQ(at(200, 100), kBlack);
    // Two squares drawn; the hidden, transparent and off-screen subtree skipped whole.
    EXPECT_EQ(h.backend().lastRender().drawn, 2);
    // At least three: the two squares and the group, which may count once for its five children.
    EXPECT_GE(h.backend().lastRender().skipped, 3);
}

TEST_F(RenderTest, CulledSubtreesReturnWhenTheirInsidesMove) {
    // Group bounds are cached for culling; changes deep inside must reach them.
    Group* list = stage().newGroup();
    Group* card = list->newGroup();
    // At y 900 it lies below the 568 units of the screen, so the first frame culls it.
    Rect* r = square(*card, 100, 900, {1, 0, 0, 1});
    render();
    EXPECT_EQ(h.backend().lastRender().drawn, 0);

    r->setY(100);
    render();
    EXPECT_EQ(at(100, 100), kRed);

    Group* other = stage().newGroup();
    other->setPosition(0, 2000);
    // Both parents are affected: list loses the square and other gains it, at y 2100 on the stage.
    other->insert(r);  // moved away with its new parent
    render();
    EXPECT_EQ(at(100, 100), kBlack);
    list->insert(r);
    render();
    EXPECT_EQ(at(100, 100), kRed);
    // The square's centre at 100 less half its height, 10, gives 90; bounds left from an earlier
    // place would differ.
    EXPECT_DOUBLE_EQ(list->contentBounds().yMin, 90);
}

TEST_F(RenderTest, ContainersClipTheirChildren) {
    Container* box = stage().newContainer(40, 40);
    box->setPosition(100, 100);
    // The container spans 80 to 120 and this bar 0 to 200, so 118 is inside the clip and 125 is
    // bar that must be cut off.
    Rect* wide = box->newRect(0, 0, 200, 10);
    wide->setFillColor(1, 0, 0);
    render();
    EXPECT_EQ(at(100, 100), kRed);
    EXPECT_EQ(at(118, 100), kRed);
    EXPECT_EQ(at(125, 100), kBlack);
}

TEST_F(RenderTest, WhatAnOpaqueShapeCoversIsNotDrawnButItsEdgesShowWhatIsUnder) {
    // Leaves a green frame behind. If the next one skipped the background under the blended edges,
    // green would show through and break the comparison of green with red below.
    Rect* green = stage().newRect(160, 284, 320, 568);
    green->setFillColor({0, 1, 0, 1});
    render();
    green->removeSelf();
    square(stage(), 200, 200, {1, 0, 0, 1});  // wholly under the card: not drawn
    // The right edge is at 200 + 50.15 = 250.15 units, or pixel 500.3, so pixel 500 is covered by
    // 0.3 and white over black gives about 77.
    Rect* card = stage().newRoundedRect(200, 200, 100.3, 100.3, 12);
    card->setFillColor({1, 1, 1, 1});
    Rect* plain = stage().newRect(200, 400, 100.3, 50);
    plain->setFillColor({1, 1, 1, 1});
    h.backend().renderFrame();
    EXPECT_EQ(h.backend().lastRender().drawn, 2);
    EXPECT_EQ(at(200, 200), 0xffffffff);
    // The corner's arc is centred near 161.85 with radius 12; this point is about 15 away, hence
    // outside it.
    EXPECT_EQ(at(151, 151), kBlack);  // beyond the rounded corner
    // An antialiased edge (a third of pixel 500) blends white with the black under it.
    for (int y : {400, 800}) {
        // Row 400 crosses the rounded card and row 800 the plain rectangle, so both kinds of shape
        // are checked.
        const QColor edge = QColor::fromRgba(h.backend().pixel(500, y));
        EXPECT_NEAR(edge.red(), 77, 3);
        EXPECT_EQ(edge.green(), edge.red());
    }
}

TEST_F(RenderTest, HalfTransparentGroupsBlendTheirChildren) {
    Group* g = stage().newGroup();
    g->setAlpha(0.5);
    square(*g, 100, 100, {1, 1, 1, 1});
    render();
    const QColor c = QColor::fromRgba(at(100, 100));
    EXPECT_NEAR(c.red(), 128, 2);
}

TEST_F(RenderTest, TextIsRasterizedOnceUntilItsContentChanges) {
    Text* t = stage().newText(textAt("CARREGAR MAIS", 160, 200, 16));
    render();
    EXPECT_EQ(h.backend().lastRender().rasterized, 1);

    t->setPosition(100, 300);  // moving reuses the raster
    t->setAlpha(0.7);
    render();
    EXPECT_EQ(h.backend().lastRender().rasterized, 0);

    t->setText("NÃO HÁ MAIS POSTS");
    render();
    EXPECT_EQ(h.backend().lastRender().rasterized, 1);

    t->removeSelf();
    h.advance(20);  // removed objects are freed on the next frame
    render();
    EXPECT_EQ(h.backend().lastRender().cachedRasters, 0u);
}

TEST_F(RenderTest, AccentsOnCapitalsAreNotCutAtTheLineTop) {
    // Lato is the app's face; its accents rise above its ascent.
    ASSERT_TRUE(h.backend().addFont("Lato", "/usr/share/fonts/truetype/lato/Lato-Medium.ttf"));
    // The same number of capitals at the same size, with and without accents, so ink above the
    // line box can come only from the accents.
    TextOptions plainText = textAt("AAAA", 80, 200, 40),
                accentedText = textAt("\u00c1\u00c3\u00c1\u00c3", 240, 200, 40);
    plainText.font = accentedText.font = "Lato";
    Text* plain = stage().newText(plainText);
    Text* accented = stage().newText(accentedText);
    plain->setFillColor({1, 1, 1, 1});
    accented->setFillColor({1, 1, 1, 1});
    render();
    // Counts light pixels in the 12 units above the text's box. Half-unit steps equal one device
    // pixel, so none is skipped.
    auto inkAbove = [&](const Text& t) {
        const Bounds b = t.contentBounds();
        int ink = 0;
        for (double y = b.yMin - 12; y < b.yMin; y += 0.5)
            for (double x = b.xMin; x < b.xMax; x += 0.5) ink += QColor(at(x, y)).lightness() > 128;
        return ink;
    };
    // Capitals stay inside the line box; their accents rise above it and must still be drawn.
    EXPECT_EQ(inkAbove(*plain), 0);
    EXPECT_GT(inkAbove(*accented), 20);
}

TEST_F(RenderTest, DrawsOnlyWhenSomethingChanged) {
    square(stage(), 50, 50, {1, 0, 0, 1});
    EXPECT_TRUE(h.backend().renderFrame());
    // Nothing changed since the frame before, so no drawing takes place and the call returns
    // false.
    EXPECT_FALSE(h.backend().renderFrame());
    stage().child(1)->setX(60);
    EXPECT_TRUE(h.backend().renderFrame());
}

TEST_F(RenderTest, BadInputDrawsSafely) {
    // A missing picture keeps its size and draws nothing; invalid UTF-8 draws U+FFFD.
    Image* missing = stage().newImageRect("images/none.png", 100, 80);
    missing->setPosition(160, 100);
    // The literal is split because a hex escape takes as many hex digits as follow: "\xfef" would
    // read the f as part of the number.
    Text* broken = stage().newText(textAt(std::string("ca\xff\xfe") + "fé", 160, 300));
    render();
    EXPECT_DOUBLE_EQ(missing->width(), 100);
    EXPECT_EQ(at(160, 100), kBlack);
    // These three bytes are U+FFFD in UTF-8; the text object itself holds the replacement, not
    // just its raster.
    EXPECT_NE(broken->text().find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_GT(broken->width(), 0);
}

TEST_F(RenderTest, TintsMultiplyAPicturesColoursWithoutTouchingOthers) {
    const fs::path file = h.folder() / "temporary" / "white.png";
    QImage white(10, 10, QImage::Format_ARGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(QString::fromStdString(file.string())));
    Image* plain = stage().newImageRect("white.png", Directory::Temporary, 20, 20);
    // Same file and size as the plain one, so a tint written into shared pixels would colour both.
    Image* tinted = stage().newImageRect("white.png", Directory::Temporary, 20, 20);
    plain->setPosition(50, 100);
    tinted->setPosition(100, 100);
    tinted->setFillColor({0, 0, 1, 1});
    render();
    EXPECT_EQ(at(50, 100), 0xffffffffu);  // the shared picture stays white
    EXPECT_EQ(at(100, 100), kBlue);
    tinted->setFillColor({1, 0, 0, 1});  // a new tint draws anew
    render();
    EXPECT_EQ(at(100, 100), kRed);
    // White multiplies by one, so the original colours must return; a tint laid over the earlier
    // red result would stay red.
    tinted->setFillColor({1, 1, 1, 1});
    render();
    EXPECT_EQ(at(100, 100), 0xffffffffu);
}

TEST_F(RenderTest, PicturesAreDecodedAtTheirDrawnSize) {
    const fs::path file = h.folder() / "temporary" / "red.png";
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(file.string())));
    Image* img = stage().newImageRect("red.png", Directory::Temporary, 60, 30);
    img->setPosition(100, 100);
    render();
    // The 10 x 10 file fills 60 x 30 units around (100, 100), that is 70 to 130 across and 85 to
    // 115 down. The first three points lie just inside and the last just below.
    EXPECT_EQ(at(72, 100), kRed);
    EXPECT_EQ(at(128, 100), kRed);
    EXPECT_EQ(at(100, 112), kRed);
    EXPECT_EQ(at(100, 118), kBlack);
}

TEST_F(RenderTest, APictureWhoseBodyDoesNotDecodeIsReported) {
    std::vector<std::string> reported;
    h.display().addUndrawableListener([&](Directory dir, const std::string& file) {
        EXPECT_EQ(dir, Directory::Temporary);
        reported.push_back(file);
    });
    QImage picture(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) picture.setPixel(x, y, qRgb(x * 6, y * 6, 90));
    for (const char* name : {"whole.png", "corrupt.png"}) {
        const fs::path file = h.folder() / "temporary" / name;
        ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
        Image* shown = stage().newImageRect(name, Directory::Temporary, 40, 40);
        // Centres at 40 and 100 keep the two 40-unit pictures apart, so the pixel read at (40, 40)
        // belongs to whole.png alone.
        shown->setPosition(name[0] == 'w' ? 40 : 100, 40);
    }
    // The header and the end marker stay whole; the compressed pixels do not.
    const fs::path corrupt = h.folder() / "temporary" / "corrupt.png";
    std::string bytes;
    {
        // The block closes the input stream before the same file is truncated and rewritten.
        std::ifstream in(corrupt, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t idat = bytes.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // Starts past the four letters of the chunk type and the first four data bytes, and flips up
    // to 32 bytes. The limit of 12 spares the closing IEND chunk: length, type and checksum of
    // four bytes each.
    for (std::size_t i = idat + 8; i < idat + 40 && i + 12 < bytes.size(); ++i) bytes[i] ^= 0x5a;
    // The temporary stream is destroyed at the end of the statement, which writes the bytes out
    // before render() reads the file.
    std::ofstream(corrupt, std::ios::binary | std::ios::trunc) << bytes;

    render();
    render();
    // Comparing the whole list also fails if whole.png is reported or corrupt.png is told twice.
    EXPECT_EQ(reported, std::vector<std::string>{"corrupt.png"});
    EXPECT_NE(at(40, 40), kBlack) << "the whole one is drawn";
    render();
    EXPECT_EQ(reported.size(), 1u) << "told once, not every frame";
}

TEST_F(RenderTest, ScreenshotIsTheDeviceScreenWithItsStatusBar) {
    Rect* bg = stage().newRect(160, 284, 320, 568);
    bg->setFillColor(0, 0, 1);
    const fs::path png = h.folder() / "shot.png";
    ASSERT_TRUE(h.screenshot(png));
    QImage shot(QString::fromStdString(png.string()));
    EXPECT_EQ(shot.size(), QSize(640, 1136));
    EXPECT_EQ(shot.pixel(320, 600), kBlue);
    // The translucent status bar draws its clock over the content.
    int light = 0;
    // Looks at the top 40 rows around the middle, x 320. Pure blue has a lightness of about 127,
    // so only the light clock pixels pass 200.
    for (int x = 280; x < 360; ++x)
        for (int y = 0; y < 40; ++y) light += QColor(shot.pixel(x, y)).lightness() > 200;
    EXPECT_GT(light, 20);

    h.backend().setStatusBar(StatusBarStyle::Hidden);
    ASSERT_TRUE(h.screenshot(png));
    // With the bar hidden, a pixel in that same region shows the plain background.
    EXPECT_EQ(QImage(QString::fromStdString(png.string())).pixel(320, 20), kBlue);
    // The folder does not exist, so saving must return false.
    EXPECT_FALSE(h.screenshot(h.folder() / "no-such-dir" / "shot.png"));
}

}  // namespace
}  // namespace plat::qt

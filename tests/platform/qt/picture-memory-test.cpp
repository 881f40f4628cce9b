// Decoded pictures and rasters stay within one budget; what leaves the screen goes
// first and comes back as it was.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QImage>
#include <vector>

#include "platform/display/display.h"
#include "platform/qt/application.h"
#include "platform/qt/backend.h"
#include "tests/harness/harness.h"

namespace plat::qt {
namespace {

constexpr int kPictures = 12;

// Keeps the compiler from eliding an allocation that is never read.
void touch(std::vector<char>& bytes) {
    volatile char sink = bytes[bytes.size() / 2];
    (void)sink;
}
constexpr std::size_t kDecoded = 240'000;  // 150 x 100 units, 300 x 200 pixels on the iphone

// Picture i, a file of its own in the temporary folder.
std::string savePicture(test::Harness& h, int i) {
    QImage picture(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) picture.setPixel(x, y, qRgb(20 * i, x * 4, y * 6));
    const std::string name = "p" + std::to_string(i) + ".png";
    EXPECT_TRUE(picture.save(QString::fromStdString((h.folder() / "temporary" / name).string())));
    return name;
}

TEST(PictureMemory, WhatLeavesTheScreenIsDroppedAndComesBackIntact) {
    test::Harness h;  // iphone: 640 x 1136 pixels
    Group* strip = h.display().stage().newGroup();
    for (int i = 0; i < kPictures; ++i) {
        Image* shown = strip->newImageRect(savePicture(h, i), Directory::Temporary, 150, 100);
        shown->setPosition(80 + 160 * i, 100);
    }
    const std::size_t budget = 4 * kDecoded;
    h.backend().setPictureMemory(budget);
    auto firstTwo = [&] {
        std::vector<unsigned> px;
        for (int y = 100; y < 300; y += 3)
            for (int x = 10; x < 630; x += 3) px.push_back(h.backend().pixel(x, y));
        return px;
    };
    h.backend().renderFrame(true);
    const std::vector<unsigned> before = firstTwo();
    // Two pictures on screen at a time, from the first to the last.
    for (int i = 1; i < kPictures; ++i) {
        strip->setX(-160.0 * i);
        h.backend().renderFrame();
        EXPECT_LE(h.backend().lastRender().pictureBytes, budget) << "at picture " << i;
    }
    strip->setX(0);
    h.backend().renderFrame();
    EXPECT_GT(h.backend().lastRender().rasterized, 0);  // made again
    EXPECT_EQ(firstTwo(), before);
}

// As a list lets go of the cards that scrolled away: their pictures go too, but for a
// spare of the latest (a twelfth of the budget), which a scroll back finds decoded.
TEST(PictureMemory, PicturesOfRemovedObjectsKeepOnlyTheLatestFew) {
    test::Harness h;
    h.backend().setPictureMemory(48 * kDecoded);  // a spare of four
    std::vector<std::string> names;
    for (int i = 0; i < kPictures; ++i) names.push_back(savePicture(h, i));
    Image* shown = nullptr;
    auto show = [&](int i) {
        if (shown) shown->removeSelf();
        shown =
            h.display().stage().newImageRect(names[std::size_t(i)], Directory::Temporary, 150, 100);
        shown->setPosition(160, 200);
        h.backend().renderFrame();
        return h.backend().lastRender().decoded;
    };
    for (int i = 0; i < kPictures; ++i) show(i);
    EXPECT_LE(h.backend().lastRender().pictureBytes, 5 * kDecoded)
        << "the one shown and four let go";
    const int decoded = h.backend().lastRender().decoded;
    EXPECT_EQ(show(kPictures - 3), decoded) << "one of the latest let go comes back as it was";
    EXPECT_EQ(show(0), decoded + 1) << "the first went";
}

// A decoded picture's pixels lie in pages of their own, which go back to the system when
// it is freed, not into the heap's free lists (where they would stay resident), even after
// a larger block came and went.
TEST(PictureMemory, APicturesPixelsLeaveTheHeapWhenFreed) {
    ensureApplication(true);
    const std::size_t picture = 1000 * 562 * 4, before = mallinfo2().hblkhd;
    {
        std::vector<char> screen(1080 * 1920 * 4, 1);  // the largest block the app frees
        touch(screen);
    }
    for (int i = 0; i < 4; ++i) {
        std::vector<char> pixels(picture, char(i));
        touch(pixels);
        EXPECT_GE(mallinfo2().hblkhd, before + picture) << "picture " << i;
    }
    EXPECT_EQ(mallinfo2().hblkhd, before);
}

}  // namespace
}  // namespace plat::qt

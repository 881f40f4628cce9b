// Decoded pictures and rasters stay within one budget; what leaves the screen goes
// first and comes back as it was.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "platform/display/display.h"
#include "platform/qt/backend.h"
#include "tests/harness/harness.h"

namespace plat::qt {
namespace {

TEST(PictureMemory, WhatLeavesTheScreenIsDroppedAndComesBackIntact) {
    test::Harness h;  // iphone: 640 x 1136 pixels
    constexpr int kPictures = 12;
    // 150 x 100 units, 300 x 200 pixels: 240 kB each once decoded.
    Group* strip = h.display().stage().newGroup();
    for (int i = 0; i < kPictures; ++i) {
        QImage picture(60, 40, QImage::Format_RGB32);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) picture.setPixel(x, y, qRgb(20 * i, x * 4, y * 6));
        const std::string name = "p" + std::to_string(i) + ".png";
        ASSERT_TRUE(
            picture.save(QString::fromStdString((h.folder() / "temporary" / name).string())));
        Image* shown = strip->newImageRect(name, Directory::Temporary, 150, 100);
        shown->setPosition(80 + 160 * i, 100);
    }
    const std::size_t budget = 4 * 240'000;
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

}  // namespace
}  // namespace plat::qt

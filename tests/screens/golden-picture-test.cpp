// The golden comparison's tolerance: what anti-aliasing does to a picture passes, what a
// moved, missing or recoloured element does fails.
#include "tests/screens/golden-picture.h"

#include <gtest/gtest.h>

#include <functional>

#include <QPainter>

namespace vq::test {
namespace {

// A small screen: teal ground, a white card, an amber button and a line of dark "text".
QImage screen(const std::function<void(QPainter&)>& change = {}) {
    QImage img(80, 120, QImage::Format_RGB32);
    img.fill(QColor(0x14, 0x83, 0x7f));
    QPainter p(&img);
    p.fillRect(8, 10, 64, 70, Qt::white);
    p.fillRect(14, 60, 30, 10, QColor(245, 166, 36));
    p.fillRect(14, 20, 40, 3, QColor(28, 33, 36));
    // Drawn last, so it paints over the finished screen. The check lets a caller pass no change,
    // since calling an empty std::function throws.
    if (change) change(p);
    return img;
}

struct Case {
    const char* what;
    std::function<void(QPainter&)> change;
    bool matches;
};

TEST(GoldenPicture, ToleratesAntiAliasingAndCatchesChangedElements) {
    // The tolerated changes are too thin to count: the softened edge is one pixel wide, so each of
    // its 10 differing pixels sees at most 3 in its 3 x 3, itself included, short of the 7 needed.
    // The button moved by 4 leaves two 30 x 4 bands; the inner 28 x 2 pixels of each see all 9,
    // giving 112 patch pixels against the 2 allowed.
    const Case cases[] = {
        {"the same picture", {}, true},
        {"one edge softened (anti-aliasing)",
         [](QPainter& p) { p.fillRect(13, 60, 1, 10, QColor(250, 200, 120)); }, true},
        {"a few stray pixels (text hinting)",
         [](QPainter& p) {
             p.fillRect(20, 24, 1, 1, Qt::black);
             p.fillRect(50, 30, 1, 1, Qt::black);
             p.fillRect(30, 90, 2, 1, Qt::white);
         },
         true},
        {"the button moved down by 4",
         [](QPainter& p) {
             p.fillRect(14, 60, 30, 4, Qt::white);
             p.fillRect(14, 64, 30, 10, QColor(245, 166, 36));
         },
         false},
        {"the button missing", [](QPainter& p) { p.fillRect(14, 60, 30, 10, Qt::white); }, false},
        {"the button recoloured",
         [](QPainter& p) { p.fillRect(14, 60, 30, 10, QColor(40, 90, 200)); }, false},
        {"a new element on the ground",
         [](QPainter& p) { p.fillRect(20, 95, 12, 12, QColor(230, 230, 230)); }, false},
    };
    const QImage golden = screen();
    for (const Case& c : cases) {
        const PictureDiff d = comparePictures(screen(c.change), golden);
        EXPECT_EQ(d.matches(), c.matches)
            << c.what << ": " << d.patch << " patch pixels, " << d.differing << " differ";
    }
}

TEST(GoldenPicture, APictureOfAnotherSizeIsAMismatch) {
    // The rows both pictures share are identical, so only the size can fail this.
    EXPECT_FALSE(comparePictures(screen().copy(0, 0, 80, 100), screen()).matches());
}

TEST(GoldenPicture, ReductionAveragesBlocksTheSameWayEveryTime) {
    QImage img(4, 2, QImage::Format_RGB32);
    img.fill(Qt::black);
    // The left block has two white pixels of four: (510 + 2) / 4 = 128, where truncation alone
    // would give 127. The right block has one red 200: (200 + 2) / 4 = 50.
    img.setPixel(0, 0, qRgb(255, 255, 255));
    img.setPixel(1, 1, qRgb(255, 255, 255));
    img.setPixel(2, 0, qRgb(200, 0, 0));
    const QImage small = reducePicture(img, 2);
    ASSERT_EQ(small.size(), QSize(2, 1));
    EXPECT_EQ(small.pixel(0, 0), qRgb(128, 128, 128));
    EXPECT_EQ(small.pixel(1, 0), qRgb(50, 0, 0));
    EXPECT_EQ(reducePicture(img, 2), small);
}

}  // namespace
}  // namespace vq::test

// What the window shows after frames that scroll, repaint parts and resize must be what
// a whole repaint shows: the window copies only what changed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/qt/backend.h"
#include "platform/qt/screen-canvas.h"
#include "tests/harness/harness.h"

namespace plat::qt {
namespace {

// iPhone content (320 x 568 units): a backdrop, a label and a clipped list of rows with
// texts, scrolled by hand.
class WindowTest : public ::testing::Test {
protected:
    WindowTest()
        : h([] {
              test::HarnessOptions o;
              o.window = true;
              return o;
          }()) {}

    void SetUp() override {
        canvas = h.backend().canvas();
        ASSERT_NE(canvas, nullptr);
        Group& stage = h.display().stage();
        stage.newRect(160, 284, 320, 568)->setFillColor({0.95, 0.93, 0.9, 1});
        label = stage.newText({.text = "AGENDA", .x = 160, .y = 100, .fontSize = 20});
        label->setFillColor({0.1, 0.1, 0.1, 1});
        Container* box = stage.newContainer(240, 300);
        box->setPosition(160, 300);
        list = box->newGroup();
        for (int i = 0; i < 14; ++i) {
            Rect* row = list->newRect(0, -150.0 + i * 40, 220, 34);
            row->setFillColor({0.07 * i, 1 - 0.06 * i, 0.4, 1});
            rows.push_back(row);
            list->newText({.text = "Notícia " + std::to_string(i),
                           .x = 0,
                           .y = -150.0 + i * 40,
                           .fontSize = 14});
        }
    }

    // Brings the window's pixels up to date, as the event loop does between frames.
    static void show() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    QImage shown() {
        QScreen* screen = canvas->screen() ? canvas->screen() : QGuiApplication::primaryScreen();
        return screen->grabWindow(canvas->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .copy(canvas->rect());
    }

    // What a whole repaint puts in the window, without putting it there.
    QImage whole() { return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Lets what the display server said of the last frames (pixels it could not move,
    // parts exposed again) come in and be painted.
    void hear() {
        for (int i = 0; i < 5; ++i) {
            shown();  // a round trip: the server's events are out before its answer
            QThread::msleep(10);
            show();
        }
    }

    // Whether the window shows what a whole repaint puts in it (which it then does).
    bool showsWhole() {
        const QImage now = shown();
        h.backend().renderFrame(true);
        show();
        return now == whole();
    }

    double share() {
        const QSize s = canvas->contentPixels();
        return double(h.backend().lastRender().damagedPixels) / (s.width() * s.height());
    }

    test::Harness h;
    ScreenCanvas* canvas = nullptr;
    Text* label = nullptr;
    Group* list = nullptr;
    std::vector<Rect*> rows;
};

TEST_F(WindowTest, AppearsOnlyWithItsFirstFrameDrawn) {
    // Opened, nothing drawn yet: a window mapped now would show black until the first frame.
    EXPECT_FALSE(canvas->isVisible());
    h.backend().renderFrame(false);
    EXPECT_TRUE(canvas->isVisible());
    show();
    const QImage first = shown();
    ASSERT_FALSE(first.isNull());
    // The backdrop's light colour, where no label or row lies.
    EXPECT_GT(qGray(first.pixel(first.width() / 40, first.height() - first.height() / 40)), 200);
}

TEST_F(WindowTest, ScrolledAndPatchedWindowEqualsAWholeRepaint) {
    struct Case {
        const char* name;
        QSize window;         // 1.5 and 1 pixels per unit; the last centres the phone in it
        double step;          // units the list moves per frame
        bool shifted;         // whether the frames are drawn as a pixel shift
        bool together;        // two frames before the window catches up
        bool across = false;  // the list moves sideways
    };
    const Case cases[] = {
        {"whole pixels", {480, 852}, 2, true, false},
        {"part pixels: copied", {480, 852}, 1, false, false},
        {"whole pixels, frames pile up", {480, 852}, -2, true, true},
        {"one to one", {320, 568}, 3, true, false},
        {"centred in a wider window", {600, 568}, -3, true, true},
        {"whole pixels across", {480, 852}, 2, true, false, true},
    };
    int f0 = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->resize(c.window);
        show();
        // Rasters drawn scaled meanwhile are remade at the new size on the next frame.
        for (int i = 0; i < 3 && h.backend().renderFrame(); ++i) show();
        ASSERT_TRUE(showsWhole()) << "after the resize";
        struct Frame {
            std::function<void()> change;
            bool scrolls;
        };
        auto scroll = [&] {
            if (c.across)
                list->setX(list->x() - c.step);
            else
                list->setY(list->y() - c.step);
        };
        const std::vector<Frame> frames = {
            {scroll, true},
            {scroll, true},
            // Something in the list changes as it scrolls.
            {[&] {
                 scroll();
                 rows[5]->setFillColor({0.9, 0.1, 0.6 + 0.1 * (f0 = 1 - f0), 1});
             },
             true},
            // A change outside the list only.
            {[&] { label->setText(label->text() == "AGENDA" ? "NOTÍCIAS" : "AGENDA"); }, false},
            {scroll, true},
            // The status bar alone, right after a scroll: nothing moves.
            {[&] {
                 h.backend().setStatusBar(h.backend().statusBar() == StatusBarStyle::Default
                                              ? StatusBarStyle::Translucent
                                              : StatusBarStyle::Default);
             },
             false},
        };
        for (std::size_t f = 0; f < frames.size(); ++f) {
            frames[f].change();
            ASSERT_TRUE(h.backend().renderFrame());
            if (frames[f].scrolls) {
                EXPECT_EQ(share() < 0.1, c.shifted) << "frame " << f << ": " << share();
            }
            if (c.together && f % 2 == 0) continue;
            show();
            EXPECT_TRUE(showsWhole()) << "frame " << f;
        }
        show();
        EXPECT_TRUE(showsWhole()) << "at the end";
    }
}

TEST_F(WindowTest, AScrollUnderAnotherWindowShowsRightWhereSeenAndOnceUncovered) {
    // The list's clip is 225-675 in window pixels; each frame moves it up 6 pixels.
    struct Case {
        const char* name;
        QRect covered;  // window pixels
    };
    const Case cases[] = {
        {"over the rows coming up into the seen part", {0, 450, 480, 402}},
        {"over the top rows only, where they go", {0, 225, 480, 6}},
    };
    canvas->resize(480, 852);
    show();
    for (int i = 0; i < 3 && h.backend().renderFrame(); ++i) show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(showsWhole());
        QWidget cover(nullptr,
                      Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        QPalette magenta;
        magenta.setColor(QPalette::Window, Qt::magenta);
        cover.setPalette(magenta);
        cover.setAutoFillBackground(true);
        cover.setGeometry(QRect(canvas->mapToGlobal(c.covered.topLeft()), c.covered.size()));
        cover.show();
        hear();
        for (int f = 0; f < 4; ++f) {
            list->setY(list->y() - 4);
            ASSERT_TRUE(h.backend().renderFrame());
            show();
        }
        hear();
        auto seen = [&](QImage image) {
            QPainter(&image).fillRect(c.covered, Qt::black);
            return image;
        };
        EXPECT_TRUE(seen(shown()) == seen(whole())) << "where the window is seen";
        cover.hide();
        hear();
        EXPECT_TRUE(showsWhole()) << "uncovered";
    }
}

}  // namespace
}  // namespace plat::qt

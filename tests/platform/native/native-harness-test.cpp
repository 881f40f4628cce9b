// The native panels in the real backend: drawn on the device screen, answered by taps.
#include <gtest/gtest.h>

#include <QWebEngineView>

#include "platform/display/display.h"
#include "platform/native/native.h"
#include "platform/qt/backend.h"
#include "platform/qt/screen-canvas.h"
#include "platform/services/advert-client.h"
#include "tests/harness/harness.h"

namespace plat::test {
namespace {

// Button indexes count from 1, so the second button answers 2 on both device kinds. The time
// advanced before the tap lets the alert appear, and the time after it lets the answer arrive and
// the panel leave the screen.
TEST(NativeOnTheBackend, AnAlertButtonTappedOnScreenReachesItsListener) {
    for (const std::string device : {"iphone", "android"}) {
        SCOPED_TRACE(device);
        Harness h(device);
        Native& native = *h.platform().native;
        // No button and no cancellation answers -1, so a listener that never ran is told apart.
        int chosen = -1;
        native.showAlert("Oopps", "Houve um problema na comunicação. O que deseja fazer?",
                         {"Tentar novamente", "Tentarei mais tarde"},
                         [&](int index) { chosen = index; });
        h.advance(100);
        ASSERT_TRUE(h.tapText("Tentarei mais tarde"));
        h.advance(100);
        EXPECT_EQ(chosen, 2);
        EXPECT_EQ(h.findByText("Oopps"), nullptr);
    }
}

TEST(NativeOnTheBackend, TheHouseAdvertClosesWithItsButton) {
    Harness h;
    AdvertClient& adverts = *h.platform().adverts;
    adverts.init("admob", "unit", {});
    adverts.show();
    // Waits out the load delay, with 100 ms to spare, before expecting the advert.
    h.advance(AdvertClient::kLoadDelayMs + 100);
    ASSERT_TRUE(adverts.isShowing());
    ASSERT_TRUE(h.tapText("✕"));
    h.advance(100);
    EXPECT_FALSE(adverts.isShowing());
}

TEST(NativeOnTheBackend, AWebViewSitsOverTheWindowWhereItsHolderIsDrawn) {
    HarnessOptions options;
    // The web view is a real widget, so this test needs a window and its canvas to look it up in.
    options.window = true;
    Harness h(options);
    qt::ScreenCanvas* canvas = h.backend().canvas();
    ASSERT_NE(canvas, nullptr);
    Group* content = h.display().stage().newGroup();
    auto web = h.platform().native->newWebView(*content, 15, 100, 290, 298);
    h.advance(50);
    auto* view = canvas->findChild<QWebEngineView*>();
    ASSERT_NE(view, nullptr);
    // Stage units are mapped to widget pixels, and toAlignedRect rounds outwards to whole pixels,
    // so the comparison is exact at whatever scale the window has.
    EXPECT_EQ(view->geometry(), canvas->toWidget(QRectF(15, 100, 290, 298)).toAlignedRect());
    content->setX(200);
    h.advance(50);
    // Moving the holder's parent by 200 moves the left edge from 15 to 215, with the size
    // unchanged.
    EXPECT_EQ(view->geometry(), canvas->toWidget(QRectF(215, 100, 290, 298)).toAlignedRect());
}

}  // namespace
}  // namespace plat::test

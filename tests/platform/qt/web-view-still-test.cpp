// A page in the window's web view stays on the screen when the canvas has to draw over or
// around it: under a half-open side menu and under a panel, the screen shows the page's
// pixels (its still picture, drawn by the renderer), not the empty place of the view.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWebEngineView>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/display/display.h"
#include "platform/display/group.h"
#include "platform/display/rect.h"
#include "platform/native/native.h"
#include "platform/qt/backend.h"
#include "platform/qt/screen-canvas.h"
#include "tests/harness/harness.h"
#include "tests/harness/loopback-server.h"

namespace plat::test {
namespace {

const QColor kPage(200, 30, 60);
const QColor kMenu(20, 60, 70);
const QColor kScreen(30, 170, 50);

bool near(QColor a, QColor b) {
    constexpr int kTolerance = 14;
    return std::abs(a.red() - b.red()) <= kTolerance &&
           std::abs(a.green() - b.green()) <= kTolerance &&
           std::abs(a.blue() - b.blue()) <= kTolerance;
}

class WebViewStillTest : public ::testing::Test {
protected:
    WebViewStillTest()
        : h([] {
              HarnessOptions o;
              o.window = true;
              return o;
          }()) {}

    void SetUp() override {
        server_.Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                R"page(<html><body style="margin:0;background:rgb(200,30,60)"></body></html>)page",
                "text/html");
        });
        // A page whose answer waits for the test (at most 10 s): the view stays loading.
        server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 1000 && !released_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("<html><body></body></html>", "text/html");
        });
        ASSERT_TRUE(server_.serve());
    }
    void TearDown() override {
        released_ = true;
        server_.close();
    }

    // The device screen's pixel at a point in content units, as a screenshot has it.
    QColor shot(double x, double y) {
        EXPECT_TRUE(h.screenshot(h.folder() / "shot.png"));
        const double k = h.display().contentScale();
        return QColor::fromRgba(h.backend().pixel(int(x * k), int(y * k)));
    }
    QWebEngineView* view() { return h.backend().canvas()->findChild<QWebEngineView*>(); }
    // Frames on the app's clock with the web engine's own events between them.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            h.advance(17);
            h.pumpUntil([] { return false; }, 10);
        }
    }
    // The menu half way in, the screen half way aside, both still moving; the menu.
    Group* slideMenuOver(Group& screen) {
        Group* menu = h.display().stage().newGroup();
        Rect* panel = menu->newRect(0, 0, 150, 568);
        panel->setAnchor(0, 0);
        panel->setFillColor({kMenu.redF(), kMenu.greenF(), kMenu.blueF(), 1});
        for (int x = 10; x <= 150; x += 20) {
            screen.setX(x);
            h.advance(17);
        }
        return menu;
    }

    Harness h;

private:
    plat::test::LoopbackServer server_;
    std::atomic<bool> released_ = false;

protected:
    std::string url(const std::string& path = "/") const { return server_.url(path); }
};

TEST_F(WebViewStillTest, UnderTheHalfOpenMenuAndUnderAPanelTheScreenShowsThePage) {
    ASSERT_NE(h.backend().canvas(), nullptr);  // web views live over the window
    Native& native = *h.platform().native;
    Group* screen = h.display().sceneLayer().newGroup();
    auto web = native.newWebView(*screen, 20, 100, 280, 300);
    bool loaded = false;
    web->onUrlRequest = [&](const WebViewEvent& e) { loaded = loaded || e.type == "loaded"; };
    h.backend().renderFrame(false);  // the window shows with its first frame
    web->load(url());
    ASSERT_TRUE(h.pumpUntil([&] { return loaded; }, 60000));
    ASSERT_NE(view(), nullptr);
    // Loaded is not yet drawn: the view's own pixels show the page first.
    ASSERT_TRUE(h.pumpUntil(
        [&] {
            const QImage seen = view()->grab().toImage();
            return !seen.isNull() && near(seen.pixelColor(seen.rect().center()), kPage);
        },
        60000));
    h.advance(50);
    ASSERT_TRUE(view()->isVisible());

    Group* menu = slideMenuOver(*screen);
    EXPECT_FALSE(view()->isVisible());
    EXPECT_TRUE(near(shot(250, 250), kPage)) << shot(250, 250).name().toStdString();
    EXPECT_TRUE(near(shot(75, 250), kMenu));

    // At rest aside, nothing over it: the live view again.
    menu->removeSelf();
    h.advance(50);
    EXPECT_TRUE(view()->isVisible());

    // A panel's backdrop darkens the page rather than an empty place.
    screen->setX(0);
    h.advance(50);
    native.showAlert("Título", "", {"Ok"});
    h.advance(50);
    EXPECT_FALSE(view()->isVisible());
    const QColor darkened(kPage.red() * 6 / 10, kPage.green() * 6 / 10, kPage.blue() * 6 / 10);
    EXPECT_TRUE(near(shot(40, 120), darkened)) << shot(40, 120).name().toStdString();
}

// While the page is still on its way the view shows the engine's empty white page; under
// the menu the screen shows what lies beneath the view rather than that empty place.
TEST_F(WebViewStillTest, UnderTheMenuAPageStillLoadingLeavesTheScreenBeneathShowing) {
    ASSERT_NE(h.backend().canvas(), nullptr);
    Group* screen = h.display().sceneLayer().newGroup();
    Rect* ground = screen->newRect(0, 0, 320, 568);
    ground->setAnchor(0, 0);
    ground->setFillColor({kScreen.redF(), kScreen.greenF(), kScreen.blueF(), 1});
    auto web = h.platform().native->newWebView(*screen, 20, 100, 280, 300);
    h.backend().renderFrame(false);
    web->load(url("/held"));
    for (int i = 0; i < 300 && !(view() && view()->isVisible()); ++i) frames(1);
    ASSERT_TRUE(view() && view()->isVisible());
    frames(5);

    slideMenuOver(*screen);
    EXPECT_FALSE(view()->isVisible());
    EXPECT_TRUE(near(shot(250, 250), kScreen)) << shot(250, 250).name().toStdString();
}

}  // namespace
}  // namespace plat::test

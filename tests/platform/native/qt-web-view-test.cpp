// The WebEngine view over a canvas: it reports a link followed in a page served on
// 127.0.0.1, follows its holder once the holder rests and the canvas as it moves, and goes
// away with it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWebEngineView>
#include <QWidget>

#include "native-fixture.h"
#include "platform/qt/application.h"
#include "platform/qt/native-host-qt.h"
#include "tests/harness/loopback-server.h"

namespace plat::test {
namespace {

class QtWebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        qt::ensureApplication(true);
        server_.Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"(<html><body><a id="go" href="/next">seguir</a></body></html>)",
                            "text/html");
        });
        server_.Get("/next", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body>ok</body></html>", "text/html");
        });
        ASSERT_TRUE(server_.serve());
        canvas_ = std::make_unique<QWidget>();
        canvas_->resize(320, 568);
        canvas_->show();
        host_.attachCanvas(canvas_.get(), [](const QRectF& r) { return r; }, {});
    }
    void TearDown() override { server_.close(); }
    std::string url(const std::string& path) const { return server_.url(path); }

    // Real page loads: run Qt and the platform until done() holds (or a safety limit).
    bool pumpUntil(const std::function<bool()>& done) {
        QElapsedTimer limit;
        limit.start();
        while (!done()) {
            if (limit.elapsed() > 60000) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            runtime_.advance(Runtime::kFrameMs);
        }
        return true;
    }
    QWebEngineView* view() const { return canvas_->findChild<QWebEngineView*>(); }
    // Where the view's own window lies over the canvas, in the canvas' units.
    QRect onCanvas() const {
        return QRect(canvas_->mapFromGlobal(view()->geometry().topLeft()), view()->size());
    }

    Runtime runtime_;
    FixedFontEngine fonts_;
    MemoryImageSource images_;
    Display display_{runtime_, fonts_, images_};
    qt::QtNativeHost host_{[this](std::function<void()> fn) { runtime_.post(std::move(fn)); }, ""};
    Native native_{runtime_, display_, host_};
    std::unique_ptr<QWidget> canvas_;  // made once the application exists

private:
    plat::test::LoopbackServer server_;
};

TEST_F(QtWebViewTest, ReportsAFollowedLinkAndFollowsItsHolder) {
    Group* content = display_.stage().newGroup();
    content->setPosition(10, 60);
    auto web = native_.newWebView(*content, 5, 0, 300, 400);
    std::vector<WebViewEvent> events;
    web->onUrlRequest = [&](const WebViewEvent& e) { events.push_back(e); };
    const auto saw = [&](const std::string& type, const std::string& address) {
        return std::any_of(events.begin(), events.end(), [&](const WebViewEvent& e) {
            return e.type == type && e.url == address;
        });
    };

    web->load(url("/"));
    ASSERT_TRUE(pumpUntil([&] { return saw("loaded", url("/")); }));
    ASSERT_NE(view(), nullptr);
    EXPECT_TRUE(view()->isVisible());
    EXPECT_EQ(onCanvas(), QRect(15, 60, 300, 400));
    // A window of its own: as a child it would turn the canvas' window over to OpenGL.
    EXPECT_TRUE(view()->isWindow());

    // It goes with the canvas' window when that moves.
    canvas_->move(canvas_->pos() + QPoint(40, 30));
    QCoreApplication::processEvents();
    EXPECT_EQ(onCanvas(), QRect(15, 60, 300, 400));

    view()->page()->runJavaScript("document.getElementById('go').click();");
    ASSERT_TRUE(pumpUntil([&] { return saw("loaded", url("/next")); }));
    EXPECT_TRUE(saw("link", url("/next")));

    // While the holder moves the view steps under the canvas; at rest it is back.
    content->setX(260);
    runtime_.advance(Runtime::kFrameMs);
    EXPECT_FALSE(view()->isVisible());
    runtime_.advance(Runtime::kFrameMs);
    EXPECT_TRUE(view()->isVisible());
    EXPECT_EQ(onCanvas(), QRect(265, 60, 300, 400));

    content->removeSelf();
    runtime_.advance(Runtime::kFrameMs);
    ASSERT_NE(view(), nullptr);
    EXPECT_FALSE(view()->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view(), nullptr);
}

}  // namespace
}  // namespace plat::test

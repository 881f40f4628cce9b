// An article in the web view is laid out as on the phone: one CSS pixel per content unit,
// whatever the window's size, and without desktop scroll bars.
#include <gtest/gtest.h>

#include <QWebEngineSettings>
#include <QWidget>

#include "platform/qt/application.h"
#include "platform/qt/views/native-web-view.h"

namespace plat::qt {
namespace {

TEST(WebViewScale, TheZoomFollowsTheCanvasPixelsPerUnit) {
    ensureApplication(true);
    QWidget canvas;
    double scale = 3;  // a 1080-pixel screen of 360 units
    QtWebViewPort port(&canvas, [&scale](const QRectF& r) {
        return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
    });
    ASSERT_NE(port.view(), nullptr);
    EXPECT_FALSE(
        port.view()->page()->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));
    const struct {
        double scale, expected;
    } cases[] = {{3, 3}, {2, 2}, {1.5, 1.5}, {0.75, 0.75}, {8, 5}, {0.1, 0.25}};
    for (const auto& c : cases) {
        scale = c.scale;
        port.setFrame(10, 20, 300, 400);
        EXPECT_NEAR(port.view()->zoomFactor(), c.expected, 1e-3) << c.scale;
    }
}

}  // namespace
}  // namespace plat::qt

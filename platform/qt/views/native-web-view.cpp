#include "platform/qt/views/native-web-view.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <cmath>

namespace plat::qt {

namespace {
// What the web engine accepts.
constexpr double kMinZoom = 0.25, kMaxZoom = 5.0;

bool ofOneColour(const QImage& picture) {
    const QImage p = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = p.pixel(0, 0);
    for (int y = 0; y < p.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(p.constScanLine(y));
        for (int x = 0; x < p.width(); ++x)
            if (row[x] != first) return false;
    }
    return true;
}
}  // namespace

// Reports navigations as they are asked for; none is refused, the app decides.
class QtWebViewPort::Page final : public QWebEnginePage {
public:
    Page(QtWebViewPort* port, QObject* parent) : QWebEnginePage(parent), port_(port) {}

    // The view outlives the port until Qt deletes it; it reports nothing after.
    void detach() { port_ = nullptr; }

    void started() {
        if (port_) port_->loading_ = true;
    }
    void finished(bool ok) {
        if (port_) port_->loading_ = false;
        report({url().toString().toStdString(), "loaded", !ok,
                ok ? std::string() : std::string("the page could not be loaded")});
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        const bool link = type == NavigationTypeLinkClicked && isMainFrame;
        report({url.toString().toStdString(), link ? "link" : "other", false, {}});
        return true;
    }

private:
    // The listener may remove the web view, and with it the port and its onEvent.
    void report(const WebViewEvent& event) {
        if (port_ == nullptr || !port_->onEvent) return;
        const auto onEvent = port_->onEvent;
        onEvent(event);
    }

    QtWebViewPort* port_;
};

// Keeps the view's window over the canvas as the canvas' window moves, hides or shows.
class QtWebViewPort::Follow final : public QObject {
public:
    Follow(QtWebViewPort* port, QObject* parent) : QObject(parent), port_(port) {}
    void detach() { port_ = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                if (port_) port_->place();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QtWebViewPort* port_;
};

QtWebViewPort::QtWebViewPort(QWidget* canvas, ToWidget toWidget, HoldPicture hold)
    : view_(new QWebEngineView(canvas)),
      canvas_(canvas),
      toWidget_(std::move(toWidget)),
      hold_(std::move(hold)) {
    // A window of its own, never taking the keys from the canvas when it shows. Wayland
    // lets no client place its windows, so there it stays a child of the canvas.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        view_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        view_->setAttribute(Qt::WA_ShowWithoutActivating);
        follow_ = new Follow(this, view_);
        if (canvas) canvas->window()->installEventFilter(follow_);
    }
    page_ = new Page(this, view_);
    view_->setPage(page_);
    // A phone's web view: scrolled by the finger, no desktop scroll bars.
    page_->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    view_->hide();
    QObject::connect(page_, &QWebEnginePage::loadStarted, page_,
                     [page = page_] { page->started(); });
    QObject::connect(page_, &QWebEnginePage::loadFinished, page_,
                     [page = page_](bool ok) { page->finished(ok); });
}

QtWebViewPort::~QtWebViewPort() {
    if (hold_ && !still_.empty()) hold_(still_, QImage());
    if (view_.isNull()) {
        return;
    }
    page_->detach();
    if (follow_) follow_->detach();
    view_->hide();
    view_->deleteLater();  // the page may be inside one of its own signals
}

void QtWebViewPort::load(const std::string& url) {
    if (view_) {
        view_->load(QUrl(QString::fromStdString(url)));
    }
}

void QtWebViewPort::reload() {
    if (view_) {
        view_->reload();
    }
}

void QtWebViewPort::setFrame(double left, double top, double width, double height) {
    if (!view_) {
        return;
    }
    const QRectF at =
        toWidget_ ? toWidget_(QRectF(left, top, width, height)) : QRectF(left, top, width, height);
    at_ = at;
    place();
    // One CSS pixel is one content unit, as a phone's web view lays a page out in its
    // points: the article's text then has the app's text size at any window size.
    if (width > 0) {
        const double zoom = std::clamp(at.width() / width, kMinZoom, kMaxZoom);
        if (std::abs(view_->zoomFactor() - zoom) > 1e-3) view_->setZoomFactor(zoom);
    }
}

bool QtWebViewPort::holdStill(const std::string& file) {
    // A view never shown has no pixels of the page to give.
    if (!hold_ || !view_ || !view_->isVisible()) return false;
    const QImage picture = view_->grab().toImage();
    if (picture.isNull()) return false;
    // A page on its way that has drawn nothing yet shows the engine's empty page: the last
    // picture, or the screen beneath, stands in better than that blank.
    if (loading_ && ofOneColour(picture)) return false;
    if (!still_.empty()) hold_(still_, QImage());
    hold_(file, picture);
    still_ = file;
    return true;
}

void QtWebViewPort::setVisible(bool visible) {
    wanted_ = visible;
    place();
}

void QtWebViewPort::place() {
    if (!view_) return;
    const QRect at = at_.toAlignedRect();
    const QPoint origin =
        canvas_ && view_->isWindow() ? canvas_->mapToGlobal(QPoint(0, 0)) : QPoint();
    if (view_->geometry() != at.translated(origin)) view_->setGeometry(at.translated(origin));
    const bool show = wanted_ && (!canvas_ || canvas_->isVisible());
    if (show == view_->isVisible()) return;
    view_->setVisible(show);
    if (show) view_->raise();
}

}  // namespace plat::qt

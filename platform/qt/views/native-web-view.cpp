#include "platform/qt/views/native-web-view.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace plat::qt {

// Reports navigations as they are asked for; none is refused, the app decides.
class QtWebViewPort::Page final : public QWebEnginePage {
public:
    Page(QtWebViewPort* port, QObject* parent) : QWebEnginePage(parent), port_(port) {}

    // The view outlives the port until Qt deletes it; it reports nothing after.
    void detach() { port_ = nullptr; }

    void finished(bool ok) {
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

QtWebViewPort::QtWebViewPort(QWidget* canvas, ToWidget toWidget)
    : view_(new QWebEngineView(canvas)), toWidget_(std::move(toWidget)) {
    page_ = new Page(this, view_);
    view_->setPage(page_);
    view_->hide();
    QObject::connect(page_, &QWebEnginePage::loadFinished, page_,
                     [page = page_](bool ok) { page->finished(ok); });
}

QtWebViewPort::~QtWebViewPort() {
    if (view_.isNull()) {
        return;
    }
    page_->detach();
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
    view_->setGeometry(at.toAlignedRect());
}

void QtWebViewPort::setVisible(bool visible) {
    if (!view_) {
        return;
    }
    view_->setVisible(visible);
    if (visible) {
        view_->raise();
    }
}

}  // namespace plat::qt

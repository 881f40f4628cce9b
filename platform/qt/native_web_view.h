#pragma once
// The web view port on Qt WebEngine: a QWebEngineView child of the canvas, placed by
// content units through the canvas' mapping.
#include <QRectF>
#include <functional>
#include <memory>

#include "platform/native/web_view_port.h"

class QWebEngineView;
class QWidget;

namespace plat::qt {

class QtWebViewPort final : public plat::WebViewPort {
public:
    using ToWidget = std::function<QRectF(const QRectF& content)>;

    QtWebViewPort(QWidget* canvas, ToWidget toWidget);
    ~QtWebViewPort() override;

    void load(const std::string& url) override;
    void reload() override;
    void setFrame(double left, double top, double width, double height) override;
    void setVisible(bool visible) override;

    QWebEngineView* view() const { return view_; }

private:
    class Page;
    QWebEngineView* view_;  // owned by the canvas; deleted with this port
    Page* page_;            // owned by view_
    ToWidget toWidget_;
};

}  // namespace plat::qt

#pragma once
// The web view port on Qt WebEngine: a QWebEngineView in a frameless window of its own
// (a child of the canvas on Wayland), owned by the canvas and kept over it where the
// content units say, through the canvas' mapping. As a child widget it would turn the
// canvas' whole window over to composition through OpenGL textures, for the rest of
// the run.
#include <QPointer>
#include <QRectF>
#include <QWebEngineView>
#include <functional>
#include <memory>
#include <string>

#include "platform/native/web-view-port.h"
#include "platform/qt/views/views-module.h"

class QWidget;

namespace plat::qt {

class QtWebViewPort final : public plat::WebViewPort {
public:
    using ToWidget = ContentToWidget;

    QtWebViewPort(QWidget* canvas, ToWidget toWidget, HoldPicture hold = {});
    ~QtWebViewPort() override;

    void load(const std::string& url) override;
    void reload() override;
    void setFrame(double left, double top, double width, double height) override;
    void setVisible(bool visible) override;
    bool holdStill(const std::string& file) override;

    QWebEngineView* view() const { return view_; }

private:
    class Page;
    class Follow;
    void place();
    // Owned by the canvas, which may go first; deleted with this port otherwise.
    QPointer<QWebEngineView> view_;
    Page* page_;  // owned by view_
    QPointer<QWidget> canvas_;
    Follow* follow_ = nullptr;  // owned by view_
    QRectF at_;                 // where on the canvas, in its widget's units
    bool wanted_ = false;       // shown when the canvas is
    ToWidget toWidget_;
    HoldPicture hold_;
    std::string still_;     // the picture held, if any
    bool loading_ = false;  // from a load's start to its end
};

}  // namespace plat::qt

#include "platform/qt/native_host_qt.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "platform/runtime/log.h"

namespace plat::qt {

QtNativeHost::QtNativeHost(MpvPlayer::Post post, std::string photoLibrary)
    : post_(std::move(post)), photoLibrary_(std::move(photoLibrary)) {}

void QtNativeHost::attachCanvas(QWidget* canvas, QtWebViewPort::ToWidget toWidget) {
    canvas_ = canvas;
    toWidget_ = std::move(toWidget);
}

bool QtNativeHost::openExternal(const std::string& url) {
    if (onOpenExternal) {
        return onOpenExternal(url);
    }
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

std::unique_ptr<WebViewPort> QtNativeHost::newWebViewPort() {
    if (canvas_ == nullptr) {
        log("native: no canvas for a web view");
        return nullptr;
    }
    return std::make_unique<QtWebViewPort>(canvas_, toWidget_);
}

std::unique_ptr<MediaPlayer> QtNativeHost::newMediaPlayer() {
    return std::make_unique<MpvPlayer>(post_);
}

std::string QtNativeHost::photoLibraryDirectory() {
    return photoLibrary_;
}

std::string QtNativeHost::standardPhotoLibrary(const std::string& appName) {
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty()) {
        pictures = QDir::homePath() + "/Pictures";
    }
    return (pictures + "/" + QString::fromStdString(appName)).toStdString();
}

void QtNativeHost::setStatusBar(StatusBarStyle style) {
    if (onStatusBar) {
        onStatusBar(style);
    }
}

void QtNativeHost::copyToClipboard(const std::string& text) {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        app->clipboard()->setText(QString::fromStdString(text));
    }
}

void QtNativeHost::requestExit() {
    // Not inside the listener that asked: let the current event finish first.
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
}

}  // namespace plat::qt

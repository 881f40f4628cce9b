/*
 * Carries out the app's requests to the desktop through Qt, and makes web views and media players
 * through factory functions looked up by name in a separately loaded library. A failure to load
 * the library or find a function is logged, and the caller then gets an empty pointer instead of
 * an object. The canvas and its mapping have to be attached before a web view is requested,
 * whereas players need only the post queue given at construction.
 */
#include "platform/qt/native_host_qt.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "platform/runtime/log.h"

namespace plat::qt {

namespace {

// The views library next to the program (or wherever the loader finds it), opened once.
QLibrary& viewsLibrary() {
    // The static initialiser runs on first use, so a load failure is logged once and later calls
    // see the same unloaded library without retrying.
    static QLibrary* library = [] {
        const QString beside = QCoreApplication::applicationDirPath() + "/libvq-views.so";
        // Never unloaded: its objects may live until the process ends.
        auto* lib = new QLibrary(QFileInfo::exists(beside) ? beside : QStringLiteral("vq-views"));
        if (!lib->load())
            log("native: cannot load the views library: ", lib->errorString().toStdString());
        return lib;
    }();
    return *library;
}

// Entry is a function type, taken with decltype from the declaration in the views header, so the
// cast pointer has the declared signature. The result is null when the library is not loaded or
// lacks the symbol, so callers test it before calling.
template <class Entry>
Entry* entry(const char* name) {
    QLibrary& lib = viewsLibrary();
    auto* fn = reinterpret_cast<Entry*>(lib.isLoaded() ? lib.resolve(name) : nullptr);
    if (!fn && lib.isLoaded()) log("native: the views library has no ", name);
    return fn;
}

}  // namespace

QtNativeHost::QtNativeHost(PostToUi post, std::string photoLibrary)
    : post_(std::move(post)), photoLibrary_(std::move(photoLibrary)) {}

void QtNativeHost::attachCanvas(QWidget* canvas, ContentToWidget toWidget) {
    canvas_ = canvas;
    toWidget_ = std::move(toWidget);
}

bool QtNativeHost::openExternal(const std::string& url) {
    if (onOpenExternal) {
        return onOpenExternal(url);
    }
    // Strict parsing leaves a malformed address invalid instead of repairing it, and openUrl then
    // returns false.
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

std::unique_ptr<WebViewPort> QtNativeHost::newWebViewPort() {
    if (canvas_ == nullptr) {
        log("native: no canvas for a web view");
        return nullptr;
    }
    auto* make = entry<decltype(vqNewWebViewPort)>("vqNewWebViewPort");
    return std::unique_ptr<WebViewPort>(make ? make(canvas_, &toWidget_) : nullptr);
}

std::unique_ptr<MediaPlayer> QtNativeHost::newMediaPlayer() {
    auto* make = entry<decltype(vqNewMediaPlayer)>("vqNewMediaPlayer");
    return std::unique_ptr<MediaPlayer>(make ? make(&post_) : nullptr);
}

std::string QtNativeHost::photoLibraryDirectory() {
    return photoLibrary_;
}

// For the app name "Demo" and a pictures folder /home/u/Pictures this gives /home/u/Pictures/Demo.
// The path is only composed; no folder is created here.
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
    // The clipboard belongs to the GUI application; under a plain QCoreApplication, or with none,
    // the cast is null and the text is dropped.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        app->clipboard()->setText(QString::fromStdString(text));
    }
}

void QtNativeHost::requestExit() {
    // Not inside the listener that asked: let the current event finish first.
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
}

}  // namespace plat::qt

#include "platform/qt/native-host-qt.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QOpenGLContext>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "platform/qt/clocked-media-player.h"
#include "platform/runtime/log.h"

// Qt Gui exports it without a public header; the web engine reads it when it starts.
void qt_gl_set_global_share_context(QOpenGLContext* context);
QOpenGLContext* qt_gl_global_share_context();

namespace plat::qt {

namespace {

// The web engine shares its OpenGL resources through Qt's global share context, which
// it makes itself only when it is loaded before the application exists. Loaded later,
// it finds none and crashes on a display, so the context is made here, just before the
// first load (and not at start, where it would load the GL drivers for nothing).
void prepareSharedOpenGL() {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    if (qt_gl_global_share_context() != nullptr) return;
    auto* context = new QOpenGLContext;  // lives as long as the web engine may use it
    if (!context->create()) {
        log("native: no OpenGL context for the web engine");
        delete context;
        return;
    }
    qt_gl_set_global_share_context(context);
}

// The views library next to the program (the build tree), where the install put it, or
// wherever the loader finds it; opened once.
QLibrary& viewsLibrary() {
    static QLibrary* library = [] {
        const QString dir = QCoreApplication::applicationDirPath();
        const QString beside = dir + "/libvq-views.so";
        const QString installed = dir + "/" VQ_BIN_TO_VIEWS "/libvq-views.so";
        // Never unloaded: its objects may live until the process ends.
        prepareSharedOpenGL();
        auto* lib = new QLibrary(QFileInfo::exists(beside)      ? beside
                                 : QFileInfo::exists(installed) ? installed
                                                                : QStringLiteral("vq-views"));
        if (!lib->load())
            log("native: cannot load the views library: ", lib->errorString().toStdString());
        return lib;
    }();
    return *library;
}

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

void QtNativeHost::attachCanvas(QWidget* canvas, ContentToWidget toWidget, HoldPicture hold) {
    canvas_ = canvas;
    toWidget_ = std::move(toWidget);
    hold_ = std::move(hold);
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
    auto* make = entry<decltype(vqNewWebViewPort)>("vqNewWebViewPort");
    // A screen may keep its web view past this host (and the pictures it holds into).
    const HoldPicture hold = [hold = hold_, alive = std::weak_ptr<int>(alive_)](
                                 const std::string& file, const QImage& picture) {
        if (hold && alive.lock()) hold(file, picture);
    };
    return std::unique_ptr<WebViewPort>(make ? make(canvas_, &toWidget_, &hold) : nullptr);
}

namespace {

// The library's player, counted while it lives.
class CountedPlayer final : public MediaPlayer {
public:
    CountedPlayer(std::unique_ptr<MediaPlayer> inner, std::shared_ptr<int> count)
        : inner_(std::move(inner)), count_(std::move(count)) {
        ++*count_;
        inner_->onEvent = [this](const MediaEvent& e) {
            if (onEvent) onEvent(e);
        };
    }
    ~CountedPlayer() override { --*count_; }
    CountedPlayer(const CountedPlayer&) = delete;
    CountedPlayer& operator=(const CountedPlayer&) = delete;

    void load(const std::string& url) override { inner_->load(url); }
    void play() override { inner_->play(); }
    void pause() override { inner_->pause(); }
    void seek(double seconds) override { inner_->seek(seconds); }
    double position() const override { return inner_->position(); }
    double length() const override { return inner_->length(); }
    bool isMuted() const override { return inner_->isMuted(); }
    void setMuted(bool muted) override { inner_->setMuted(muted); }
    bool isPlaying() const override { return inner_->isPlaying(); }

private:
    std::unique_ptr<MediaPlayer> inner_;
    std::shared_ptr<int> count_;
};

}  // namespace

std::unique_ptr<MediaPlayer> QtNativeHost::newMediaPlayer() {
    auto* make = entry<decltype(vqNewMediaPlayer)>("vqNewMediaPlayer");
    std::unique_ptr<MediaPlayer> player(make ? make(&post_) : nullptr);
    if (!player) return nullptr;
    if (clock_)
        return std::make_unique<ClockedMediaPlayer>(*clock_, std::move(player), livePlayers_);
    return std::make_unique<CountedPlayer>(std::move(player), livePlayers_);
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

void QtNativeHost::showWindow() {
    if (canvas_ == nullptr) return;
    QWidget* window = canvas_->window();
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
}

void QtNativeHost::requestExit() {
    // Not inside the listener that asked: let the current event finish first.
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
}

}  // namespace plat::qt

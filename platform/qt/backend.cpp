#include "platform/qt/backend.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTime>
#include <optional>

#include "platform/display/display.h"
#include "platform/qt/font_book.h"
#include "platform/qt/native_services.h"
#include "platform/qt/net_http.h"
#include "platform/qt/qt_font_engine.h"
#include "platform/qt/qt_image_source.h"
#include "platform/qt/renderer.h"
#include "platform/qt/runtime_driver.h"
#include "platform/qt/screen_canvas.h"
#include "platform/qt/status_bar_painter.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"
#include "platform/system/system_info.h"
#include "platform/touch/touch.h"
#include "platform/transition/transitions.h"

namespace plat::qt {

namespace {

TouchPhase toTouchPhase(PointerPhase p) {
    switch (p) {
        case PointerPhase::Began:
            return TouchPhase::Began;
        case PointerPhase::Moved:
            return TouchPhase::Moved;
        case PointerPhase::Ended:
            return TouchPhase::Ended;
        case PointerPhase::Cancelled:
            break;
    }
    return TouchPhase::Cancelled;
}

}  // namespace

struct Backend::Impl {
    explicit Impl(BackendOptions o)
        : options(std::move(o)),
          system(options.device, options.simulator),
          files(options.roots),
          images(
              [this](Directory dir, const std::string& file) { return files.pathFor(file, dir); }),
          fontEngine(fonts, options.device.contentScale),
          runtime(options.virtualClock ? std::make_unique<Runtime>()
                                       : std::make_unique<Runtime>(clock)),
          display(*runtime, fontEngine, images, options.device.contentWidth(),
                  options.device.contentHeight(), options.device.contentScale),
          transitions(*runtime, display),
          touch(*runtime, display),
          scenes(*runtime, display, touch),
          http([rt = runtime.get()](std::function<void()> fn) { rt->post(std::move(fn)); }),
          renderer(fontEngine, images, pictureDelivery()),
          screen(options.device.pixelWidth, options.device.pixelHeight,
                 QImage::Format_ARGB32_Premultiplied) {
        screen.fill(Qt::black);
        platform.runtime = runtime.get();
        platform.display = &display;
        platform.transitions = &transitions;
        platform.touch = &touch;
        platform.scenes = &scenes;
        platform.http = &http;
        platform.files = &files;
        platform.system = &system;
        // Tests save photos into their own folders and never start a browser.
        native.emplace(
            *runtime, display, files,
            NativeServices::Options{options.appName,
                                    options.virtualClock
                                        ? (options.roots.temporary / "photo-library").string()
                                        : std::string()});
        native->fill(platform);
        native->host().onStatusBar = [this](StatusBarStyle style) {
            statusBarStyle = style;
            display.markChanged();
        };
        if (options.virtualClock)
            native->host().onOpenExternal = [](const std::string&) { return true; };
        removal = display.addRemovalListener([this](DisplayObject& obj) { renderer.forget(obj); });
        renderer.onPictureReady() = [this] { display.markChanged(); };
        if (!options.virtualClock) {
            driver.emplace(*runtime, clock);
            driver->afterStep = [this](double stepStart) {
                if (renderFrame(false) && frameObserver) frameObserver(clock.now() - stepStart);
            };
        }
        if (options.window) openWindow();
    }

    // Tests decode while drawing, so a frame shows every picture at once; the app decodes
    // on workers so that a frame never waits for a file.
    PictureCache::Post pictureDelivery() {
        if (options.virtualClock) return {};
        return [rt = runtime.get()](std::function<void()> fn) { rt->post(std::move(fn)); };
    }

    ~Impl() {
        driver.reset();
        display.removeRemovalListener(removal);
    }

    void openWindow() {
        canvas = std::make_unique<ScreenCanvas>(screen, options.device.contentWidth(),
                                                options.device.contentHeight());
        canvas->setWindowTitle(QStringLiteral("Velimar Quostra — %1")
                                   .arg(QString::fromStdString(options.device.name)));
        // The device's screen scaled to fit the desktop, never above its own pixels.
        QSize size(options.device.pixelWidth, options.device.pixelHeight);
        if (QScreen* desk = QGuiApplication::primaryScreen()) {
            const QSize room = desk->availableGeometry().size() * 0.9;
            if (size.width() > room.width() || size.height() > room.height())
                size.scale(room, Qt::KeepAspectRatio);
        }
        canvas->resize(size);
        canvas->onPointer = [this](PointerPhase phase, double x, double y) {
            touch.inject(toTouchPhase(phase), x, y);
        };
        canvas->onKey = [this](const std::string& name, bool down) {
            const bool handled = touch.injectKey(name, down ? KeyPhase::Down : KeyPhase::Up);
            // Unhandled "back" on a phone leaves the app.
            if (!handled && name == "back" && !down) QCoreApplication::quit();
        };
        native->host().attachCanvas(canvas.get(),
                                    [c = canvas.get()](const QRectF& r) { return c->toWidget(r); });
        canvas->show();
        native->systemEvents().watchWindow(canvas->windowHandle());
    }

    bool renderFrame(bool force) {
        if (!force && !display.hasChanges()) return false;
        display.clearChanges();
        renderer.render(display, screen);
        QPainter p(&screen);
        const QString clock =
            options.virtualClock ? QStringLiteral("12:00") : QTime::currentTime().toString("HH:mm");
        paintStatusBar(p, options.device, statusBarStyle, clock);
        p.end();
        if (canvas) canvas->update();
        return true;
    }

    BackendOptions options;
    SteadyClock clock;
    SystemInfo system;
    Files files;
    FontBook fonts;
    QtImageSource images;
    QtFontEngine fontEngine;
    std::unique_ptr<Runtime> runtime;
    Display display;
    Transitions transitions;
    Touch touch;
    SceneManager scenes;
    NetHttp http;
    Renderer renderer;
    QImage screen;
    StatusBarStyle statusBarStyle = StatusBarStyle::Translucent;
    Platform platform;
    std::optional<RuntimeDriver> driver;
    std::function<void(double)> frameObserver;
    std::unique_ptr<ScreenCanvas> canvas;
    // Goes before the canvas its web views sit on.
    std::optional<NativeServices> native;
    Display::RemovalListenerId removal = 0;
};

Backend::Backend(BackendOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
Backend::~Backend() = default;

Platform& Backend::platform() {
    return impl_->platform;
}
const DeviceProfile& Backend::device() const {
    return impl_->options.device;
}

bool Backend::addFont(const std::string& name, const std::filesystem::path& file) {
    return impl_->fonts.addFont(name, file.string());
}

void Backend::setStatusBar(StatusBarStyle style) {
    if (impl_->statusBarStyle == style) return;
    impl_->statusBarStyle = style;
    impl_->display.markChanged();
}

StatusBarStyle Backend::statusBar() const {
    return impl_->statusBarStyle;
}

bool Backend::renderFrame(bool force) {
    return impl_->renderFrame(force);
}

bool Backend::saveScreenshot(const std::filesystem::path& file) {
    impl_->renderFrame(false);
    // Pictures still decoding on workers go into this screenshot too.
    impl_->renderer.finishPictures();
    impl_->renderFrame(true);
    if (!impl_->screen.save(QString::fromStdString(file.string()), "PNG")) {
        log("screenshot: cannot write ", file.string());
        return false;
    }
    return true;
}

unsigned Backend::pixel(int x, int y) const {
    if (!impl_->screen.valid(x, y)) return 0;
    return impl_->screen.pixel(x, y);
}

Backend::RenderStats Backend::lastRender() const {
    const auto& s = impl_->renderer.lastFrame();
    return {s.drawn, s.rasterized, s.skipped, impl_->renderer.cachedRasters()};
}

void Backend::setFrameObserver(std::function<void(double frameMs)> observer) {
    impl_->frameObserver = std::move(observer);
}

ScreenCanvas* Backend::canvas() {
    return impl_->canvas.get();
}

NativeServices& Backend::native() {
    return *impl_->native;
}

}  // namespace plat::qt

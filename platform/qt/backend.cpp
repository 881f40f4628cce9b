#include "platform/qt/backend.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <optional>

#include "platform/access/keyboard-navigation.h"
#include "platform/access/scrolling.h"
#include "platform/display/display.h"
#include "platform/qt/access-bridge.h"
#include "platform/qt/font-book.h"
#include "platform/qt/native-services.h"
#include "platform/qt/net-http.h"
#include "platform/qt/qt-font-engine.h"
#include "platform/qt/qt-image-source.h"
#include "platform/qt/renderer.h"
#include "platform/qt/runtime-driver.h"
#include "platform/qt/screen-canvas.h"
#include "platform/qt/status-bar-painter.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "platform/system/system-info.h"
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
          pictures(pictureDelivery()),
          renderer(fontEngine, images, pictures) {
        // With a window the device's own pixels are made only for a screenshot.
        if (!options.window) makeDeviceScreen();
        platform.runtime = runtime.get();
        platform.display = &display;
        platform.transitions = &transitions;
        platform.touch = &touch;
        platform.scenes = &scenes;
        platform.http = &http;
        platform.files = &files;
        platform.system = &system;
        platform.keyboard = &keyboard;
        // Tests save photos into their own folders and never start a browser.
        native.emplace(
            *runtime, display, files,
            NativeServices::Options{options.appName,
                                    options.virtualClock
                                        ? (options.roots.temporary / "photo-library").string()
                                        : std::string()});
        native->fill(platform);
        native->host().onStatusBar = [this](StatusBarStyle style) { setStatusBar(style); };
        if (options.virtualClock)
            native->host().onOpenExternal = [](const std::string&) { return true; };
        removal = display.addRemovalListener([this](DisplayObject& obj) {
            renderer.forget(obj);
            if (windowRenderer) windowRenderer->forget(obj);
        });
        pictures.onDecoded = [this] { display.markChanged(); };
        if (!options.virtualClock) {
            driver.emplace(*runtime, clock);
            driver->afterStep = [this](double stepMs) {
                renderFrame(false, stepMs);
                // Soon after the window has had the frame, not in its way.
                if (options.prepareWhenIdle) idleTimer.start(kIdleDelayMs);
            };
            // Skipped time would leave a real player's audio behind.
            if (options.skipIdleTime) native->host().playOnClock(*runtime);
            if (options.skipIdleTime)
                driver->skipWait = [this](double waitMs) {
                    if (outsideWorkPending() || (wallClockNeeded && wallClockNeeded()))
                        return false;
                    clock.skipAhead(waitMs);
                    return true;
                };
            idleTimer.setSingleShot(true);
            idleTimer.setTimerType(Qt::PreciseTimer);
            QObject::connect(&idleTimer, &QTimer::timeout, [this] { idle(); });
            tickClock();
        }
    }

    // Work under way outside the UI thread's queue, on the wall clock.
    bool outsideWorkPending() { return answersPending() || native->host().livePlayers() > 0; }
    bool answersPending() { return http.inFlight() > 0 || pictures.pendingDecodes() > 0; }

    // The status bar's clock redraws its own area when the minute turns, and nothing else.
    void tickClock() {
        const QTime now = QTime::currentTime();
        const double toNextMinute = (60 - now.second()) * 1000.0 - now.msec() + 5;
        runtime->timerPerformWithDelay(toNextMinute, [this](const TimerEvent&) {
            statusBarChanged = true;
            tickClock();
        });
    }

    void setStatusBar(StatusBarStyle style) {
        if (statusBarStyle == style) return;
        statusBarStyle = style;
        statusBarChanged = true;
        runtime->requestFrame();
    }

    void makeDeviceScreen() {
        if (!screen.isNull()) return;
        screen = QImage(options.device.pixelWidth, options.device.pixelHeight,
                        QImage::Format_ARGB32_Premultiplied);
        screen.fill(Qt::black);
    }

    // With a window, frames are drawn at the window's own pixels (sharp at any size),
    // straight into them; the device screen is drawn only for screenshots.
    QSize targetSize() { return canvas ? windowSize : screen.size(); }
    Renderer& targetRenderer() { return canvas ? *windowRenderer : renderer; }
    double targetScale() {
        return canvas ? double(windowSize.width()) / options.device.contentWidth()
                      : options.device.contentScale;
    }

    QRect statusBarArea() {
        return QRect(0, 0, targetSize().width(),
                     int(std::ceil(options.device.statusBarHeight * targetScale())));
    }

    void paintStatus(QImage& image, const QRegion& clip) {
        QPainter p(&image);
        p.setClipRegion(clip);
        // The painter's figures are device pixels.
        const double k = double(image.width()) / options.device.pixelWidth;
        if (k != 1) p.setTransform(QTransform::fromScale(k, k));
        const QString clock =
            options.virtualClock ? QStringLiteral("12:00") : QTime::currentTime().toString("HH:mm");
        paintStatusBar(p, options.device, statusBarStyle, clock);
    }

    // The web views and players shown over the window's canvas, as the user sees them there:
    // a screenshot of the device screen has them too.
    void paintNativeViews(QImage& image) {
        if (!canvas) return;
        const QRectF shown = canvas->toWidget(
            QRectF(0, 0, options.device.contentWidth(), options.device.contentHeight()));
        if (shown.isEmpty()) return;
        const double k = image.width() / shown.width();
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (QWidget* view : canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!view->isVisible() || view->size().isEmpty()) continue;
            // A web view is a window of its own over the canvas, placed on the desktop.
            const QRectF at =
                view->isWindow()
                    ? QRectF(canvas->mapFromGlobal(view->geometry().topLeft()), view->size())
                    : QRectF(view->geometry());
            p.drawPixmap(QRectF((at.left() - shown.left()) * k, (at.top() - shown.top()) * k,
                                at.width() * k, at.height() * k),
                         view->grab(), QRectF());
            // A grab leaves a web view's window blank until it draws again.
            for (QWidget* part : view->findChildren<QWidget*>()) part->update();
        }
    }

    void windowResized(QSize content) {
        if (content.isEmpty() || content == windowSize) return;
        windowSize = content;
        forceNext = true;
        wake();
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

    // The window comes with the first frame (or the first ask for it): the app creates
    // its first screen meanwhile, and its timers count from that.
    void ensureWindow() {
        if (options.window && !canvas) openWindow();
    }

    void openWindow() {
        windowRenderer.emplace(fontEngine, images, pictures);
        windowRenderer->setBudget(budgetBytes);
        forceNext = true;  // the window's first frame is a whole one
        canvas = std::make_unique<ScreenCanvas>(options.device.contentWidth(),
                                                options.device.contentHeight());
        canvas->onPaint = [this](QImage& pixels, ScreenCanvas::Paint how) {
            paintWindow(pixels, how);
        };
        canvas->onResize = [this](QSize content) { windowResized(content); };
        canvas->setWindowTitle(QString::fromStdString(options.title));
        // The device's screen scaled to fit the desktop, never above its own pixels.
        QSize size(options.device.pixelWidth, options.device.pixelHeight);
        if (QScreen* desk = QGuiApplication::primaryScreen()) {
            const QSize room = desk->availableGeometry().size() * 0.9;
            if (size.width() > room.width() || size.height() > room.height())
                size.scale(room, Qt::KeepAspectRatio);
        }
        canvas->resize(size);
        windowResized(canvas->contentPixels());
        // Input may start what the next frames show (a drag, a fling, a tween).
        canvas->onPointer = [this](PointerPhase phase, double x, double y) {
            touch.inject(toTouchPhase(phase), x, y);
            wake();
        };
        canvas->onKey = [this](const std::string& name, bool down) { windowKey(name, down); };
        listenWithoutTouch();
        native->host().attachCanvas(
            canvas.get(), [c = canvas.get()](const QRectF& r) { return c->toWidget(r); },
            [this](const std::string& file, const QImage& picture) { images.hold(file, picture); });
        // Shown once its first frame is drawn (renderFrame): a window mapped before that
        // shows black while the first frame renders.
    }

    void showWindow() {
        canvas->show();
        native->systemEvents().watchWindow(canvas->windowHandle());
    }

    // The window's pixels of the screen: the frame planned (or, when the window lost its
    // pixels, a whole one) painted in place; a grab gets a whole frame of its own, drawn
    // by the screenshots' renderer so that the window's keeps its last frame.
    void paintWindow(QImage& pixels, ScreenCanvas::Paint how) {
        const QRegion whole(pixels.rect());
        if (how == ScreenCanvas::Paint::Copy) {
            renderer.overlayArea = statusBarArea();
            renderer.render(display, pixels, targetScale(), true);
            // Rasters made at another scale stood in, drawn scaled: made again at this one.
            if (renderer.wantsAnotherFrame()) renderer.render(display, pixels, targetScale(), true);
            paintStatus(pixels, whole);
            return;
        }
        Renderer& r = *windowRenderer;
        QRegion dirty = how == ScreenCanvas::Paint::Moved ? painted : changed;
        if (how == ScreenCanvas::Paint::Whole) {
            r.overlayArea = statusBarArea();
            r.plan(display, pixels.size(), targetScale(), true);
            dirty = whole;
        }
        r.paint(pixels, how == ScreenCanvas::Paint::Moved);
        if (dirty.intersects(statusBarArea())) paintStatus(pixels, dirty);
    }

    // A key from the window. A back key the app does not take leaves it, as on a phone;
    // Backspace is a back key too, but one that never leaves the app.
    bool windowKey(const std::string& name, bool down) {
        const bool handled = touch.injectKey(name == "backspace" ? "back" : name,
                                             down ? KeyPhase::Down : KeyPhase::Up);
        wake();
        if (!handled && name == "back" && !down) native->native().requestExit();
        return handled;
    }

    // The keyboard's focus ring and scrolling keys, the wheel, and assistive technology.
    void listenWithoutTouch() {
        canvas->onNavigationKey = [this](const std::string& name) {
            const bool taken = keyboard.key(name);
            if (taken) wake();
            return taken;
        };
        canvas->onWheel = [this](double x, double y, double dx, double dy) {
            if (scrollAt(platform, x, y, dx, dy)) wake();
        };
        access.emplace(platform, *canvas, [this] { wake(); });
        keyboard.onFocusChanged = [this] {
            if (access) access->focusChanged();
        };
    }

    // Between frames: rasters about to be needed, in slices that end well before the next
    // frame is due.
    static constexpr int kIdleDelayMs = 2;
    static constexpr double kIdleSliceMs = 6, kIdleMarginMs = 3;
    void idle() {
        if (targetSize().isEmpty()) return;
        const double due = runtime->nextDueTime();
        const double room = std::isfinite(due) ? due - clock.now() - kIdleMarginMs : kIdleSliceMs;
        if (room < 1) return;  // the next frame's step starts another
        if (prepareAhead(std::min(room, kIdleSliceMs))) idleTimer.start(kIdleDelayMs);
    }

    // In at most ms: the app's idle work (a card about to scroll in), then the rasters of
    // what is about to come into view. Returns whether any is left.
    bool prepareAhead(double ms) {
        if (targetSize().isEmpty()) return false;
        const auto t0 = std::chrono::steady_clock::now();
        auto left = [&] {
            return ms -
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                       .count();
        };
        bool idleLeft = true;
        while (idleLeft && left() > 0) idleLeft = runtime->runIdlePiece();
        const double rest = left();
        return (rest > 0 ? targetRenderer().prepare(display, rest) : true) || idleLeft;
    }

    void wake() {
        runtime->requestFrame();
        if (driver) driver->wake();
    }

    bool renderFrame(bool force, double buildMs = 0) {
        ensureWindow();
        if (targetSize().isEmpty()) return false;
        // A bar that does not fill its area is painted over what lies under it, which has
        // to be painted again first (the old bar, the clock's last minute).
        force =
            force || forceNext || (statusBarChanged && statusBarStyle != StatusBarStyle::Default);
        Renderer& r = targetRenderer();
        const bool settle = r.wantsAnotherFrame();
        if (!force && !display.hasChanges() && !settle && !statusBarChanged) return false;
        const auto t0 = std::chrono::steady_clock::now();
        QRegion dirty;
        Renderer::Move move;
        painted = QRegion();
        if (force || display.hasChanges() || settle) {
            display.clearChanges();
            forceNext = false;
            r.overlayArea = statusBarArea();
            dirty = r.plan(display, targetSize(), targetScale(), force);
            move = r.plannedMove();
            painted = r.plannedDamage();
        }
        if (statusBarChanged) {
            dirty += statusBarArea();
            painted += statusBarArea();
        }
        statusBarChanged = false;
        changed = dirty;
        if (!canvas) {
            r.paint(screen);
            if (dirty.intersects(statusBarArea())) paintStatus(screen, dirty);
        } else if (!dirty.isEmpty()) {
            canvas->paintNow(painted, move.area, move.by);
        } else {
            QImage unchanged;
            r.paint(unchanged);  // nothing to paint: the plan is done with
        }
        // A scaled stand-in is remade on the next frame.
        if (r.wantsAnotherFrame()) runtime->requestFrame();
        if (access && !dirty.isEmpty()) access->frameDrawn();
        if (canvas && !canvas->isVisible()) showWindow();
        const double drawMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        if (dirty.isEmpty()) return false;
        if (driver) driver->noteDrawn();
        if (++framesDrawn == 1) log("display: first frame drawn");
        if (frameObserver) {
            const auto& s = r.lastFrame();
            frameObserver(FrameStats{framesDrawn, buildMs, drawMs, s.drawn, s.rasterized});
        }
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
    // One cache of decoded pictures for the window and for screenshots.
    PictureCache pictures;
    Renderer renderer;
    std::size_t budgetBytes = 0;
    QImage screen;
    std::optional<Renderer> windowRenderer;
    QSize windowSize;
    QRegion changed;  // by the frame being painted
    QRegion painted;  // of that, what is painted beside the pixels its scroll moves
    bool forceNext = false;
    StatusBarStyle statusBarStyle = StatusBarStyle::Translucent;
    bool statusBarChanged = true;
    std::uint64_t framesDrawn = 0;
    std::function<void(const FrameStats&)> frameObserver;
    std::function<bool()> wallClockNeeded;
    Platform platform;
    KeyboardNavigation keyboard{platform};
    std::optional<RuntimeDriver> driver;
    QTimer idleTimer;
    std::unique_ptr<ScreenCanvas> canvas;
    std::optional<AccessBridge> access;  // goes before the canvas it speaks for
    // Goes before the canvas its web views sit on.
    std::optional<NativeServices> native;
    Display::RemovalListenerId removal = 0;
};

Backend::Backend(BackendOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {
    setPictureMemory(impl_->options.pictureMemoryBytes);
}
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
    impl_->setStatusBar(style);
}

void Backend::setPictureMemory(std::size_t bytes) {
    Impl& m = *impl_;
    m.options.pictureMemoryBytes = bytes;
    const DeviceProfile& d = m.options.device;
    const std::size_t screens =
        std::size_t(3) * std::size_t(d.pixelWidth) * std::size_t(d.pixelHeight) * 4;
    m.budgetBytes = bytes ? bytes : screens;
    m.renderer.setBudget(m.budgetBytes);
    if (m.windowRenderer) m.windowRenderer->setBudget(m.budgetBytes);
}

bool Backend::prepare(double ms) {
    return impl_->prepareAhead(ms);
}

bool Backend::waitForPictures(double ms) {
    Impl& m = *impl_;
    return m.pictures.finishPending(int(std::max(0.0, ms)));
}

bool Backend::outsideWorkPending() {
    return impl_->outsideWorkPending();
}

bool Backend::answersPending() {
    return impl_->answersPending();
}

void Backend::setWallClockNeeded(std::function<bool()> needed) {
    impl_->wallClockNeeded = std::move(needed);
}

void Backend::setFrameObserver(std::function<void(const FrameStats&)> observer) {
    impl_->frameObserver = std::move(observer);
}

StatusBarStyle Backend::statusBar() const {
    return impl_->statusBarStyle;
}

bool Backend::renderFrame(bool force) {
    return impl_->renderFrame(force);
}

bool Backend::saveScreenshot(const std::filesystem::path& file) {
    Impl& m = *impl_;
    // The device's own pixels, whatever size a window shows them at.
    m.makeDeviceScreen();
    const double scale = m.options.device.contentScale;
    m.renderer.render(m.display, m.screen, scale, true);
    // Pictures still decoding on workers go into this screenshot too.
    m.pictures.finishPending();
    m.renderer.render(m.display, m.screen, scale, true);
    m.paintNativeViews(m.screen);
    m.paintStatus(m.screen, QRegion(m.screen.rect()));
    if (!m.canvas) m.display.clearChanges();
    // zlib's fastest level: files a third bigger than at its default level, whose
    // compression took most of a tablet screenshot's time.
    constexpr int kFastestPng = 85;  // Qt's quality scale: level (100 - q) * 9 / 91 = 1
    if (!impl_->screen.save(QString::fromStdString(file.string()), "PNG", kFastestPng)) {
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
    const Renderer& r = impl_->canvas ? *impl_->windowRenderer : impl_->renderer;
    const auto& s = r.lastFrame();
    const PictureCache::Decodes d = impl_->pictures.decodes();
    return {s.drawn,          s.rasterized,      s.skipped, s.damaged, r.cachedRasters(),
            r.pictureBytes(), r.preparedCount(), d.decoded, d.again};
}

bool Backend::windowKey(const std::string& name, bool down) {
    return impl_->windowKey(name, down);
}

ScreenCanvas* Backend::canvas() {
    impl_->ensureWindow();
    return impl_->canvas.get();
}

NativeServices& Backend::native() {
    return *impl_->native;
}

}  // namespace plat::qt

/*
 * Fits a fixed-size content area into the widget, lets onPaint draw it, and reports mouse, wheel
 * and key input through callbacks. paintNow records what changed in changed_ and moving_, then
 * repaints synchronously; paintEvent compares these with the region Qt asks for and picks how much
 * onPaint must draw. stale_ carries over between paints: a move done by the window server leaves
 * the app's own pixels behind until a whole paint. Drawing and pointer input both go through
 * screenRect, so they share one mapping.
 */
#include "platform/qt/screen-canvas.h"

#include <QBackingStore>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>

namespace plat::qt {

ScreenCanvas::ScreenCanvas(double contentW, double contentH)
    : contentW_(contentW), contentH_(contentH) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

QRectF ScreenCanvas::screenRect() const {
    // The smaller ratio keeps the proportions and the whole content visible; the rest becomes
    // equal bars. Content of 320 x 480 in an 800 x 960 widget gives k = min(2.5, 2) = 2, a 640 x
    // 960 screen and left = 80.
    const double k = std::min(width() / contentW_, height() / contentH_);
    const double w = contentW_ * k, h = contentH_ * k;
    return QRectF((width() - w) / 2, (height() - h) / 2, w, h);
}

QRectF ScreenCanvas::toWidget(const QRectF& content) const {
    const QRectF s = screenRect();
    const double k = s.width() / contentW_;
    return QRectF(s.left() + content.left() * k, s.top() + content.top() * k, content.width() * k,
                  content.height() * k);
}

QSize ScreenCanvas::contentPixels() const {
    return (screenRect().size() * devicePixelRatioF()).toSize();
}

void ScreenCanvas::resizeEvent(QResizeEvent*) {
    if (onResize) onResize(contentPixels());
}

bool ScreenCanvas::movesOnServer() {
    // Checked on each call, since a child view can come or go and the ratio can change; the
    // X11PixelMove setup below is tried once, and a failure leaves server_ null for good.
    if (devicePixelRatioF() != 1 || !findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
        return false;
    if (!serverTried_) {
        serverTried_ = true;
        server_ = X11PixelMove::forWindow(*this);
        if (server_) {
            server_->onLost = [this] { update(); };
            // An expose shows the app's pixels of the window again.
            windowHandle()->installEventFilter(this);
        }
    }
    return server_ != nullptr;
}

void ScreenCanvas::paintNow(const QRegion& changed, const QRect& moved, QPoint by) {
    const QPoint at = screenRect().topLeft().toPoint();
    const double ratio = devicePixelRatioF();
    moving_ = !moved.isEmpty() && movesOnServer();
    // Requests go out in order: the move lands before the pixels painted over it.
    if (moving_) {
        server_->move(moved.translated(at), by);
        // The server shifted only the pixels it shows; the app's copy keeps the old picture until
        // a Paint::Whole.
        stale_ = true;
    }
    // Without a server move the moved area has to be drawn again, so it joins the changed one.
    const QRegion screenPixels = moving_ ? changed : changed + moved;
    // The screen's pixels are the window's device pixels; the widget counts in its own.
    changed_ = ratio == 1
                   ? screenPixels.translated(at)
                   : QRegion(QRectF(QPointF(at), QSizeF(contentPixels()) / ratio).toAlignedRect());
    if (!changed_.isEmpty()) {
        // repaint runs paintEvent before it returns, so that reads changed_ and moving_ while they
        // still describe this frame.
        repaint(changed_);
    } else if (moving_ && onPaint) {
        QImage none;
        onPaint(none, Paint::Moved);
    }
    // Empty again, so a paint that Qt asks for on its own counts as unplanned and draws
    // everything.
    changed_ = QRegion();
    moving_ = false;
}

void ScreenCanvas::repaintIfStale() {
    if (stale_) update();
}

void ScreenCanvas::childEvent(QChildEvent* e) {
    // A child view composes the window from the app's pixels.
    if (e->added() && e->child()->isWidgetType()) repaintIfStale();
    QWidget::childEvent(e);
}

bool ScreenCanvas::eventFilter(QObject* watched, QEvent* e) {
    if (watched == windowHandle() && e->type() == QEvent::Expose) repaintIfStale();
    return QWidget::eventFilter(watched, e);
}

void ScreenCanvas::paintEvent(QPaintEvent* e) {
    if (!onPaint) return;
    const QRectF s = screenRect();
    QPainter p(this);
    // The widget is declared opaque, so Qt clears nothing behind it and the bars beside the screen
    // are filled here.
    const QRegion outside = QRegion(rect()) - QRegion(s.toAlignedRect());
    for (const QRect& r : outside & e->region()) p.fillRect(r, QColor(40, 40, 40));
    // Painting the window's own pixels (not a grab's), which keep the last frame: the
    // screen is drawn there in place, only where it changed.
    QPaintDevice* window = backingStore() ? backingStore()->paintDevice() : nullptr;
    const bool own = window && p.paintEngine() && p.paintEngine()->paintDevice() == window &&
                     window->devType() == QInternal::Image;
    const double ratio = devicePixelRatioF();
    const QRect pixels(QPointF(s.topLeft() * ratio).toPoint(), contentPixels());
    if (own) {
        auto* store = static_cast<QImage*>(window);
        // The backing store belongs to the top-level window, so the widget's offset in it is
        // added, in device pixels: at (10, 20) with ratio 2 it is (20, 40).
        const QPoint offset = mapTo(this->window(), QPoint()) * ratio;
        const QRect in = pixels.translated(offset);
        // The pointer arithmetic below needs four bytes a pixel and a rectangle wholly inside the
        // store; otherwise the copy path at the end is used.
        if (store->depth() == 32 && store->rect().contains(in)) {
            // The painter is closed before the same memory is written through a second QImage,
            // which wraps the store's rows without copying them.
            p.end();
            QImage screen(store->bits() + in.top() * store->bytesPerLine() + in.left() * 4,
                          in.width(), in.height(), store->bytesPerLine(), store->format());
            // Pixels that lag behind the window's cannot be shifted or shown: whole.
            const bool planned =
                !changed_.isEmpty() && (e->region() - changed_).isEmpty() && (moving_ || !stale_);
            // A region beyond changed_, or stale pixels without a move, gives Whole; a planned
            // paint gives Moved after a server move, else Changed.
            onPaint(screen, !planned ? Paint::Whole : moving_ ? Paint::Moved : Paint::Changed);
            if (!planned) stale_ = false;
            return;
        }
    }
    QImage copy(contentPixels(), QImage::Format_RGB32);
    onPaint(copy, Paint::Copy);
    // Marks these as device pixels: at ratio 2 a 1280 x 1920 copy covers 640 x 960 widget units.
    copy.setDevicePixelRatio(ratio);
    p.drawImage(s.topLeft(), copy);
}

void ScreenCanvas::pointer(PointerPhase phase, QPointF at) {
    if (!onPointer) return;
    // Undoes screenRect's mapping: with left = 80 and scale 2, widget x = 240 becomes (240 - 80) *
    // 0.5 = 80. Nothing is clamped, so points on the bars give values outside the content.
    const QRectF s = screenRect();
    const double k = contentW_ / s.width();
    onPointer(phase, (at.x() - s.left()) * k, (at.y() - s.top()) * k);
}

void ScreenCanvas::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || pressed_) return;
    pressed_ = true;
    pointer(PointerPhase::Began, e->position());
}

void ScreenCanvas::mouseMoveEvent(QMouseEvent* e) {
    if (pressed_) pointer(PointerPhase::Moved, e->position());
}

void ScreenCanvas::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    pointer(PointerPhase::Ended, e->position());
}

void ScreenCanvas::focusOutEvent(QFocusEvent*) {
    // A drag that leaves with the focus never sees its release.
    if (!pressed_) return;
    pressed_ = false;
    pointer(PointerPhase::Cancelled, mapFromGlobal(QCursor::pos()).toPointF());
}

std::string ScreenCanvas::keyName(int qtKey) {
    if (qtKey == Qt::Key_Escape) return "back";
    if (qtKey == Qt::Key_Backspace) return "backspace";
    // Qt's letter codes are consecutive, so Key_C is 2 past Key_A and gives "c", with or without
    // Shift.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return std::string(1, char('a' + (qtKey - Qt::Key_A)));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return std::string(1, char('0' + (qtKey - Qt::Key_0)));
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return "enter";
    if (qtKey == Qt::Key_Menu || qtKey == Qt::Key_F1) return "menu";
    return {};
}

std::string ScreenCanvas::navigationKeyName(int qtKey, Qt::KeyboardModifiers modifiers) {
    switch (qtKey) {
        // Shift+Tab can arrive as Backtab or as Tab with the modifier; both give one name.
        case Qt::Key_Backtab:
            return "Shift+Tab";
        case Qt::Key_Tab:
            return modifiers & Qt::ShiftModifier ? "Shift+Tab" : "Tab";
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return "Enter";
        case Qt::Key_Space:
            return "Space";
        case Qt::Key_Up:
            return "Up";
        case Qt::Key_Down:
            return "Down";
        case Qt::Key_Left:
            return "Left";
        case Qt::Key_Right:
            return "Right";
        case Qt::Key_PageUp:
            return "PageUp";
        case Qt::Key_PageDown:
            return "PageDown";
        case Qt::Key_Home:
            return "Home";
        case Qt::Key_End:
            return "End";
        default:
            return {};
    }
}

void ScreenCanvas::wheelEvent(QWheelEvent* e) {
    if (!onWheel) return QWidget::wheelEvent(e);
    const QRectF s = screenRect();
    const double k = contentW_ / s.width();
    // A touchpad gives pixels; a wheel, notches of 120.
    const QPoint pixels = e->pixelDelta();
    // The signs flip because Qt's deltas are positive for scrolling up: an angle of -120 gives 48.
    // Pixel deltas are scaled by k into content units instead.
    const double dx =
        pixels.isNull() ? -e->angleDelta().x() / 120.0 * kWheelNotch : -pixels.x() * k;
    const double dy =
        pixels.isNull() ? -e->angleDelta().y() / 120.0 * kWheelNotch : -pixels.y() * k;
    const QPointF at = e->position();
    onWheel((at.x() - s.left()) * k, (at.y() - s.top()) * k, dx, dy);
    e->accept();
}

void ScreenCanvas::keyPressEvent(QKeyEvent* e) {
    const std::string nav = navigationKeyName(e->key(), e->modifiers());
    // Auto-repeats are offered here too, so a held arrow can keep navigating, while onKey below
    // hears only the first press.
    if (!nav.empty() && onNavigationKey && onNavigationKey(nav)) {
        takenKey_ = e->key();
        return;
    }
    const std::string name = keyName(e->key());
    if (name.empty() || e->isAutoRepeat() || !onKey) return QWidget::keyPressEvent(e);
    onKey(name, true);
}

void ScreenCanvas::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == takenKey_) {
        // A held key can also send auto-repeat releases; takenKey_ lasts until the real one, so
        // onKey gets no release for a press it never saw.
        if (!e->isAutoRepeat()) takenKey_ = 0;
        return;
    }
    const std::string name = keyName(e->key());
    if (name.empty() || e->isAutoRepeat() || !onKey) return QWidget::keyReleaseEvent(e);
    onKey(name, false);
}

}  // namespace plat::qt

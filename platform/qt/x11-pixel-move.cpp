/*
 * Shifts a window's pixels by having the X server copy the window onto itself, then listens for
 * the answer. The graphics context asks for exposure reports, which reach nativeEventFilter()
 * through Qt's event loop: a complete copy is just swallowed, an incomplete one calls onLost.
 */
#include "platform/qt/x11-pixel-move.h"

#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

namespace plat::qt {

std::unique_ptr<X11PixelMove> X11PixelMove::forWindow(QWidget& window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // Offscreen the interface is there too, without a connection.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window.isWindow()) return nullptr;
    // winId() creates the native window if the widget has none yet.
    return std::unique_ptr<X11PixelMove>(
        new X11PixelMove(connection, std::uint32_t(window.winId())));
}

X11PixelMove::X11PixelMove(xcb_connection_t* connection, std::uint32_t window)
    : connection_(connection), window_(window), gc_(xcb_generate_id(connection)) {
    // The server tells of every move whether some of its pixels were missing.
    const std::uint32_t exposures = 1;
    xcb_create_gc(connection_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &exposures);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11PixelMove::~X11PixelMove() {
    // The connection goes with the application.
    if (!QCoreApplication::instance()) return;
    xcb_free_gc(connection_, gc_);
    xcb_flush(connection_);
}

void X11PixelMove::move(const QRect& area, QPoint by) {
    // Keeps only source pixels whose target is also inside the area. With a 100 by 100 area at the
    // origin and by = (0, -20), rows 20 to 99 go to rows 0 to 79, and rows 80 to 99 stay for the
    // app to paint.
    const QRect from = area.translated(-by) & area;
    if (from.isEmpty()) return;
    const QPoint to = from.topLeft() + by;
    xcb_copy_area(connection_, window_, window_, gc_, std::int16_t(from.x()),
                  std::int16_t(from.y()), std::int16_t(to.x()), std::int16_t(to.y()),
                  std::uint16_t(from.width()), std::uint16_t(from.height()));
    xcb_flush(connection_);
}

bool X11PixelMove::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before comparing
    // types.
    switch (event->response_type & 0x7f) {
        case XCB_GRAPHICS_EXPOSURE: {
            if (reinterpret_cast<xcb_graphics_exposure_event_t*>(event)->drawable != window_)
                return false;
            // The server sends one event for each missing rectangle, so a single move may call
            // this several times.
            if (onLost) onLost();
            return true;
        }
        case XCB_NO_EXPOSURE:
            // The move had every pixel it needed.
            return reinterpret_cast<xcb_no_exposure_event_t*>(event)->drawable == window_;
        default:
            return false;
    }
}

}  // namespace plat::qt

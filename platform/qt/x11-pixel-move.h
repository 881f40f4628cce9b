#pragma once
// Moves pixels inside a window on the X server (a scroll's shift), so that neither the
// app nor the server copies the moved part over from the app's picture of the window.
// The server does the copy while the app paints what the move uncovered.
#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
struct xcb_connection_t;

namespace plat::qt {

class X11PixelMove : public QAbstractNativeEventFilter {
public:
    // For a top-level widget's window; null without an X11 connection (offscreen,
    // another windowing system).
    static std::unique_ptr<X11PixelMove> forWindow(QWidget& window);
    ~X11PixelMove() override;
    X11PixelMove(const X11PixelMove&) = delete;
    X11PixelMove& operator=(const X11PixelMove&) = delete;

    // Moves the window's pixels in `area` (window pixels) by `by`; what would come from
    // outside the area is left as it was. Sent at once: the server works meanwhile.
    void move(const QRect& area, QPoint by);

    // Called when some of the pixels a move should have brought were not there (covered
    // by another window or off the screen): what they were moved to is wrong until
    // painted again.
    std::function<void()> onLost;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    X11PixelMove(xcb_connection_t* connection, std::uint32_t window);

    xcb_connection_t* connection_;
    std::uint32_t window_;
    std::uint32_t gc_;
};

}  // namespace plat::qt

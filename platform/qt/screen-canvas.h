#pragma once
// The window's canvas: shows the phone's screen, drawn at the canvas's own pixel size
// and centred, and turns the mouse and keyboard into the phone's touches and keys.
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "platform/qt/x11-pixel-move.h"

namespace plat::qt {

enum class PointerPhase { Began, Moved, Ended, Cancelled };

class ScreenCanvas : public QWidget {
    Q_OBJECT
public:
    // contentW/H: the phone screen's size in units.
    ScreenCanvas(double contentW, double contentH);

    // The screen's size in this widget's pixels: what the screen is drawn at.
    QSize contentPixels() const;
    // Called when contentPixels() changes.
    std::function<void(QSize)> onResize;

    // How onPaint is to bring `screen` up to date: the part changed since the last call
    // (given to paintNow), the same with the moved pixels moved already, every pixel
    // (the window lost them), or every pixel into pixels of their own that the window
    // does not keep (a grab).
    enum class Paint { Changed, Moved, Whole, Copy };
    // Draws the screen at contentPixels() into the pixels given, in place (none when a
    // move left nothing to paint).
    std::function<void(QImage& screen, Paint how)> onPaint;
    // Brings the window's pixels to the next frame and shows it, now: the last frame's
    // pixels in `moved` move by `by` (a scroll), then the screen's pixels `changed` are
    // painted. No intermediate picture of the screen is kept: onPaint draws straight into
    // the window's. Where it can, the window server moves the pixels in the window it
    // shows (Paint::Moved), not in the app's copy, which is then painted whole before
    // anything else of it is shown.
    void paintNow(const QRegion& changed, const QRect& moved = {}, QPoint by = {});

    // Positions in content units.
    std::function<void(PointerPhase, double x, double y)> onPointer;
    // Key names as the phone gives them ("back", "a" ...; "backspace" is a back key that
    // never leaves the app); down or up.
    std::function<void(const std::string& name, bool down)> onKey;
    // A desktop keyboard's navigation keys first ("Tab", "Shift+Tab", "Enter", "Space",
    // "Up", "PageDown", "Home" ...): true when taken, else the key goes on to onKey.
    std::function<bool(const std::string& name)> onNavigationKey;
    // The wheel or a touchpad at (x, y), by (dx, dy) units: dy > 0 goes on down.
    std::function<void(double x, double y, double dx, double dy)> onWheel;
    static constexpr double kWheelNotch = 48;  // units one notch scrolls

    // Where a rectangle in content units lies in this widget (for native child views).
    QRectF toWidget(const QRectF& content) const;

    // Key name for a Qt key, empty when the phone has no such key.
    static std::string keyName(int qtKey);
    static std::string navigationKeyName(int qtKey, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    // Tab belongs to the phone's screen, not to moving between widgets.
    bool focusNextPrevChild(bool) override { return false; }
    void childEvent(QChildEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pointer(PointerPhase phase, QPointF at);
    QRectF screenRect() const;  // the scaled screen, centred in the widget
    // Whether the window server can move the window's pixels: its pixels are the
    // screen's own, unscaled, with no child view composed into them.
    bool movesOnServer();
    // After a move, before the app's pixels of the window are shown again (an expose, a
    // child view composing them): the next paint is whole.
    void repaintIfStale();

    double contentW_, contentH_;
    QRegion changed_;      // of the paint on its way from paintNow, in widget pixels
    bool moving_ = false;  // that paint's moved pixels were moved on the window server
    bool stale_ = false;   // the app's pixels of the window lag behind the server's
    bool serverTried_ = false;
    std::unique_ptr<X11PixelMove> server_;
    bool pressed_ = false;
    int takenKey_ = 0;  // a navigation key whose press was taken: its release is too
};

}  // namespace plat::qt

#pragma once
// The window's canvas: shows the phone's screen, drawn at the canvas's own pixel size
// and centred, and turns the mouse and keyboard into the phone's touches and keys.
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <string>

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
    // (given to paintNow), every pixel (the window lost them), or every pixel into
    // pixels of their own that the window does not keep (a grab).
    enum class Paint { Changed, Whole, Copy };
    // Draws the screen at contentPixels() into the pixels given, in place.
    std::function<void(QImage& screen, Paint how)> onPaint;
    // Paints the changed part of the screen (its own pixels) into the window's pixels
    // and shows it, now. No intermediate picture of the screen is kept: onPaint draws
    // straight into the window's.
    void paintNow(const QRegion& screenPixels);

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

private:
    void pointer(PointerPhase phase, QPointF at);
    QRectF screenRect() const;  // the scaled screen, centred in the widget

    double contentW_, contentH_;
    QRegion changed_;  // of the paint on its way from paintNow, in widget pixels
    bool pressed_ = false;
    int takenKey_ = 0;  // a navigation key whose press was taken: its release is too
};

}  // namespace plat::qt

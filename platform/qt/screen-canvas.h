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
    // screen: the pixels to show, owned by the caller and kept at contentPixels() (see
    // onResize); contentW/H its size in units.
    ScreenCanvas(const QImage& screen, double contentW, double contentH);

    // The screen's size in this widget's pixels: what `screen` should be drawn at.
    QSize contentPixels() const;
    // Called when contentPixels() changes.
    std::function<void(QSize)> onResize;
    // Copies the changed part of the screen (its own pixels) to the window.
    void showChanged(const QRegion& screenPixels);

    // Positions in content units.
    std::function<void(PointerPhase, double x, double y)> onPointer;
    // Key names as the phone gives them ("back", "a" ...); down or up.
    std::function<void(const std::string& name, bool down)> onKey;

    // Where a rectangle in content units lies in this widget (for native child views).
    QRectF toWidget(const QRectF& content) const;

    // Key name for a Qt key, empty when the phone has no such key.
    static std::string keyName(int qtKey);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    void pointer(PointerPhase phase, QPointF at);
    QRectF screenRect() const;  // the scaled screen, centred in the widget

    const QImage& screen_;
    double contentW_, contentH_;
    bool pressed_ = false;
};

}  // namespace plat::qt

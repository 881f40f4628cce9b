/*
 * Draws a clock, a battery and, except on Android, five signal dots in white over the top strip of
 * a device screen. Sizes follow from the bar's height in device pixels, and the painter's state is
 * saved and restored around the drawing.
 */
#include "platform/qt/status-bar-painter.h"

#include <QFont>
#include <QPainterPath>

namespace plat::qt {

void paintStatusBar(QPainter& p, const DeviceProfile& device, StatusBarStyle style,
                    const QString& clock) {
    if (style == StatusBarStyle::Hidden || device.statusBarHeight <= 0) return;
    const double s = device.contentScale;
    const QRectF bar(0, 0, device.pixelWidth, device.statusBarHeight * s);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Other styles leave the picture already painted there behind the ink.
    if (style == StatusBarStyle::Default) p.fillRect(bar, Qt::black);
    const QColor ink = Qt::white;
    QFont f(QStringLiteral("Lato"));
    f.setPixelSize(int(bar.height() * 0.6));
    f.setBold(true);
    p.setFont(f);
    p.setPen(ink);
    const double pad = 6 * s;
    const bool android = device.platformName == "Android";
    if (android) {
        p.drawText(bar.adjusted(pad, 0, -pad, 0), Qt::AlignRight | Qt::AlignVCenter, clock);
    } else {
        p.drawText(bar, Qt::AlignCenter, clock);
        // Signal dots of the carrier on the left.
        const double r = bar.height() * 0.14;
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // Centres lie 2.6 radii apart, leaving 0.6 of a radius between dots: a 40-pixel bar gives
        // r = 5.6 and a step of 14.56.
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF(pad + r + i * r * 2.6, bar.center().y()), r, r);
    }
    // Battery on the right (left of the clock on Android).
    const double bh = bar.height() * 0.42, bw = bh * 2.2;
    // On Android the battery ends one pad left of the clock's text, which itself ends one pad from
    // the edge.
    const double right = android
                             ? bar.width() - pad - p.fontMetrics().horizontalAdvance(clock) - pad
                             : bar.width() - pad;
    QRectF battery(right - bw - bh * 0.2, bar.center().y() - bh / 2, bw, bh);
    p.setPen(QPen(ink, std::max(1.0, s * 0.8)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(battery, bh * 0.2, bh * 0.2);
    // The charge drawn is fixed; no level is read.
    p.fillRect(battery.adjusted(bh * 0.2, bh * 0.2, -bw * 0.3, -bh * 0.2), ink);
    p.fillRect(QRectF(battery.right(), battery.top() + bh * 0.3, bh * 0.2, bh * 0.4), ink);
    p.restore();
}

}  // namespace plat::qt

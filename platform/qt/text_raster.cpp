/*
 * Measures text and paints it into an image through one shared layout routine, so both break lines
 * alike. Newlines first become line separators, because a QTextLayout holds a single paragraph and
 * breaks only at those. Lines are stacked from the left edge during layout; alignment comes in
 * only while painting.
 */
#include "platform/qt/text_raster.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <vector>

namespace plat::qt {

namespace {

// The lines are handles into their QTextLayout, which must live as long as they are used.
struct Laid {
    std::vector<QTextLine> lines;
    QSizeF size;
};

void layOut(QTextLayout& layout, double maxWidth, Laid& out) {
    QTextOption option;
    option.setWrapMode(maxWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                    : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    const double lineHeight = QFontMetricsF(layout.font()).height();
    double y = 0, widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (maxWidth > 0) line.setLineWidth(maxWidth);
        line.setPosition(QPointF(0, y));
        // Each line advances by the font's height, whatever glyphs it holds: three lines at 18
        // make 54.
        y += lineHeight;
        widest = std::max(widest, line.naturalTextWidth());
        out.lines.push_back(line);
    }
    layout.endLayout();
    // A given maxWidth is the block's width even when the text is narrower, which leaves room to
    // align in. The height is at least one line.
    out.size = QSizeF(maxWidth > 0 ? maxWidth : widest, std::max(y, lineHeight));
}

QString forLayout(QString text) { return text.replace(QLatin1Char('\n'), QChar::LineSeparator); }

}  // namespace

QString textFromUtf8(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QSizeF measureText(const QFont& font, const QString& text, double maxWidth) {
    QTextLayout layout(forLayout(text), font);
    Laid laid;
    layOut(layout, maxWidth, laid);
    return laid.size;
}

QImage rasterizeText(const QFont& font, const QString& text, double maxWidth, TextAlign align,
                     const QColor& color) {
    QTextLayout layout(forLayout(text), font);
    Laid laid;
    layOut(layout, maxWidth, laid);
    // Rounding up keeps the last partial pixel: 40.2 becomes 41. The minimum of 1 matters because
    // a zero-sized QImage is null and cannot be painted on.
    QImage image(std::max(1, int(std::ceil(laid.size.width()))),
                 std::max(1, int(std::ceil(laid.size.height()))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(color);
    for (const QTextLine& line : laid.lines) {
        const double spare = laid.size.width() - line.naturalTextWidth();
        // For a 60 wide line in a 100 wide block, spare is 40: centred text moves by 20,
        // right-aligned by 40.
        const double dx = align == TextAlign::Center ? spare / 2 : align == TextAlign::Right ? spare : 0;
        // draw adds the line's own position to this point, so y stays 0 here and x is taken off.
        line.draw(&p, QPointF(dx - line.x(), 0));
    }
    return image;
}

}  // namespace plat::qt

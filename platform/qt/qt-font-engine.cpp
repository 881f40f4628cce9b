#include "platform/qt/qt-font-engine.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace plat::qt {

QFont QtFontEngine::deviceFont(const std::string& font, double size) const {
    return fonts_.font(font, size * scale_);
}

TextLayout QtFontEngine::layout(std::string_view text, const std::string& font, double size,
                                double maxWidth) const {
    const QFont f = deviceFont(font, size);
    const QFontMetricsF metrics(f);
    TextLayout out;
    out.lineHeight = metrics.height() / scale_;
    const QString all = QString::fromUtf8(text.data(), qsizetype(text.size()));
    for (const QString& paragraph : all.split(QLatin1Char('\n'))) {
        if (maxWidth <= 0 || paragraph.isEmpty()) {
            out.lines.push_back(paragraph.toStdString());
            out.width = std::max(out.width, metrics.horizontalAdvance(paragraph) / scale_);
            continue;
        }
        QTextLayout lay(paragraph, f);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        lay.setTextOption(option);
        lay.beginLayout();
        for (QTextLine line = lay.createLine(); line.isValid(); line = lay.createLine()) {
            line.setLineWidth(maxWidth * scale_);
            // The wrapped line without the spaces it broke at.
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (piece.endsWith(QLatin1Char(' '))) piece.chop(1);
            out.lines.push_back(piece.toStdString());
            out.width = std::max(out.width, metrics.horizontalAdvance(piece) / scale_);
        }
        lay.endLayout();
    }
    out.height = out.lineHeight * double(out.lines.size());
    return out;
}

}  // namespace plat::qt

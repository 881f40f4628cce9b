#pragma once
// Text measured and drawn the same way, so a text's raster matches its measured size.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <string>

namespace plat::qt {

enum class TextAlign { Left, Center, Right };

// Invalid UTF-8 becomes replacement characters; "\n" breaks the line.
QString textFromUtf8(const std::string& utf8);

// Size in the font's pixels. maxWidth <= 0: one line per "\n", no wrapping; otherwise
// words wrap at maxWidth and the block is maxWidth wide.
QSizeF measureText(const QFont& font, const QString& text, double maxWidth);

// The text drawn into a transparent image of measureText's size (rounded up).
QImage rasterizeText(const QFont& font, const QString& text, double maxWidth, TextAlign align,
                     const QColor& color);

}  // namespace plat::qt

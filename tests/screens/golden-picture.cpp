/*
 * Shrinks a screenshot by block averaging and checks it against a stored picture that is already
 * reduced. The comparison works in two passes, first flagging each pixel whose colour is off, then
 * counting flagged neighbours to tell solid patches from thin edges and strays. The check ties
 * these together and reports through its string, where empty means success and anything else is
 * the message to show.
 */
#include "tests/screens/golden-picture.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace vq::test {

namespace fs = std::filesystem;

QImage reducePicture(const QImage& shot, int factor) {
    const QImage in = shot.convertToFormat(QImage::Format_RGB32);
    // Whole blocks only: columns and rows left over at the right and bottom are dropped, so a
    // width of 81 at factor 2 gives 40. The factor must be at least 1.
    const int w = in.width() / factor, h = in.height() / factor;
    QImage out(w, h, QImage::Format_RGB32);
    const int n = factor * factor;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < factor; ++dy) {
                const QRgb* row = reinterpret_cast<const QRgb*>(in.constScanLine(y * factor + dy));
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb p = row[x * factor + dx];
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
            }
            // Adding n / 2 rounds to the nearest value in integer arithmetic: a sum of 3 over 4
            // pixels gives 1, not 0.
            out.setPixel(x, y, qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
        }
    }
    return out;
}

PictureDiff comparePictures(const QImage& actualIn, const QImage& goldenIn) {
    PictureDiff d;
    const QImage actual = actualIn.convertToFormat(QImage::Format_RGB32);
    const QImage golden = goldenIn.convertToFormat(QImage::Format_RGB32);
    // Must come before the pixel loops, which read both pictures at the same coordinates. The
    // counts stay 0 here, so sameSize alone makes this a mismatch.
    if (actual.size() != golden.size()) {
        d.sameSize = false;
        d.difference = actual;
        return d;
    }
    const int w = actual.width(), h = actual.height();
    // One flag per pixel, filled completely before the second pass, which also looks at neighbours
    // to the right and below.
    std::vector<char> off(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb a = actual.pixel(x, y), g = golden.pixel(x, y);
            const int delta =
                std::max({std::abs(qRed(a) - qRed(g)), std::abs(qGreen(a) - qGreen(g)),
                          std::abs(qBlue(a) - qBlue(g))});
            if (delta > kChannelTolerance) {
                off[static_cast<std::size_t>(y) * w + x] = 1;
                ++d.differing;
            }
        }
    }
    d.difference = QImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb g = golden.pixel(x, y);
            // Squeezes the golden into the light greys 160 to 255, so the marked pixels stand out
            // even where it is black.
            const int grey = 160 + qGray(g) * 95 / 255;
            QRgb shown = qRgb(grey, grey, grey);
            if (off[static_cast<std::size_t>(y) * w + x]) {
                // The count includes the pixel itself, and neighbours outside the picture add
                // nothing, so a pixel on the border reaches 6 at most.
                int around = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h &&
                            off[static_cast<std::size_t>(ny) * w + nx])
                            ++around;
                    }
                const bool patch = around >= kPatchNeighbours;
                if (patch) ++d.patch;
                shown = patch ? qRgb(230, 0, 0) : qRgb(255, 160, 0);
            }
            d.difference.setPixel(x, y, shown);
        }
    }
    return d;
}

bool rewritingGoldens() {
    const char* v = std::getenv("VQ_REWRITE_GOLDENS");
    return v && std::strcmp(v, "1") == 0;
}

std::string checkGolden(const QImage& full, const fs::path& shot, const fs::path& golden,
                        int factor, bool rewrite) {
    if (full.isNull()) return "no screenshot at " + shot.string();
    const QImage actual = reducePicture(full, factor);
    // Handled before the golden is loaded, so a missing one can be created.
    if (rewrite) {
        fs::create_directories(golden.parent_path());
        return actual.save(QString::fromStdString(golden.string()), "PNG", 9)
                   ? ""
                   : "cannot write " + golden.string();
    }
    // The shot's path without its last extension: out/news.png gives out/news.
    const fs::path stem = shot.parent_path() / shot.stem();
    QImage expected(QString::fromStdString(golden.string()));
    // A file that is absent and one that cannot be decoded both load as a null image.
    if (expected.isNull()) {
        actual.save(QString::fromStdString(stem.string() + ".actual.png"));
        return "no golden at " + golden.string() + " (tools/rewrite-goldens makes it)";
    }
    const PictureDiff d = comparePictures(actual, expected);
    if (d.matches()) return "";
    actual.save(QString::fromStdString(stem.string() + ".actual.png"));
    d.difference.save(QString::fromStdString(stem.string() + ".difference.png"));
    if (!d.sameSize) return "the picture's size differs from " + golden.string();
    return std::to_string(d.patch) + " pixels in changed patches (" + std::to_string(d.differing) +
           " differ) against " + golden.string() + "; see " + stem.string() + ".difference.png";
}

}  // namespace vq::test

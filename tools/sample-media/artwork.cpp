/*
 * Paints sample pictures from a file stem: its first part chooses a painter, and hashes of the
 * stem, its name part or the label choose colours, motifs and instruments. Painters that vary take
 * a Seeded stream by reference and consume it in drawing order, so an added, removed or moved draw
 * changes what follows it. Lengths are mostly fractions of the width, the height or u, the shorter
 * side, which lets one composition serve many sizes. The helpers leave their pen and brush set on
 * the shared painter, so a painter must set its own before it draws.
 */
#include "artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace {

// The app's teal and amber first, then colours for variety.
const QColor kPalette[] = {
    QColor(0x0f, 0x7c, 0x7f), QColor(0xf2, 0xa5, 0x41), QColor(0x0b, 0x3d, 0x40),
    QColor(0xe4, 0x57, 0x2e), QColor(0x3d, 0x34, 0x8b), QColor(0x7a, 0x30, 0x6c),
    QColor(0x2f, 0x6d, 0x4f), QColor(0x4f, 0xb0, 0xc6), QColor(0xe0, 0xc0, 0x97)};
// Nine entries, also used by fixed index below, so their order matters. A new colour widens the
// random picks and thereby changes existing pictures.
constexpr int kColours = sizeof kPalette / sizeof kPalette[0];
const QColor kCream(0xf4, 0xf1, 0xea);

// FNV-1a over the name's UTF-16 units. Not qHash: Qt mixes a per-process random seed into
// it, so every run drew other pictures.
quint32 stableHash(const QString& text) {
    // The start value and the multiplier are the standard 32-bit FNV ones. The product is meant to
    // wrap at 32 bits, and changing either number would redraw the pictures.
    quint32 h = 2166136261u;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

// A repeatable stream of choices: the same text gives the same sequence in every run. Pass it by
// reference, since a copy would replay the draws already due to its source.
struct Seeded {
    QRandomGenerator rng;
    explicit Seeded(const QString& seed) : rng(stableHash(seed)) {}
    // Gives 0 to n - 1, so n must be positive.
    int pick(int n) { return static_cast<int>(rng.bounded(n)); }
    double unit() { return rng.generateDouble(); }
    QColor colour() { return kPalette[pick(kColours)]; }
};

QFont font(double pixels, int weight) {
    QFont f("Lato");
    // The pixel size is cut to a whole number and kept at 6 or more: 0.035 of a 120-pixel side is
    // 4.2, which becomes 6.
    f.setPixelSize(std::max(6, static_cast<int>(pixels)));
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

// Adds word wrapping to the caller's alignment flags and leaves its font and pen on the painter.
void lettering(QPainter& p, const QRectF& box, const QString& text, double pixels, int weight,
               const QColor& colour, int flags) {
    p.setFont(font(pixels, weight));
    p.setPen(colour);
    p.drawText(box, flags | Qt::TextWordWrap, text);
}

// Paints in layers: a gradient, one of four motifs from the stream, one of three letterings from
// the title's hash, then the badge for some kinds. The motif and the colours follow s, while the
// lettering follows only the title, so the two can change apart.
void cover(QPainter& p, Seeded& s, const QString& kind, const QString& title, double w, double h) {
    QColor a = s.colour(), b = s.colour();
    if (a == b) b = kPalette[(s.pick(kColours - 1) + 1) % kColours];
    QLinearGradient bg(0, 0, w, h);
    bg.setColorAt(0, a);
    bg.setColorAt(1, b.darker(140));
    p.fillRect(QRectF(0, 0, w, h), bg);
    double u = std::min(w, h);
    p.setPen(Qt::NoPen);
    switch (s.pick(4)) {
        case 0:  // a sun over waves
            // Largest first, or the big disc would cover the small ones. The radius goes from 0.3u
            // down to 0.06u and the opacity from 0.9 to 0.18; a sixth disc would pass the limit of
            // 1.
            for (int i = 5; i > 0; --i) {
                QColor c = kPalette[1];
                c.setAlphaF(0.18 * i);
                p.setBrush(c);
                p.drawEllipse(QPointF(w * 0.5, h * 0.45), u * 0.06 * i, u * 0.06 * i);
            }
            // Six lines from 0.6h to 0.85h, fading from alpha 140 to 50 as they come down. Adding
            // i to the sine's angle shifts each wave against the one above.
            for (int i = 0; i < 6; ++i) {
                QPainterPath wave;
                double y = h * (0.6 + i * 0.05);
                wave.moveTo(0, y);
                for (double x = 0; x <= w; x += w / 40)
                    wave.lineTo(x, y + std::sin(x / w * 12 + i) * u * 0.012);
                p.setPen(QPen(QColor(255, 255, 255, 140 - i * 18), u * 0.008));
                p.drawPath(wave);
            }
            break;
        case 1:  // diagonal bands
            // Bands 0.07u wide repeat every 0.14u, so the gaps are as wide as the bands. They lean
            // right by h from foot to top, which is why i starts below zero: otherwise the upper
            // left corner would stay bare.
            for (int i = -6; i < 12; ++i) {
                QColor c = (i % 2) ? kCream : kPalette[1];
                // In C++ the remainder keeps the sign of i, so i % 3 runs from -2 to 2 and alpha
                // from 10 to 70, still within range.
                c.setAlpha(40 + 15 * (i % 3));
                p.setBrush(c);
                QPolygonF band;
                double x = i * u * 0.14;
                band << QPointF(x, h) << QPointF(x + u * 0.07, h) << QPointF(x + u * 0.07 + h, 0)
                     << QPointF(x + h, 0);
                p.drawPolygon(band);
            }
            break;
        case 2:  // overlapping discs
            for (int i = 0; i < 7; ++i) {
                QColor c = s.colour();
                // Partly clear, so that overlapping discs mix their colours. The radius lies
                // between 0.12u and 0.34u.
                c.setAlpha(110);
                p.setBrush(c);
                double r = u * (0.12 + s.unit() * 0.22);
                p.drawEllipse(QPointF(w * (0.15 + s.unit() * 0.7), h * (0.2 + s.unit() * 0.5)), r,
                              r);
            }
            break;
        default:  // dotted sky over mountains
            p.setBrush(QColor(255, 255, 255, 90));
            for (int y = 1; y < 10; ++y)
                for (int x = 1; x < 10; ++x)
                    p.drawEllipse(QPointF(w * x / 10, h * y / 16), u * 0.006, u * 0.006);
            // Drawn from back to front: the peaks stand at 0.45h, 0.53h and 0.61h, each hill lower
            // and lighter than the one behind. Their feet reach past both sides, so the slopes run
            // off the picture.
            for (int i = 0; i < 3; ++i) {
                QColor c = kPalette[2].lighter(100 + 35 * i);
                p.setBrush(c);
                QPolygonF hill;
                double peak = w * (0.2 + 0.3 * i + s.unit() * 0.1);
                hill << QPointF(-w * 0.1, h) << QPointF(peak, h * (0.45 + 0.08 * i))
                     << QPointF(w * 1.1, h);
                p.drawPolygon(hill);
            }
    }
    // Three ways of setting the lettering, picked from the title apart from the motif, so
    // the discography does not read as one template.
    switch (stableHash(title + "-lettering") % 3) {
        case 0: {  // the label's classic: name at the top, title at the foot, a thin frame
            // Darkens the lower 45% from clear to alpha 150, so the white title stays readable on
            // a pale motif.
            QLinearGradient foot(0, h * 0.55, 0, h);
            foot.setColorAt(0, QColor(0, 0, 0, 0));
            foot.setColorAt(1, QColor(0, 0, 0, 150));
            p.fillRect(QRectF(0, h * 0.55, w, h * 0.45), foot);
            QFont top = font(u * 0.045, QFont::Bold);
            top.setLetterSpacing(QFont::PercentageSpacing, 130);
            p.setFont(top);
            p.setPen(kCream);
            p.drawText(QRectF(u * 0.06, u * 0.05, w - u * 0.12, u * 0.08),
                       Qt::AlignLeft | Qt::AlignVCenter, "VELIMAR QUOSTRA");
            // Aligned to the bottom, so a title that wraps grows upwards from the foot.
            lettering(p, QRectF(u * 0.06, h * 0.58, w - u * 0.12, h * 0.36), title, u * 0.1,
                      QFont::Black, Qt::white, Qt::AlignLeft | Qt::AlignBottom);
            p.setPen(QPen(QColor(255, 255, 255, 60), u * 0.004));
            // The motif's last brush is still set here; without this line the frame would be
            // filled with it, over the lettering.
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(u * 0.03, u * 0.03, w - u * 0.06, h - u * 0.06));
            break;
        }
        case 1: {  // a seal: the title in a dark disc in the middle, the name under it
            p.setPen(QPen(kCream, u * 0.008));
            p.setBrush(QColor(0, 0, 0, 140));
            p.drawEllipse(QPointF(w / 2, h * 0.46), u * 0.3, u * 0.3);
            // The box is 0.52u by 0.4u in a disc 0.6u across, so long words wrap before they leave
            // the dark ground, apart from the box's extreme corners.
            lettering(p, QRectF(w / 2 - u * 0.26, h * 0.46 - u * 0.2, u * 0.52, u * 0.4),
                      title.toUpper(), u * 0.075, QFont::Black, kCream, Qt::AlignCenter);
            QFont name = font(u * 0.04, QFont::Bold);
            name.setLetterSpacing(QFont::PercentageSpacing, 160);
            p.setFont(name);
            p.setPen(Qt::white);
            p.drawText(QRectF(0, h * 0.84, w, u * 0.08), Qt::AlignCenter, "VELIMAR QUOSTRA");
            break;
        }
        default: {  // a poster: a cream band across the top with the title, an amber foot
            p.fillRect(QRectF(0, 0, w, h * 0.24), kCream);
            // Keeps the title clear of the badge drawn later. On a 400-pixel square the badge
            // starts at 280 and the title's box ends at 256; without a badge it ends at 376.
            const double badge = kind == "dvd" || kind == "single" ? u * 0.3 : 0;
            lettering(p, QRectF(u * 0.06, 0, w - u * 0.12 - badge, h * 0.24), title, u * 0.085,
                      QFont::Black, kPalette[2], Qt::AlignLeft | Qt::AlignVCenter);
            p.fillRect(QRectF(0, h * 0.93, w, h * 0.07), kPalette[1]);
            QFont name = font(u * 0.035, QFont::Bold);
            name.setLetterSpacing(QFont::PercentageSpacing, 140);
            p.setFont(name);
            p.setPen(kPalette[2]);
            p.drawText(QRectF(u * 0.06, h * 0.93, w - u * 0.12, h * 0.07),
                       Qt::AlignRight | Qt::AlignVCenter, "VELIMAR QUOSTRA");
        }
    }
    // Drawn last, so it lies over whichever lettering was chosen. The poster's title box reserves
    // room for this rectangle, so move the two together.
    if (kind == "dvd" || kind == "single") {
        QString badge = kind == "dvd" ? "DVD" : "SINGLE";
        QRectF r(w - u * 0.3, u * 0.04, u * 0.25, u * 0.09);
        p.setPen(Qt::NoPen);
        p.setBrush(kPalette[1]);
        p.drawRoundedRect(r, u * 0.02, u * 0.02);
        lettering(p, r, badge, u * 0.05, QFont::Black, kPalette[2], Qt::AlignCenter);
    }
}

// The middle colour sits at 65% of h, which keeps most of the change near the foot. h is the depth
// of the sky, not necessarily that of the picture: the sea passes its horizon.
void skyGradient(QPainter& p, const QColor& top, const QColor& middle, const QColor& bottom,
                 double w, double h) {
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, top);
    sky.setColorAt(0.65, middle);
    sky.setColorAt(1, bottom);
    p.fillRect(QRectF(0, 0, w, h), sky);
}

// Alpha falls to three quarters at 40% of the radius and to nothing at the edge, so no rim shows:
// 230 becomes 172, then 0. The red, green and blue stay the same throughout.
void glow(QPainter& p, QPointF centre, double radius, QColor colour) {
    QRadialGradient g(centre, radius);
    g.setColorAt(0, colour);
    g.setColorAt(0.4, QColor(colour.red(), colour.green(), colour.blue(), colour.alpha() * 3 / 4));
    g.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// A show seen from the crowd: light beams from the rig, heads and raised hands.
void stage(QPainter& p, Seeded& s, double w, double h) {
    // Painted from back to front: sky, beams, then the crowd, which hides the feet of the beams.
    double u = std::min(w, h);
    skyGradient(p, s.pick(2) ? kPalette[2] : kPalette[4].darker(130),
                s.pick(2) ? kPalette[1] : kPalette[3], kPalette[1].lighter(130), w, h);
    p.setPen(Qt::NoPen);
    // Five lamps stand at 0.1w to 0.9w along the top edge, alternating in colour. Each beam fades
    // out at 0.9h from its lamp and aims at a random point of the floor between 0.2w and 0.8w.
    for (int i = 0; i < 5; ++i) {
        QPointF from(w * (0.1 + 0.2 * i), 0);
        QRadialGradient beam(from, h * 0.9);
        QColor c = i % 2 ? kCream : kPalette[7];
        c.setAlpha(120);
        beam.setColorAt(0, c);
        beam.setColorAt(1, QColor(c.red(), c.green(), c.blue(), 0));
        p.setBrush(beam);
        double spread = w * (0.08 + s.unit() * 0.1);
        double to = w * (0.2 + s.unit() * 0.6);
        QPolygonF cone;
        cone << from << QPointF(to - spread, h) << QPointF(to + spread, h);
        p.drawPolygon(cone);
    }
    QColor dark(20, 28, 30);
    p.setBrush(dark);
    // This pen draws the raised arms and also thickens the heads and bodies; its round cap serves
    // as the hand.
    p.setPen(QPen(dark, u * 0.012, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 60; ++i) {
        double x = s.unit() * w;
        double y = h * (0.82 + s.unit() * 0.1);
        double r = u * (0.025 + s.unit() * 0.02);
        p.drawEllipse(QPointF(x, y), r, r);
        // The body starts at the head's centre and is h tall, so it runs past the foot of the
        // picture, which cuts it off.
        p.drawRect(QRectF(x - r, y, 2 * r, h));
        if (s.pick(6) == 0) {  // a raised arm
            // Drawn from the stream only when an arm goes up, so changing the odds also moves the
            // people who come after.
            double lean = (s.unit() - 0.5) * r * 2;
            p.drawLine(QPointF(x + r * 0.8, y + r), QPointF(x + r + lean, y - r * 3.5));
        }
    }
}

// Sun, haze and two ranges of hills.
void landscape(QPainter& p, Seeded& s, double w, double h) {
    double u = std::min(w, h);
    skyGradient(p, kPalette[7].darker(110), kPalette[1].lighter(110), kCream, w, h);
    glow(p, QPointF(w * (0.3 + s.unit() * 0.4), h * 0.5), u * 0.3, QColor(255, 236, 190, 230));
    p.setPen(Qt::NoPen);
    // The far range is painted first, around 0.65h, and the near one over it around 0.77h. Both
    // swing by 0.06h, and the near one has more crests.
    for (int i = 0; i < 2; ++i) {
        QPainterPath hills;
        hills.moveTo(0, h);
        // A start angle of up to 6 radians, nearly a full turn, so the crests fall elsewhere in
        // another picture.
        double phase = s.unit() * 6;
        for (double x = 0; x <= w; x += w / 30)
            hills.lineTo(x,
                         h * (0.65 + 0.12 * i) + std::sin(x / w * (4 + i * 3) + phase) * h * 0.06);
        // Together with the start at (0, h) this closes the outline along the foot, so the fill
        // covers the ground under the curve.
        hills.lineTo(w, h);
        p.setBrush(i ? kPalette[6].darker(150) : kPalette[0].darker(120));
        p.drawPath(hills);
    }
}

// A skyline at night with lit windows and a moon.
void city(QPainter& p, Seeded& s, double w, double h) {
    double u = std::min(w, h);
    skyGradient(p, QColor(8, 20, 36), kPalette[4].darker(120), kPalette[3].darker(110), w, h);
    glow(p, QPointF(w * (0.15 + s.unit() * 0.7), h * 0.18), u * 0.08, QColor(250, 240, 215, 255));
    p.setPen(Qt::NoPen);
    double x = 0;
    // Each building takes 0.06w to 0.14w plus a gap of 0.004w, so 7 to 16 of them fill the width.
    // The last may run over the right edge.
    while (x < w) {
        double bw = w * (0.06 + s.unit() * 0.08);
        double bh = h * (0.25 + s.unit() * 0.45);
        p.setBrush(QColor(14, 24, 30));
        p.drawRect(QRectF(x, h - bh, bw, bh));
        // At least two pixels, so windows stay visible on a small picture: 0.018 of a 100-pixel
        // side would be 1.8.
        double cell = std::max(2.0, u * 0.018);
        for (double wy = h - bh + cell; wy < h - cell; wy += cell * 2)
            for (double wx = x + cell * 0.6; wx < x + bw - cell; wx += cell * 1.6)
                if (s.pick(3) == 0) {
                    // About one window in three is lit, and of those three in four are amber. Dark
                    // windows are not drawn at all.
                    p.setBrush(s.pick(4) ? kPalette[1] : kCream);
                    p.drawRect(QRectF(wx, wy, cell * 0.7, cell));
                }
        x += bw + w * 0.004;
    }
}

// The sea at dusk with a boat on the horizon.
void sea(QPainter& p, Seeded& s, double w, double h) {
    double u = std::min(w, h);
    // Between 0.5h and 0.65h. Sky, sun, water and boat are all placed from this value.
    double horizon = h * (0.5 + s.unit() * 0.15);
    skyGradient(p, kPalette[0].darker(130), kPalette[3].lighter(120), kPalette[1], w, horizon);
    glow(p, QPointF(w * (0.25 + s.unit() * 0.5), horizon), u * 0.16, QColor(255, 226, 160, 255));
    QLinearGradient water(0, horizon, 0, h);
    water.setColorAt(0, kPalette[0]);
    water.setColorAt(1, kPalette[2].darker(140));
    // Has to follow the glow: the sun is centred on the horizon, and the water hides its lower
    // half.
    p.fillRect(QRectF(0, horizon, w, h - horizon), water);
    // Fourteen streaks of light divide the water into fifteen steps, so none lies on the horizon
    // or the bottom edge. They fade from alpha 130 to 39 towards the viewer.
    for (int i = 0; i < 14; ++i) {
        double y = horizon + (h - horizon) * (i + 1) / 15.0;
        p.setPen(QPen(QColor(255, 220, 160, 130 - i * 7), std::max(1.0, u * 0.004)));
        double from = w * s.unit() * 0.6;
        p.drawLine(QPointF(from, y), QPointF(from + w * (0.1 + s.unit() * 0.3), y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 28, 30));
    // The deck lies 0.005u above the horizon and the hull is 0.025u deep, so the keel ends 0.02u
    // below it and the boat sits in the water.
    double bx = w * (0.15 + s.unit() * 0.6), by = horizon - u * 0.005;
    QPolygonF hull, sail;
    hull << QPointF(bx - u * 0.07, by) << QPointF(bx + u * 0.07, by)
         << QPointF(bx + u * 0.05, by + u * 0.025) << QPointF(bx - u * 0.05, by + u * 0.025);
    sail << QPointF(bx, by - u * 0.13) << QPointF(bx, by - u * 0.005)
         << QPointF(bx + u * 0.06, by - u * 0.005);
    p.drawPolygon(hull);
    p.drawPolygon(sail);
}

void scene(QPainter& p, Seeded& s, double w, double h) {
    // The choice takes the first draw and the chosen painter goes on with the same stream. Another
    // case would change the range of the pick and so reassign existing stems.
    switch (s.pick(4)) {
        case 0:
            stage(p, s, w, h);
            break;
        case 1:
            landscape(p, s, w, h);
            break;
        case 2:
            city(p, s, w, h);
            break;
        default:
            sea(p, s, w, h);
    }
}

void caption(QPainter& p, const QString& text, double w, double h) {
    double u = std::min(w, h);
    // The band is a fifth of the shorter side: at 320 by 180 it is 36 pixels tall with 11-pixel
    // letters. The text is inset by 0.05u to clear the amber strip at the left.
    QRectF band(0, h - u * 0.2, w, u * 0.2);
    p.fillRect(band, QColor(11, 61, 64, 190));
    p.fillRect(QRectF(0, band.top(), u * 0.02, band.height()), QColor(0xf2, 0xa5, 0x41));
    lettering(p, band.adjusted(u * 0.05, 0, -u * 0.04, 0), text, u * 0.065, QFont::Bold, Qt::white,
              Qt::AlignLeft | Qt::AlignVCenter);
}

void playButton(QPainter& p, double w, double h) {
    double r = std::min(w, h) * 0.13;
    QPointF c(w / 2, h / 2);
    p.setPen(QPen(Qt::white, r * 0.08));
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The tip reaches 0.55r to the right and the back edge only 0.35r to the left, since a
    // triangle's weight lies near its back; the three corners average -0.05r, close to the centre.
    QPolygonF tri;
    tri << c + QPointF(-r * 0.35, -r * 0.5) << c + QPointF(-r * 0.35, r * 0.5)
        << c + QPointF(r * 0.55, 0);
    p.drawPolygon(tri);
}

// What a figure holds on stage.
enum class Instrument { Guitar, Microphone, Accordion, Violin, Tambourine };

// One performer in silhouette, feet at `base`, `fh` tall, lit from behind by `rim`.
void figure(QPainter& p, double cx, double base, double fh, Instrument held, bool longHair,
            const QColor& rim) {
    const QColor body(16, 20, 22);
    // Both measures are fractions of the height, so a figure scales as a whole. The head's centre
    // is placed so that its top lies exactly fh above base: with base 300 and fh 200, head is 15,
    // headY 115 and the top 100.
    const double head = fh * 0.075, shoulders = fh * 0.16;
    const double headY = base - fh + head;
    // The parts are united into one silhouette, whatever way each one winds.
    QPainterPath shape;
    shape.addEllipse(QPointF(cx, headY), head * 0.82, head);
    if (longHair) {
        QPainterPath hair;
        hair.moveTo(cx - head * 0.9, headY - head * 0.3);
        hair.quadTo(cx - head * 1.3, headY + head * 2.2, cx - head * 0.5, headY + head * 2.4);
        hair.lineTo(cx + head * 0.5, headY + head * 2.4);
        hair.quadTo(cx + head * 1.3, headY + head * 2.2, cx + head * 0.9, headY - head * 0.3);
        hair.closeSubpath();
        shape = shape.united(hair);
    }
    // Trunk and legs form one outline: down the left side, up between the legs to 0.3fh above the
    // feet, and back up the right side as its mirror image.
    QPainterPath torso;
    const double neck = headY + head * 1.1;
    torso.moveTo(cx - head * 0.35, neck);
    torso.quadTo(cx - shoulders, neck + head * 0.2, cx - shoulders, neck + head * 1.2);
    torso.lineTo(cx - shoulders * 0.62, base - fh * 0.42);
    torso.lineTo(cx - shoulders * 0.7, base);
    torso.lineTo(cx - shoulders * 0.08, base);
    torso.lineTo(cx, base - fh * 0.3);
    torso.lineTo(cx + shoulders * 0.08, base);
    torso.lineTo(cx + shoulders * 0.7, base);
    torso.lineTo(cx + shoulders * 0.62, base - fh * 0.42);
    torso.lineTo(cx + shoulders, neck + head * 1.2);
    torso.quadTo(cx + shoulders, neck + head * 0.2, cx + head * 0.35, neck);
    torso.closeSubpath();
    shape = shape.united(torso);
    // Arms: bent towards what the hands hold, or one raised to the crowd.
    const double hip = base - fh * 0.42;
    // Turns a bent line into an area 0.04fh wide. A bare line has no inside, so it could not be
    // united with the silhouette or be lit along its edge.
    auto arm = [&](QPointF from, QPointF elbow, QPointF hand) {
        QPainterPathStroker stroke;
        stroke.setWidth(fh * 0.04);
        stroke.setCapStyle(Qt::RoundCap);
        stroke.setJoinStyle(Qt::RoundJoin);
        QPainterPath line(from);
        line.lineTo(elbow);
        line.lineTo(hand);
        shape = shape.united(stroke.createStroke(line));
    };
    const QPointF leftShoulder(cx - shoulders * 0.88, neck + head * 0.8);
    const QPointF rightShoulder(cx + shoulders * 0.88, neck + head * 0.8);
    // The hands are placed for the instruments drawn further down and share their coordinates: the
    // tambourine's disc, for one, is centred on the raised hand. Change a pair together. The arms
    // come before the painting because they belong to the lit outline.
    switch (held) {
        case Instrument::Guitar:
            arm(leftShoulder, {cx - shoulders * 1.05, hip - head * 1.5},
                {cx + shoulders * 0.9, hip - head * 2.2});
            arm(rightShoulder, {cx + shoulders * 1.1, hip - head * 2.5},
                {cx + shoulders * 0.4, hip - head * 0.2});
            break;
        case Instrument::Microphone:
            arm(rightShoulder, {cx + shoulders * 1.2, neck + head * 2.4},
                {cx + head * 1.6, headY + head * 1.8});
            arm(leftShoulder, {cx - shoulders * 1.5, neck - head * 0.2},
                {cx - shoulders * 1.6, headY - head * 1.6});
            break;
        case Instrument::Tambourine:
            arm(rightShoulder, {cx + shoulders * 1.3, neck + head * 0.6},
                {cx + shoulders * 1.1, neck - head * 0.4});
            arm(leftShoulder, {cx - shoulders * 1.05, hip - head * 1.2},
                {cx - shoulders * 0.7, hip});
            break;
        default:  // accordion, violin: both hands on the instrument
            arm(leftShoulder, {cx - shoulders * 1.1, neck + head * 2.6},
                {cx - shoulders * 0.6, neck + head * 3.2});
            arm(rightShoulder, {cx + shoulders * 1.1, neck + head * 2.6},
                {cx + shoulders * 0.6, neck + head * 3.2});
    }
    // The rim light: the outline drawn wider in the light's colour, the body over it.
    p.setPen(QPen(rim, fh * 0.012, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(rim);
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    // The stroke lies half inside and half outside the outline, and the body now covers the inner
    // half. That leaves 0.006fh of light: 3 pixels on a figure 500 tall.
    p.setBrush(body);
    p.drawPath(shape);

    const QColor wood(0xb0, 0x6a, 0x2a), brass(0xe8, 0xc0, 0x6a);
    const double chest = neck + head * 2.2;
    // Instruments are painted over the finished body, so they get no rim light. The guitar and the
    // violin are drawn in turned coordinates of their own, the others directly in the picture's.
    switch (held) {
        case Instrument::Guitar: {
            p.save();
            p.translate(cx + shoulders * 0.1, hip - head * 0.2);
            // Qt's y axis points down, so a negative angle turns the neck up to the right. From
            // here on x runs along the neck, and the parts follow in order: body, hole, neck,
            // strings.
            p.rotate(-28);
            p.setBrush(wood);
            p.drawEllipse(QPointF(0, 0), head * 1.5, head * 1.25);
            p.drawEllipse(QPointF(head * 1.6, 0), head * 1.1, head * 0.95);
            p.setBrush(body);
            p.drawEllipse(QPointF(head * 0.9, 0), head * 0.35, head * 0.35);
            p.setBrush(QColor(40, 30, 22));
            p.drawRect(QRectF(head * 2.4, -head * 0.16, head * 4.2, head * 0.32));
            // Three strings, never thinner than 0.6 pixels, however small the figure. The restore
            // below also takes this pen away again.
            p.setPen(QPen(QColor(240, 230, 210, 160), std::max(0.6, fh * 0.0015)));
            for (int i = -1; i <= 1; ++i)
                p.drawLine(QPointF(-head * 0.4, i * head * 0.08),
                           QPointF(head * 6.5, i * head * 0.08));
            p.restore();
            break;
        }
        case Instrument::Microphone: {
            p.setPen(QPen(QColor(60, 64, 66), fh * 0.008));
            // The stand rises from the floor to just below the hand, and a short arm leads from
            // there to the mouth.
            p.drawLine(QPointF(cx + head * 1.6, base),
                       QPointF(cx + head * 1.6, headY + head * 1.6));
            p.drawLine(QPointF(cx + head * 1.6, headY + head * 1.6),
                       QPointF(cx + head * 0.9, headY + head * 0.9));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(150, 156, 160));
            p.drawEllipse(QPointF(cx + head * 0.8, headY + head * 0.8), head * 0.3, head * 0.3);
            break;
        }
        case Instrument::Accordion: {
            QRectF box(cx - shoulders * 0.9, chest, shoulders * 1.8, head * 2.6);
            p.setBrush(QColor(0x9c, 0x1f, 0x2e));
            p.drawRoundedRect(box, head * 0.2, head * 0.2);
            p.setPen(QPen(QColor(250, 240, 220, 170), std::max(0.6, fh * 0.002)));
            // Six folds divide the box into seven equal parts.
            for (int i = 1; i < 7; ++i) {
                const double x = box.left() + box.width() * i / 7;
                p.drawLine(QPointF(x, box.top() + head * 0.2),
                           QPointF(x, box.bottom() - head * 0.2));
            }
            p.setPen(Qt::NoPen);
            break;
        }
        case Instrument::Violin: {
            p.save();
            p.translate(cx - shoulders * 0.55, neck + head * 0.6);
            p.rotate(35);
            p.setBrush(wood);
            p.drawEllipse(QPointF(0, 0), head * 0.75, head * 0.45);
            p.drawEllipse(QPointF(head * 0.9, 0), head * 0.6, head * 0.38);
            p.setPen(QPen(QColor(230, 220, 200), std::max(0.6, fh * 0.003)));
            p.drawLine(QPointF(-head * 1.2, -head * 1.4), QPointF(head * 2.2, head * 1.2));
            p.restore();
            break;
        }
        case Instrument::Tambourine: {
            p.setBrush(brass);
            p.drawEllipse(QPointF(cx + shoulders * 1.1, neck - head * 0.4), head * 0.9, head * 0.9);
            // A pale skin 0.7 head in radius over a brass disc of 0.9 leaves a brass ring 0.2 head
            // wide.
            p.setBrush(QColor(245, 236, 214));
            p.drawEllipse(QPointF(cx + shoulders * 1.1, neck - head * 0.4), head * 0.7, head * 0.7);
            break;
        }
    }
}

// A dark stage, a spotlight from the rig and a haze behind the performers.
void stageLight(QPainter& p, double w, double h, const QColor& ground, const QColor& light,
                double lightX) {
    // The layers go from back to front: ground, haze, beam, dust and the pool of light on the
    // floor. The figures are drawn by the caller afterwards, or the haze and the beam would wash
    // over them.
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, ground.darker(260));
    bg.setColorAt(1, ground.darker(140));
    p.fillRect(QRectF(0, 0, w, h), bg);
    glow(p, QPointF(w * 0.5, h * 0.55), std::max(w, h) * 0.45,
         QColor(ground.lighter(160).red(), ground.lighter(160).green(), ground.lighter(160).blue(),
                120));
    // The gradient runs along the beam, from the lamp at full strength to nothing at the middle of
    // the floor. Wherever lightX puts the lamp, the cone ends between 0.15w and 0.85w.
    QLinearGradient beam(w * lightX, 0, w * 0.5, h);
    QColor c = light;
    c.setAlpha(150);
    beam.setColorAt(0, c);
    c.setAlpha(0);
    beam.setColorAt(1, c);
    p.setPen(Qt::NoPen);
    p.setBrush(beam);
    QPolygonF cone;
    cone << QPointF(w * lightX - w * 0.03, 0) << QPointF(w * lightX + w * 0.03, 0)
         << QPointF(w * 0.85, h) << QPointF(w * 0.15, h);
    p.drawPolygon(cone);
    // Dust in the light.
    p.setBrush(QColor(255, 255, 255, 50));
    for (int i = 0; i < 40; ++i) {
        // Scatters the dust without taking draws from a stream: i = 1 gives 0.37 and 0.61, i = 2
        // gives 0.74 and 0.22. Neither 37 nor 61 shares a factor with 100, so no two specks
        // coincide.
        const double t = (i * 37 % 100) / 100.0, v = (i * 61 % 100) / 100.0;
        p.drawEllipse(QPointF(w * (0.25 + 0.5 * t), h * v), w * 0.003, w * 0.003);
    }
    QRadialGradient floor(QPointF(w * 0.5, h * 0.98), w * 0.45);
    floor.setColorAt(0, QColor(light.red(), light.green(), light.blue(), 90));
    floor.setColorAt(1, QColor(light.red(), light.green(), light.blue(), 0));
    p.setBrush(floor);
    p.drawEllipse(QPointF(w * 0.5, h * 0.98), w * 0.45, h * 0.08);
}

// The artist: on stage with his guitar in an amber spotlight, teal haze behind.
void artistPortrait(QPainter& p, double w, double h) {
    // No stream is used, so the portrait is the same for any stem of its kind. The figure's head
    // starts at 1.12h - 1.02h = 0.1h and its feet fall below the picture.
    stageLight(p, w, h, kPalette[0], QColor(255, 200, 120), 0.3);
    figure(p, w * 0.5, h * 1.12, h * 1.02, Instrument::Guitar, false, kPalette[1].lighter(120));
}

// Another of the label's artists: one to three performers, each act its own colours,
// light and instruments, picked from its name.
void labelArtist(QPainter& p, Seeded& s, const QString& name, double w, double h) {
    // Indexes 3 to 8: the first three palette colours are left out. The 6 relies on the palette
    // having nine entries.
    const QColor ground = kPalette[3 + stableHash(name) % 6];
    const QColor lights[] = {QColor(255, 210, 140), QColor(180, 230, 255), QColor(255, 170, 200),
                             QColor(230, 255, 200)};
    const QColor light = lights[s.pick(4)];
    stageLight(p, w, h, ground, light, 0.2 + s.unit() * 0.6);
    const bool duo = name.contains("duo"), group = name.contains("banda") || name.contains("os-");
    const Instrument kinds[] = {Instrument::Microphone, Instrument::Accordion, Instrument::Violin,
                                Instrument::Tambourine, Instrument::Guitar};
    // Hashed with a suffix, so the instrument is not tied to the ground colour drawn from the same
    // name.
    const int first = static_cast<int>(stableHash(name + "-held") % 5);
    const bool longHair = name.contains("iara") || name.contains("lucia");
    if (group) {
        // Three figures at 0.22w, 0.5w and 0.78w, the middle one taller. Stepping through the list
        // gives them different instruments: from 4 they hold a guitar, a microphone and an
        // accordion.
        for (int i = 0; i < 3; ++i)
            figure(p, w * (0.22 + 0.28 * i), h * 1.08, h * (i == 1 ? 0.86 : 0.76),
                   kinds[(first + i) % 5], i == 2, light);
    } else if (duo) {
        // The second player's instrument is two places further on in the list, so the pair never
        // hold the same one.
        figure(p, w * 0.33, h * 1.1, h * 0.9, kinds[first], true, light);
        figure(p, w * 0.68, h * 1.1, h * 0.95, kinds[(first + 2) % 5], false, light);
    } else {
        // Only a soloist takes the hair from the name; groups and duos have it fixed by position.
        figure(p, w * 0.5, h * 1.15, h * 1.05, kinds[first], longHair, light);
    }
}

// A post's profile picture: the artist's face in his spotlight, ringed in the network's colour.
void avatar(QPainter& p, const QString& network, double w, double h) {
    // A network other than the two named here takes the third colour.
    QColor c = network == "facebook"  ? QColor(0x3b, 0x59, 0x98)
               : network == "twitter" ? QColor(0x1d, 0xa1, 0xf2)
                                      : QColor(0xc1, 0x35, 0x84);
    p.fillRect(QRectF(0, 0, w, h), c);
    const double ring = std::min(w, h) * 0.08;
    p.save();
    QPainterPath inside;
    inside.addRect(QRectF(ring, ring, w - 2 * ring, h - 2 * ring));
    // Set before the translation, because the path is given in the coordinates of the whole
    // picture. The clip keeps the ring's colour untouched where the beam or the figure would spill
    // over it.
    p.setClipPath(inside);
    p.translate(ring, ring);
    const double iw = w - 2 * ring, ih = h - 2 * ring;
    stageLight(p, iw, ih, kPalette[0], QColor(255, 200, 120), 0.35);
    // Drawn at twice the inner height, so the clip leaves only the upper body: the hips would lie
    // at 1.9 - 0.84 = 1.06 of it, just below the edge.
    figure(p, iw * 0.5, ih * 1.9, ih * 2.0, Instrument::Guitar, false, kPalette[1].lighter(120));
    p.restore();
}

}  // namespace

// Width and height must be positive: several painters step across by a fraction of the width and
// would not advance at 0. An unknown kind still gets a picture, one of the four scenes.
QImage drawArtwork(const QString& stem, const QString& label, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before anything is blended onto it.
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double w = width, h = height;
    // The part before the first "-": "video-abc" gives "video", and a stem without a dash is its
    // own kind.
    const QString kind = stem.section('-', 0, 0);
    // A thumbnail shows the same scene as its full picture.
    QString seed = stem;
    // Six is the length of "-thumb": "video-abc-thumb" is seeded as "video-abc".
    if (seed.endsWith("-thumb")) seed.chop(6);
    Seeded s(seed);

    if (kind == "cover" || kind == "dvd" || kind == "single" || kind == "featured") {
        // The featured album is one of the albums: the same title gives the same cover.
        Seeded byTitle(stem.section('-', 1));
        // The stream comes from the stem but the lettering from the label, so two stems match in
        // full only with equal labels too. The kind still decides about the badge.
        cover(p, byTitle, kind, label, w, h);
    } else if (kind == "avatar") {
        // Only the second part is the network: "avatar-twitter-3" gives "twitter".
        avatar(p, stem.section('-', 1, 1), w, h);
    } else if (kind == "profile") {
        artistPortrait(p, w, h);
    } else if (kind == "artist") {
        labelArtist(p, s, stem.section('-', 1), w, h);
    } else {
        scene(p, s, w, h);
        // The button goes over the scene and the caption after it. Below 120 pixels on the shorter
        // side the caption is dropped, as its letters would be under 8 pixels.
        if (kind == "video") playButton(p, w, h);
        // News, post and photo-album pictures carry no title: their cards print it.
        if (kind == "video" && !label.isEmpty() && std::min(w, h) >= 120) caption(p, label, w, h);
    }
    // The painter must let go of the image before it is returned, and p itself still exists at
    // that point.
    p.end();
    return image;
}

// Texts from the content carry characters the app's own fonts lack: colour emoji in
// posts ("🎶🔥✨"), symbols, other alphabets. They are measured and drawn from the fonts
// that have them, never as empty boxes.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <string>

#include "platform/display/display.h"
#include "platform/qt/backend.h"
#include "tests/harness/harness.h"

namespace plat::qt {
namespace {

constexpr const char* kAppFace = "/usr/share/fonts/truetype/lato/Lato-Medium.ttf";

// iPhone: 2 device pixels per unit.
class EmojiTextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.backend().addFont("Lato", kAppFace)); }

    Text* write(const std::string& s, double x, double y) {
        TextOptions o;
        o.text = s;
        o.x = x;
        o.y = y;
        o.fontSize = 24;
        o.font = "Lato";
        Text* t = h.display().stage().newText(o);
        t->setFillColor({1, 1, 1, 1});
        return t;
    }

    // The text's pixels as drawn: how many are lit and how many carry a colour of their
    // own (a white text can only be grey unless its glyphs bring colours).
    struct Ink {
        int lit = 0, coloured = 0;
        QImage image;
    };
    Ink ink(const Text& t) {
        const Bounds b = t.contentBounds();
        Ink out;
        out.image =
            QImage(int((b.xMax - b.xMin) * 2), int((b.yMax - b.yMin) * 2), QImage::Format_RGB32);
        for (int y = 0; y < out.image.height(); ++y)
            for (int x = 0; x < out.image.width(); ++x) {
                const QColor c =
                    QColor::fromRgba(h.backend().pixel(int(b.xMin * 2) + x, int(b.yMin * 2) + y));
                out.image.setPixel(x, y, c.rgb());
                out.lit += c.value() > 60;
                out.coloured += c.hsvSaturation() > 90 && c.value() > 60;
            }
        return out;
    }

    test::Harness h;
};

TEST_F(EmojiTextTest, ColourEmojiAreMeasuredAndDrawnInColour) {
    Text* emoji = write("🎶🔥✨", 100, 100);
    Text* word = write("Show", 100, 160);
    h.backend().renderFrame(true);
    const FontEngine& fonts = h.display().fonts();
    const TextLayout measured = fonts.layout("🎶🔥✨", "Lato", 24, 0);
    // Three glyphs about as wide as their height each, as for the letters around them.
    EXPECT_GT(measured.width, 2 * measured.lineHeight);
    EXPECT_LT(measured.width, 5 * measured.lineHeight);
    EXPECT_NEAR(measured.lineHeight, fonts.layout("Show", "Lato", 24, 0).lineHeight, 0.5);
    const Ink e = ink(*emoji);
    EXPECT_GT(e.lit, 200);
    // An empty box would be drawn in the text's white: colour means the emoji themselves.
    EXPECT_GT(e.coloured, 100);
    EXPECT_EQ(ink(*word).coloured, 0);
}

TEST_F(EmojiTextTest, CharactersTheAppFontLacksComeFromAnotherFontNotAsBoxes) {
    // U+10FFFD is in no font: what is drawn for it is the missing-glyph box.
    Text* box = write("\U0010FFFD", 20, 100);
    const char* others[] = {"א", "☂", "♫", "⌘"};
    std::vector<Text*> texts;
    double y = 160;
    for (const char* s : others) texts.push_back(write(s, 20, y += 50));
    h.backend().renderFrame(true);
    const Ink boxInk = ink(*box);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Ink in = ink(*texts[i]);
        EXPECT_GT(in.lit, 10) << others[i];
        EXPECT_NE(in.image, boxInk.image) << others[i] << " is drawn as the missing-glyph box";
    }
}

}  // namespace
}  // namespace plat::qt

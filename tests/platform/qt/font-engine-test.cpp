#include <gtest/gtest.h>

#include <fstream>

#include "platform/display/display.h"
#include "platform/qt/backend.h"
#include "tests/harness/harness.h"

namespace plat::qt {
namespace {

// Measurement goes through the real fonts of the backend.
TEST(QtFontEngine, MeasuresWrapsAndBreaksLines) {
    test::Harness h;
    const FontEngine& fonts = h.display().fonts();
    const TextLayout one = fonts.layout("VOLTAR", "", 14, 0);
    const TextLayout two = fonts.layout("VOLTAR VOLTAR", "", 14, 0);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_GT(one.width, 20);
    EXPECT_GT(two.width, one.width * 1.8);
    EXPECT_NEAR(one.height, one.lineHeight, 1e-9);
    EXPECT_GT(fonts.layout("VOLTAR", "", 28, 0).width, one.width * 1.8);

    const TextLayout wrapped =
        fonts.layout("uma frase com varias palavras para quebrar", "", 14, 80);
    EXPECT_GT(wrapped.lines.size(), 2u);
    for (const auto& line : wrapped.lines)
        EXPECT_LE(fonts.layout(line, "", 14, 0).width, 80.5) << line;

    const TextLayout breaks = fonts.layout("a\nb\n\nc", "", 14, 0);
    EXPECT_EQ(breaks.lines, (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_NEAR(breaks.height, 4 * breaks.lineHeight, 1e-9);

    // A word longer than the width is broken inside it.
    EXPECT_GT(fonts.layout("Supercalifragilistico", "", 14, 40).lines.size(), 1u);
}

// Words come back on every card and are measured once: each measures again as it did the
// first time, whatever was measured between, and words of one length keep their own widths.
TEST(QtFontEngine, AWordMeasuresAgainAsItFirstDid) {
    test::Harness h;
    const FontEngine& fonts = h.display().fonts();
    const std::vector<std::string> words = {"iiii", "MMMM", "AVATAR", "VOLTAR", "WWii", "iiWW"};
    std::vector<double> first;
    for (const auto& w : words) first.push_back(fonts.layout(w, "", 14, 0).width);
    EXPECT_LT(first[0], first[1] / 2);
    for (std::size_t i = words.size(); i-- > 0;) {
        EXPECT_EQ(fonts.layout(words[i], "", 14, 0).width, first[i]) << words[i];
        EXPECT_EQ(fonts.layout(words[i], "", 20, 0).width, fonts.layout(words[i], "", 20, 0).width)
            << words[i];
        EXPECT_GT(fonts.layout(words[i], "", 20, 0).width, first[i] * 1.3) << words[i];
    }
}

TEST(QtFontEngine, NamedFontsComeFromTheirFiles) {
    test::Harness h;
    ASSERT_TRUE(
        h.backend().addFont("Gotham-Black", "/usr/share/fonts/truetype/lato/Lato-Black.ttf"));
    ASSERT_TRUE(
        h.backend().addFont("Helvetica35-Thin", "/usr/share/fonts/truetype/lato/Lato-Thin.ttf"));
    EXPECT_FALSE(h.backend().addFont("Nada", "/nonexistent.ttf"));
    const FontEngine& fonts = h.display().fonts();
    EXPECT_GT(fonts.layout("VELIMAR", "Gotham-Black", 20, 0).width,
              fonts.layout("VELIMAR", "Helvetica35-Thin", 20, 0).width);
    // An unknown name still measures with the system font.
    EXPECT_GT(fonts.layout("VELIMAR", "Nada", 20, 0).width, 0);
    // A file that is no font is found out when the name is first used: it measures as
    // an unknown name.
    const auto notAFont = h.folder() / "not-a-font.ttf";
    std::ofstream(notAFont) << "plain text";
    EXPECT_TRUE(h.backend().addFont("Falso", notAFont.string()));
    EXPECT_EQ(fonts.layout("VELIMAR", "Falso", 20, 0).width,
              fonts.layout("VELIMAR", "Nada", 20, 0).width);
}

}  // namespace
}  // namespace plat::qt

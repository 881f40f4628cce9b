/*
 * Draws one accented phrase in four sizes and three font settings, twelve lines in a single
 * picture. Each line moves y down by 1.6 times its size, so the first two start at 60 and 72.8.
 */
#include <gtest/gtest.h>
#include "platform/display/display.h"
#include "platform/display/text.h"
#include "tests/harness/harness.h"
namespace {
TEST(ZZText, Accents) {
    plat::test::HarnessOptions ho; ho.resources = VQ_BUILD_DIR "/resources"; plat::test::Harness h(ho);
    auto& st = h.display().stage();
    double y = 60;
    for (double size : {8.0, 12.0, 16.0, 30.0}) {
        for (const char* font : {"", "Helvetica65-Medium", "Helvetica35-Thin"}) {
            plat::TextOptions o; o.text = "COMPRAR ÁLBUM MÚSICAS Ção"; o.fontSize = size; o.font = font;
            auto* t = st.newText(o); t->setAnchor(0, 0); t->setPosition(10, y); y += size * 1.6;
        }
    }
    h.advance(50);
    h.screenshot("/tmp/zz-text.png");
}
}

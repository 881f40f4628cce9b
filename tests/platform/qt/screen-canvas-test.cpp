/*
 * Checks the names ScreenCanvas::keyName gives to Qt keys: letters come out in lower case, Escape
 * is "back", and F5 and Shift give an empty name.
 */
#include <gtest/gtest.h>

#include <Qt>

#include "platform/qt/screen-canvas.h"

namespace plat::qt {
namespace {

TEST(ScreenCanvas, KeysMapToThePhonesNames) {
    const std::pair<int, const char*> cases[] = {
        {Qt::Key_Escape, "back"}, {Qt::Key_Backspace, "backspace"},
        {Qt::Key_A, "a"},         {Qt::Key_Z, "z"},
        {Qt::Key_5, "5"},         {Qt::Key_F5, ""},
        {Qt::Key_Shift, ""},
    };
    for (auto [key, name] : cases) EXPECT_EQ(ScreenCanvas::keyName(key), name) << key;
}

}  // namespace
}  // namespace plat::qt

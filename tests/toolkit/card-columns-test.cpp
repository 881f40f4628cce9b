// Columns per screen width: phones keep one column as wide as the screen (so nothing on them
// moves), wider screens as many phone-wide columns as fit.
#include "toolkit/card-columns.h"

#include <gtest/gtest.h>

#include "platform/system/device-profile.h"

namespace vq {
namespace {

TEST(CardColumns, PerDeviceProfile) {
    struct Case {
        const char* profile;
        int columns;
        double columnWidth;
        double readable;
    };
    const Case cases[] = {
        {"iphone", 1, 320, 320},   {"iphone-plus", 1, 414, 414}, {"android", 1, 360, 360},
        {"winphone", 1, 360, 360}, {"html5", 1, 320, 320},       {"kindle", 1, 600, 480},
        {"ipad", 2, 384, 480},
    };
    for (const Case& c : cases) {
        const plat::DeviceProfile* p = plat::findDeviceProfile(c.profile);
        ASSERT_NE(p, nullptr) << c.profile;
        const double w = p->contentWidth();
        EXPECT_EQ(cardColumnCount(w), c.columns) << c.profile;
        EXPECT_DOUBLE_EQ(cardColumnWidth(w), c.columnWidth) << c.profile;
        EXPECT_DOUBLE_EQ(readableWidth(w), c.readable) << c.profile;
    }
}

TEST(CardColumns, AtTheEdgesOfAPhoneWidth) {
    struct Case {
        double width;
        int columns;
    };
    const Case cases[] = {{0, 1}, {200, 1}, {639.5, 1}, {640, 2}, {959, 2}, {960, 3}, {1024, 3}};
    for (const Case& c : cases) EXPECT_EQ(cardColumnCount(c.width), c.columns) << c.width;
}

}  // namespace
}  // namespace vq

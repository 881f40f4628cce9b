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

// A row of a table holds one card per column: where each stands and which a touch hits.
TEST(CardColumns, PlacesAndTouchesInARowOfColumns) {
    struct Case {
        double rowWidth, x;
        int column;
        double centre;
    };
    const Case cases[] = {
        {320, 0, 0, 160},   {320, 319, 0, 160}, {768, 383, 0, 192}, {768, 384, 1, 576},
        {768, 767, 1, 576}, {768, -5, 0, 192},  {768, 900, 1, 576}, {1024, 700, 2, 853.3333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rowWidth << " at " << c.x);
        const int column = cardColumnAt(c.rowWidth, c.x);
        EXPECT_EQ(column, c.column);
        EXPECT_NEAR(cardColumnCentre(c.rowWidth, column), c.centre, 1e-3);
    }
}

}  // namespace
}  // namespace vq

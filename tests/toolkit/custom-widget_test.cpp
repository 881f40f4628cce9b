/*
 * Drives a row of three labelled segments with simulated taps and checks both what it reports and
 * what it keeps selected. The fixture boots the app, builds controls whose press reports land in
 * one shared list, and turns a segment number, counted from 1, into a point to tap. Each check
 * comes after time has been run forward, because a selection settles some time after the press.
 */
#include "toolkit/custom-widget.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/display/display.h"
#include "tests/screens/app-fixture.h"

namespace vq::test {
namespace {

class SegmentedControlTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(app.bootToHome()); }

    SegmentedControl* make(SegmentedControlOptions o) {
        o.left = 10;
        o.top = 200;
        o.segmentWidth = 90;
        o.segmentHeight = 30;
        o.segmentsLabel = {"ÁLBUNS", "DVDs", "SINGLES"};
        o.onPress = [this](const SegmentPress& p) { presses.push_back(p); };
        return newSegmentedControl(app.ctx(), app.harness().display().stage(), std::move(o));
    }
    plat::Point centreOf(SegmentedControl& c, int n) {
        const auto b = c.segment(n).button->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    void tap(SegmentedControl& c, int n) {
        auto p = centreOf(c, n);
        app.harness().tap(p.x, p.y);
        // Without this wait the second tap of the {2, 2} case would pair with the first as a
        // double tap and bring no report of its own.
        app.run(400);  // past the double-tap window
    }
    AppFixture app;
    std::vector<SegmentPress> presses;
};

TEST_F(SegmentedControlTest, SelectionsByMode) {
    struct Case {
        const char* name;
        std::optional<int> defaultSegment;
        bool deselect, multi;
        std::vector<int> taps;
        std::vector<int> selected;
        bool lastWasDeSelected;
    } cases[] = {
        {"single", 1, false, false, {2}, {2}, false},
        {"single, same segment again", 1, false, false, {2, 2}, {2}, false},
        {"deselect", 1, true, false, {1}, {}, true},
        {"multi", {}, false, true, {1, 3}, {1, 3}, false},
        {"multi deselect", {}, true, true, {1, 3, 1}, {3}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list outlives a case, so leftovers would spoil the count of one report per tap.
        presses.clear();
        SegmentedControlOptions o;
        o.defaultSegment = c.defaultSegment;
        o.allowDeSelect = c.deselect;
        o.allowMultiSelect = c.multi;
        auto* control = make(o);
        for (int n : c.taps) tap(*control, n);
        ASSERT_EQ(presses.size(), c.taps.size());
        EXPECT_EQ(presses.back().segmentNumber, c.taps.back());
        EXPECT_EQ(presses.back().segmentLabel, control->segment(c.taps.back()).label);
        EXPECT_EQ(presses.back().wasDeSelected, c.lastWasDeSelected);
        // The last report carries the whole selection, not just the tapped segment: taps 1, 3, 1
        // in "multi deselect" end with {3}.
        EXPECT_EQ(presses.back().totalSegmentsNumberSelected, c.selected);
        for (int n = 1; n <= control->segmentCount(); ++n)
            EXPECT_EQ(control->segment(n).isSelected, std::count(c.selected.begin(), c.selected.end(), n) == 1) << n;
        // The next control is built at the same place; this one must not stay there to take its
        // taps.
        control->removeSelf();
    }
}

TEST_F(SegmentedControlTest, SelectSegmentNumberChangesTheSelectionAfterTheFlash) {
    SegmentedControlOptions o;
    o.defaultSegment = 1;
    auto* control = make(o);
    control->selectSegmentNumber(3);
    // At 40 ms the old segment still holds, at 60 ms the new one does, so the change falls between
    // the two.
    app.harness().advance(40);
    EXPECT_EQ(control->segmentSelectedID, 1);
    app.harness().advance(20);
    EXPECT_EQ(control->segmentSelectedID, 3);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].segmentNumber, 3);
}

TEST_F(SegmentedControlTest, ADoubleTapCountsNoSecondTap) {
    auto* control = make({});
    const auto p = centreOf(*control, 2);
    app.harness().tap(p.x, p.y);
    // No time passes between the two taps, which makes them a double tap.
    app.harness().tap(p.x, p.y);
    app.run(400);
    EXPECT_EQ(presses.size(), 1u);
}

}  // namespace
}  // namespace vq::test

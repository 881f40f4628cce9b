/*
 * Exercises the segmented control, the share button and the lyric button on the environment
 * fixture, without starting the app. Touches are aimed at points taken from a control's
 * contentBounds or at its known position, and advance moves the clock so that flashes, scrolling
 * and the double-tap window can run out. Outcomes are read from the controls themselves and from
 * what was collected on the way: presses for the segments, events and record().shares for sharing.
 */
#include "toolkit/lyric-button.h"
#include "toolkit/segmented-control.h"
#include "toolkit/share-button.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/display/display.h"
#include "platform/native/native.h"
#include "platform/widget/scroll-view.h"
#include "tests/toolkit/environment-fixture.h"
#include "toolkit/button.h"
#include "toolkit/tap-button.h"

namespace vq::test {
namespace {

// Controls on the narrow environment alone: no app boots, no server runs.
class SegmentedControlTest : public EnvironmentTest {
protected:
    // Overwrites the position, sizes, labels and onPress in the options, so a test has just the
    // selection settings to choose.
    SegmentedControl* make(SegmentedControlOptions o) {
        o.position.left = 10;
        o.position.top = 200;
        o.segmentWidth = 90;
        o.segmentHeight = 30;
        o.segmentsLabel = {"ÁLBUNS", "DVDs", "SINGLES"};
        o.onPress = [this](const SegmentPress& p) { presses.push_back(p); };
        return newSegmentedControl(env, core.display.stage(), std::move(o));
    }
    // Segments are numbered from 1. The bounds are in content coordinates, the same ones that tap
    // takes.
    plat::Point centreOf(SegmentedControl& c, int n) {
        const auto b = c.segment(n).button->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    void tapSegment(SegmentedControl& c, int n) {
        auto p = centreOf(c, n);
        tap(p.x, p.y);
        advance(400);  // past the double-tap window
    }
    std::vector<SegmentPress> presses;
};

TEST_F(SegmentedControlTest, SelectionsByMode) {
    struct Case {
        const char* name;
        // Left empty, the option names no segment to start with.
        std::optional<int> defaultSegment;
        bool deselect, multi;
        // In the last case the taps 1, 3, 1 select 1, add 3 and then take 1 away, which leaves {3}
        // and a final press marked as deselected.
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
        presses.clear();
        SegmentedControlOptions o;
        o.defaultSegment = c.defaultSegment;
        o.allowDeSelect = c.deselect;
        o.allowMultiSelect = c.multi;
        auto* control = make(o);
        for (int n : c.taps) tapSegment(*control, n);
        // A tap reports a press even when the selection stays as it was: tapping segment 2 twice
        // in single mode gives two presses and the selection {2}.
        ASSERT_EQ(presses.size(), c.taps.size());
        EXPECT_EQ(presses.back().segmentNumber, c.taps.back());
        EXPECT_EQ(presses.back().segmentLabel, control->segment(c.taps.back()).label);
        EXPECT_EQ(presses.back().wasDeSelected, c.lastWasDeSelected);
        EXPECT_EQ(presses.back().totalSegmentsNumberSelected, c.selected);
        // The flags on the segments have to agree with the list the last press reported.
        for (int n = 1; n <= control->segmentCount(); ++n)
            EXPECT_EQ(control->segment(n).isSelected,
                      std::count(c.selected.begin(), c.selected.end(), n) == 1)
                << n;
        // The next case makes its control in the same place, so this one must not stay there to
        // take the taps.
        control->removeSelf();
    }
}

TEST_F(SegmentedControlTest, SelectSegmentNumberChangesTheSelectionAfterTheFlash) {
    SegmentedControlOptions o;
    o.defaultSegment = 1;
    auto* control = make(o);
    control->selectSegmentNumber(3);
    // The old selection still holds after 40 and the new one is there after 60, so the flash ends
    // between the two. The call reports a press just as a tap would.
    advance(40);
    EXPECT_EQ(control->segmentSelectedID, 1);
    advance(20);
    EXPECT_EQ(control->segmentSelectedID, 3);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].segmentNumber, 3);
}

TEST_F(SegmentedControlTest, ADoubleTapCountsNoSecondTap) {
    auto* control = make({});
    const auto p = centreOf(*control, 2);
    tap(p.x, p.y);
    tap(p.x, p.y);
    // No wait separates the two taps, so they fall within the double-tap window and the second is
    // dropped.
    advance(400);
    EXPECT_EQ(presses.size(), 1u);
}

using ShareButton = EnvironmentTest;

TEST_F(ShareButton, HandsAMovingTouchToItsScrollViewAndSharesOnALift) {
    env.shareWithActivitySheet = true;
    plat::ScrollViewOptions so;
    so.top = 100;
    so.width = 320;
    so.height = 300;
    // Content of 900 in a view of 300 leaves room to scroll, which the drag below needs.
    so.scrollHeight = 900;
    auto* scroll = core.display.stage().add<plat::ScrollView>(platform, so);
    int asked = 0;
    ShareButtonOptions o;
    o.parent = &scroll->content();
    o.right = 300;
    o.top = 20;
    o.shareMessage = "Confira";
    // Given as a function, the name can be made at the time of sharing. The counter shows when
    // that is: foto1 means the earlier drag did not ask for it.
    o.shareImageFilename =
        std::function<std::string()>([&] { return "foto" + std::to_string(++asked) + ".jpg"; });
    o.scrollViewParent = scroll;
    o.flurry = "outClick;Teste;Teste;Compartilhar;Compartilhar;";
    auto* button = newShareButton(env, o);
    const auto b = button->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    // A reference to the recorder's list, so shares made later appear in it.
    const auto& shares = record().shares;

    drag(x, y, x, y + 40);  // a scroll, not a share
    advance(800);
    EXPECT_TRUE(shares.empty());
    EXPECT_TRUE(events.empty());

    // The bounds are taken again because the scroll has carried the button along with the content.
    const auto nb = button->contentBounds();
    const double nx = (nb.xMin + nb.xMax) / 2, ny = (nb.yMin + nb.yMax) / 2;
    down(nx, ny);
    // A move of 8 still ends in a share, whereas the move of 40 above became a scroll.
    move(nx, ny + 8);
    up(nx, ny + 8);
    advance(100);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(events, std::vector<std::string>{o.flurry});
    EXPECT_EQ(asked, 1) << "the image name is asked for when sharing";
    EXPECT_EQ(shares[0].message, "Confira");
    EXPECT_EQ(shares[0].kind, plat::ShareRequest::Kind::ActivitySheet);
    ASSERT_TRUE(shares[0].imagePath);
    EXPECT_NE(shares[0].imagePath->find("foto1.jpg"), std::string::npos);
}

TEST_F(ShareButton, SharesTheArtistSiteUnlessToldNoLink) {
    struct Case {
        bool apple;
        std::optional<std::string> url;
        bool none;
        plat::ShareRequest::Kind kind;
    } cases[] = {{true, {}, false, plat::ShareRequest::Kind::ActivitySheet},
                 {false, {}, false, plat::ShareRequest::Kind::SocialPopup},
                 {false, "http://x/y", false, plat::ShareRequest::Kind::SocialPopup},
                 {true, {}, true, plat::ShareRequest::Kind::ActivitySheet}};
    const auto& shares = record().shares;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apple);
        // The recorder outlives a case, so it is emptied for the count of one below to hold.
        record().shares.clear();
        env.shareWithActivitySheet = c.apple;
        ShareButtonOptions o;
        o.right = 300;
        o.y = 300;
        o.shareURL = c.url;
        o.noShareURL = c.none;
        auto* button = newShareButton(env, o);
        const auto b = button->contentBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        advance(100);
        ASSERT_EQ(shares.size(), 1u);
        EXPECT_EQ(shares[0].kind, c.kind);
        // The order of precedence: noShareURL leaves the address out, then the button's own
        // address is used, and failing that the artist's site.
        EXPECT_EQ(shares[0].url, c.none  ? std::nullopt
                                 : c.url ? c.url
                                         : std::optional(env.artistSite));
        EXPECT_FALSE(shares[0].imagePath);
        button->removeSelf();
    }
}

using LyricButtonTest = EnvironmentTest;

TEST_F(LyricButtonTest, PlacedByAnyEdgeAndReleasedOnlyInside) {
    auto& stage = core.display.stage();
    auto options = [](std::optional<double> x, std::optional<double> left,
                      std::optional<double> right, std::optional<double> y,
                      std::optional<double> top, std::optional<double> bottom, double w, double h) {
        LyricButtonOptions o;
        // The fields are positional: x, left, right, then y, top, bottom. An empty one is not used
        // for placing.
        o.position = {x, left, right, y, top, bottom};
        o.width = w, o.height = h;
        return o;
    };
    // Whatever edge is given, x and y come out as the centre: left 100 with width 46 gives 100 +
    // 23 = 123, and bottom 50 with height 20 gives 50 - 10 = 40.
    struct Case {
        LyricButtonOptions o;
        double x, y;
    } cases[] = {
        {options(100, {}, {}, 50, {}, {}, 46, 16), 100, 50},
        {options({}, 100, {}, {}, 50, {}, 46, 16), 123, 58},
        {options({}, {}, 100, {}, {}, 50, 60, 20), 70, 40},
    };
    for (const auto& c : cases) {
        auto* b = newLyricButton(env, stage, c.o);
        EXPECT_DOUBLE_EQ(b->x(), c.x);
        EXPECT_DOUBLE_EQ(b->y(), c.y);
        b->removeSelf();
    }

    int released = 0;
    LyricButtonOptions o;
    o.position.x = 160;
    o.position.y = 300;
    o.onRelease = [&](const plat::TouchEvent&) { ++released; };
    auto* tag = newLyricButton(env, stage, o);
    down(160, 300);
    EXPECT_TRUE(tag->isPressed);
    // Sliding 60 down leaves the button, which drops the pressed state, so the lift there does not
    // count as a release.
    move(160, 360);
    EXPECT_FALSE(tag->isPressed);
    up(160, 360);
    EXPECT_EQ(released, 0);
    // A little off the centre but still inside the button, so this one counts.
    tap(165, 302);
    EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace vq::test

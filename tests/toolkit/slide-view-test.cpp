// The photo slide view on the virtual clock: swipes past 40 units, the ends, the five
// loaded slots as the user moves on, and a destroyed view that ignores the finger.
#include "toolkit/slide-view.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/display/display.h"
#include "tests/toolkit/environment-fixture.h"

namespace vq::test {
namespace {

class SlideViewTest : public EnvironmentTest {
protected:
    SlideView* make(int numColumns, int initialIndex) {
        SlideViewOptions o;
        o.numColumns = numColumns;
        o.initialIndex = initialIndex;
        o.columnRender = [this](plat::Group& into, const SlideEvent& e) {
            rendered.push_back(e.index);
            into.newRect(0, 0, 100, 100);
        };
        o.onShow = [this](const SlideEvent& e) { shown.push_back(e.index); };
        return newSlideView(env, o);
    }
    // A finger from the middle of the screen, moved by dx, then the slide.
    void swipe(double dx) {
        drag(160, 300, 160 + dx, 300, 200);
        advance(SlideView::kSlideMs + 20);
    }
    static std::vector<int> loaded(const SlideView& view) {
        std::vector<int> out;
        for (const auto& [i, slot] : view.loadedSlots()) out.push_back(i);
        return out;
    }
    double w() { return core.display.contentWidth(); }

    std::vector<int> rendered, shown;
};

TEST_F(SlideViewTest, ASwipeMovesOnlyPastFortyUnitsAndNotPastTheEnds) {
    struct Case {
        int columns, start;
        double dx;
        int expected;
    } cases[] = {
        {5, 3, -40, 3}, {5, 3, -41, 4}, {5, 3, 40, 3},  {5, 3, 41, 2},
        {5, 1, 80, 1},  {5, 5, -80, 5}, {1, 1, -80, 1}, {1, 1, 80, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " from " << c.start << " by " << c.dx);
        SlideView* view = make(c.columns, c.start);
        swipe(c.dx);
        EXPECT_EQ(view->current(), c.expected);
        // Whatever happened, the pictures rest in their places once the slide is over.
        for (const auto& [i, slot] : view->loadedSlots()) {
            const double rest = i < c.expected ? -w() / 2 : i > c.expected ? 1.5 * w() : w() / 2;
            EXPECT_NEAR(slot->x(), rest, 0.01) << "slot " << i;
        }
        view->removeSelf();
    }
}

TEST_F(SlideViewTest, AnAlbumOfOneShowsItOnceAndNeverMoves) {
    SlideView* view = make(1, 1);
    swipe(-100);
    swipe(100);
    EXPECT_EQ(view->current(), 1);
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(rendered, std::vector<int>{1});
}

TEST_F(SlideViewTest, AtMostFiveSlotsStayLoadedAroundTheCurrentPicture) {
    SlideView* view = make(10, 1);
    EXPECT_EQ(loaded(*view), (std::vector<int>{1, 2, 3}));
    swipe(-60);
    EXPECT_EQ(loaded(*view), (std::vector<int>{1, 2, 3, 4}));
    for (int i = 0; i < 3; ++i) swipe(-60);
    EXPECT_EQ(view->current(), 5);
    EXPECT_EQ(loaded(*view), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5}));
    // Back to 1: the slots on the far side are let go, the near ones rendered again.
    for (int i = 0; i < 4; ++i) swipe(60);
    EXPECT_EQ(loaded(*view), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rendered, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 2, 1}));
}

TEST_F(SlideViewTest, ThePictureTwoStepsOnComesOnlyAfterTheSlide) {
    SlideView* view = make(10, 3);
    rendered.clear();
    drag(160, 300, 100, 300, 200);
    advance(SlideView::kSlideMs / 2);
    EXPECT_TRUE(rendered.empty());  // photo 6 would be decoded during the slide
    advance(SlideView::kSlideMs / 2 + 20);
    EXPECT_EQ(rendered, std::vector<int>{6});
    EXPECT_EQ(loaded(*view), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_NEAR(view->loadedSlots().at(6)->x(), 1.5 * w(), 0.01);
}

// Five slots stay loaded, but only the current picture and its neighbours are shown (and
// so drawn and decoded): three full-screen photos fit the picture memory, five do not.
TEST_F(SlideViewTest, OnlyTheCurrentPictureAndItsNeighboursAreShown) {
    auto shownSlots = [](const SlideView& view) {
        std::vector<int> out;
        for (const auto& [i, slot] : view.loadedSlots())
            if (slot->isVisible()) out.push_back(i);
        return out;
    };
    SlideView* view = make(10, 4);
    EXPECT_EQ(loaded(*view), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(shownSlots(*view), (std::vector<int>{3, 4, 5}));
    struct Step {
        double dx;
        std::vector<int> shown;
    } steps[] = {{-60, {4, 5, 6}}, {-60, {5, 6, 7}}, {60, {4, 5, 6}}};
    for (const auto& step : steps) {
        drag(160, 300, 160 + step.dx, 300, 200);
        SCOPED_TRACE(view->current());
        // The neighbour on the far side shows from the start of the slide.
        EXPECT_EQ(shownSlots(*view), step.shown) << "sliding";
        advance(SlideView::kSlideMs + 20);
        EXPECT_EQ(shownSlots(*view), step.shown) << "at rest";
    }
}

TEST_F(SlideViewTest, SwipesFasterThanTheSlideStillFindTheNextPicture) {
    struct Case {
        double dx;
        int expected;
        std::vector<int> loaded;
    } cases[] = {{-60, 6, {4, 5, 6, 7, 8}}, {60, 2, {1, 2, 3, 4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        SlideView* view = make(10, 4);
        for (int i = 0; i < 2; ++i) {
            drag(160, 300, 160 + c.dx, 300, 50);
            advance(60);
        }
        EXPECT_EQ(view->current(), c.expected);
        EXPECT_TRUE(view->isLoaded(c.expected + (c.dx < 0 ? 1 : -1)));
        advance(SlideView::kSlideMs + 20);
        EXPECT_EQ(loaded(*view), c.loaded);
        for (const auto& [i, slot] : view->loadedSlots()) {
            const double rest = i < c.expected ? -w() / 2 : i > c.expected ? 1.5 * w() : w() / 2;
            EXPECT_NEAR(slot->x(), rest, 0.01) << "slot " << i;
        }
        view->removeSelf();
    }
}

TEST_F(SlideViewTest, OpenedOnTheLastPictureTheFirstSwipeGoesBack) {
    SlideView* view = make(10, 10);
    EXPECT_EQ(loaded(*view), (std::vector<int>{8, 9, 10}));
    swipe(60);
    EXPECT_EQ(view->current(), 9);
    EXPECT_EQ(loaded(*view), (std::vector<int>{7, 8, 9, 10}));
    EXPECT_EQ(shown, (std::vector<int>{10, 9}));
}

TEST_F(SlideViewTest, TheNextPictureFollowsTheFingerAndSlidesInOverFourHundredMs) {
    SlideView* view = make(5, 2);
    down(200, 300);
    move(150, 300);
    EXPECT_NEAR(view->loadedSlots().at(2)->x(), w() / 2 - 50, 0.01);
    EXPECT_NEAR(view->loadedSlots().at(3)->x(), 1.5 * w() - 50, 0.01);
    up(150, 300);
    advance(200);
    const double midway = view->loadedSlots().at(3)->x();
    EXPECT_GT(midway, w() / 2);
    EXPECT_LT(midway, 1.5 * w() - 50);
    advance(220);
    EXPECT_NEAR(view->loadedSlots().at(3)->x(), w() / 2, 0.01);
}

// A finger that moves while a slide runs stops the slide started last (the picture coming
// in): from then on that picture goes only where the finger takes it.
TEST_F(SlideViewTest, AFingerMovedDuringASlideStopsThePictureComingIn) {
    SlideView* view = make(5, 2);
    drag(200, 300, 140, 300, 50);  // on to picture 3
    advance(60);
    ASSERT_EQ(view->current(), 3);
    plat::DisplayObject* coming = view->loadedSlots().at(3);
    const double midway = coming->x();
    ASSERT_GT(midway, w() / 2 + 1) << "still sliding in";
    down(160, 300);
    move(150, 300);
    EXPECT_NEAR(coming->x(), midway - 10, 0.01);
    advance(SlideView::kSlideMs);
    EXPECT_NEAR(coming->x(), midway - 10, 0.01) << "the slide did not go on under the finger";
    up(150, 300);
    advance(SlideView::kSlideMs + 20);
    EXPECT_NEAR(coming->x(), w() / 2, 0.01) << "let go, it snaps to its place";
}

TEST_F(SlideViewTest, JumpPlacesEverySlotAtOnce) {
    SlideView* view = make(5, 3);
    view->jumpToImage(4);
    EXPECT_EQ(view->current(), 4);
    EXPECT_NEAR(view->loadedSlots().at(4)->x(), w() / 2, 0.01);
    EXPECT_NEAR(view->loadedSlots().at(3)->x(), -w() / 2, 0.01);
    EXPECT_NEAR(view->loadedSlots().at(5)->x(), 1.5 * w(), 0.01);
    EXPECT_EQ(shown, (std::vector<int>{3, 4}));
}

TEST_F(SlideViewTest, AfterDestroyTouchesDoNothing) {
    SlideView* view = make(5, 3);
    view->destroy();
    down(200, 300);
    move(100, 300);
    EXPECT_NEAR(view->loadedSlots().at(3)->x(), w() / 2, 0.01);
    up(100, 300);
    advance(500);
    EXPECT_EQ(view->current(), 3);
    EXPECT_EQ(shown, std::vector<int>{3});
}

}  // namespace
}  // namespace vq::test

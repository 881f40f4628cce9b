/*
 * Checks the videos screen: its paged list, pull to refresh, the player laid over the list and the
 * request for an advert on arrival. The fixture brings each test to the same start, ten rows from
 * page 1 with any advert closed. From there the tests act through taps, keys and system events,
 * and compare what is shown with the server's request log, the event log and the native record.
 */
#include "screens/scene-videos.h"

#include <gtest/gtest.h>

#include "context/ads-helper.h"
#include "context/app-config.h"
#include "navigation/back-navigation.h"
#include "platform/native/native.h"
#include "platform/native/system-event.h"
#include "platform/scene/scene-manager.h"
#include "tests/screens/app-fixture.h"

namespace vq::test {
namespace {

// gtest builds a new fixture for each test, so every test has its own app and server and a request
// log that starts with its own first page.
class VideosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.bootToHome());
        open("scene-videos");
        ASSERT_TRUE(app.runUntil([&] { return rows() == 10; }));
        app.run(100);
        // The interstitial the first arrival may bring lies over everything.
        app.run(1200);
        // Closed only after the wait, as an advert that came up later would lie over the list and
        // take the tests' taps.
        app.closeAdvert();
    }
    void open(const std::string& scene) {
        app.harness().scenes().gotoScene(scene, {});
        app.run(100);
    }
    SceneVideos& videos() {
        return *dynamic_cast<SceneVideos*>(app.harness().scenes().getScene("scene-videos"));
    }
    plat::TableView& table() { return videos().list->table(); }
    // Gives -1 while the screen or its list does not exist, which lets SetUp poll it from the
    // start.
    int rows() {
        auto* s = dynamic_cast<SceneVideos*>(app.harness().scenes().getScene("scene-videos"));
        return s && s->list ? s->list->table().getNumRows() : -1;
    }
    // The pages asked for so far, in order.
    std::vector<std::string> pages() {
        // Read from the server's log, so it shows what was really requested, repeated pages
        // included.
        std::vector<std::string> out;
        for (const auto& r : app.server().requestLog())
            if (r.operation == "getVideos") out.push_back(r.params.find("page")->second);
        return out;
    }
    void toBottom() {
        // The run afterwards lets the last row be drawn, because its footer can be tapped only
        // when it is on the display.
        table().scrollTo("bottom", 0);
        app.run(50);
    }
    // Meant for the step from the first ten rows to the next page. With more than ten rows the
    // wait ends at once, so the test that needs a third page taps the button itself and waits for
    // its own condition.
    void loadMore() {
        toBottom();
        ASSERT_TRUE(app.harness().tapText("CARREGAR MAIS"));
        ASSERT_TRUE(app.runUntil([&] { return !videos().list->footerButton() || rows() > 10; }));
        app.run(100);
    }
    void pullToRefresh() {
        // Pulls the list 60 units past its resting place, over the limit of 50, and then hands the
        // listener an event directly in place of a real drag.
        table().scrollToY(table().topPadding() + 60, 0);
        table().listener({"", true, "down", 0, 0, 0, 0, &table()});
        ASSERT_TRUE(videos().list->isRefreshing());
        ASSERT_TRUE(app.runUntil([&] { return !videos().list->isRefreshing(); }));
        // Gives the list time to slide back to its resting place, which the refresh test measures
        // right afterwards.
        app.run(900);
    }

    AppFixture app;
};

TEST_F(VideosTest, PagesRestartFromOneAfterARefresh) {
    EXPECT_EQ(pages(), (std::vector<std::string>{"1"}));
    loadMore();
    // Ten rows from page 1 and five from page 2.
    EXPECT_EQ(rows(), 15);
    pullToRefresh();
    EXPECT_EQ(rows(), 10);
    EXPECT_NEAR(table().getContentPosition().y, table().topPadding(), 0.5);
    loadMore();
    // Had the refresh left the page counter alone, the last request would be for page 3 and not 2.
    EXPECT_EQ(pages(), (std::vector<std::string>{"1", "2", "1", "2"}));
}

// Pins the limit from below: exactly 50 does nothing, while the 60 in pullToRefresh refreshes.
TEST_F(VideosTest, APullOfFiftyUnitsOrLessDoesNotRefresh) {
    table().scrollToY(table().topPadding() + 50, 0);
    table().listener({"", true, "down", 0, 0, 0, 0, &table()});
    EXPECT_FALSE(videos().list->isRefreshing());
    // Leaves time for an unwanted request to reach the log before the pages are counted.
    app.run(300);
    EXPECT_EQ(pages().size(), 1u);
}

TEST_F(VideosTest, TheEndTextReachesALastRowRenderedLater) {
    loadMore();  // page 2: the last 5
    toBottom();
    ASSERT_TRUE(app.harness().tapText("CARREGAR MAIS"));
    // Both conditions are needed: the log shows that page 3 was asked for, hasMore that its answer
    // was taken in.
    ASSERT_TRUE(app.runUntil([&] { return pages().size() == 3 && !videos().list->hasMore(); }));
    app.run(100);
    EXPECT_NE(app.harness().findByText("NÃO HÁ MAIS VÍDEOS"), nullptr);
    // The footer a last row gets when it is drawn again follows the page that came last.
    table().scrollTo("top", 0);
    app.run(50);
    toBottom();
    EXPECT_NE(app.harness().findByText("NÃO HÁ MAIS VÍDEOS"), nullptr);
    EXPECT_EQ(app.harness().findByText("CARREGAR MAIS"), nullptr);
    // Page 3 brought no rows, so the list stays at 15 and only the footer changes.
    EXPECT_EQ(rows(), 15);
}

TEST_F(VideosTest, AVideoPlaysUnderVoltarAndTheBackKeyOrSuspensionCloseIt) {
    struct Case {
        const char* how;
    } cases[] = {{"VOLTAR"}, {"back key"}, {"suspension"}};
    auto& native = *app.ctx().platform.native;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const auto& first = *videos().list->records()[0];
        // The number of events so far is also the index of the next one, so the check below
        // demands that the view event is the first thing logged after the tap.
        const auto before = app.events().size();
        // Titles are found on the display, so the first row has to be in sight before it is
        // tapped.
        table().scrollTo("top", 0);
        app.run(50);
        ASSERT_TRUE(app.harness().tapText(first.title));
        app.run(100);
        ASSERT_TRUE(videos().isVideoOpen());
        EXPECT_FALSE(table().isVisible());
        EXPECT_EQ(native.record().webViewLoads.back(), first.videoURL);
        ASSERT_GT(app.events().size(), before);
        EXPECT_EQ(app.events()[before],
                  "view;Vídeo;Vídeo;" + first.title + ";" + first.videoURL + ";");
        if (std::string(c.how) == "VOLTAR") {
            ASSERT_TRUE(app.harness().tapText("VOLTAR"));
        } else if (std::string(c.how) == "back key") {
            app.harness().key("back");
        } else {
            native.dispatchSystemEvent({"applicationSuspend"});
        }
        app.run(100);
        // All three ways must end alike: player closed, list back, VOLTAR gone and the app still
        // on this screen. The back key in particular must not leave the screen as well.
        EXPECT_FALSE(videos().isVideoOpen());
        EXPECT_TRUE(table().isVisible());
        EXPECT_EQ(app.harness().findByText("VOLTAR"), nullptr);
        EXPECT_EQ(app.currentScene(), "scene-videos");
    }
    // With the list shown, a suspension changes nothing and the back key leaves.
    native.dispatchSystemEvent({"applicationSuspend"});
    app.run(50);
    EXPECT_TRUE(table().isVisible());
    app.harness().key("back");
    app.run(600);
    EXPECT_NE(app.currentScene(), "scene-videos");
}

// Left by the side menu with a video open, the screen keeps the video; coming back, the
// back key closes it first and only the next one leaves.
TEST_F(VideosTest, AfterAReturnTheBackKeyClosesTheVideoLeftOpen) {
    const auto& first = *videos().list->records()[0];
    table().scrollTo("top", 0);
    app.run(50);
    ASSERT_TRUE(app.harness().tapText(first.title));
    app.run(100);
    ASSERT_TRUE(videos().isVideoOpen());
    // Goes straight to the other scene without the back key, which would close the video first.
    open("scene-news");
    app.run(600);
    open("scene-videos");
    app.run(600);
    ASSERT_EQ(app.currentScene(), "scene-videos");
    ASSERT_TRUE(videos().isVideoOpen());
    app.harness().key("back");
    app.run(100);
    EXPECT_FALSE(videos().isVideoOpen());
    EXPECT_EQ(app.currentScene(), "scene-videos");
    EXPECT_TRUE(table().isVisible());
    app.harness().key("back");
    app.run(600);
    // The second back press returns to the scene visited before this one.
    EXPECT_EQ(app.currentScene(), "scene-news");
}

// Two arrivals at the videos follow, one by going back and one by opening, and the visits to
// scene-news between them add nothing. The counter starts again at showSkip, hence the remainder:
// with a showSkip of 5, a counter of 4 would end at (4 + 2) % 5 = 1.
TEST_F(VideosTest, EveryArrivalAsksForAnInterstitial) {
    const int before = app.ctx().adsHelper->counter();
    open("scene-news");
    app.ctx().ktBack->goToBackScene();  // back navigation is an arrival too
    app.run(700);
    ASSERT_EQ(app.currentScene(), "scene-videos");
    open("scene-news");
    open("scene-videos");
    // The advert module counts every request, one in showSkip shows.
    EXPECT_EQ(app.ctx().adsHelper->counter(), (before + 2) % app.ctx().APP_CONFIG->ads.showSkip);
    EXPECT_EQ(rows(), 10);  // and nothing was reloaded
    EXPECT_EQ(pages().size(), 1u);
}

}  // namespace
}  // namespace vq::test

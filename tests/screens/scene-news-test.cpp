/*
 * Takes the news list and the article screen through a booted app backed by the local content
 * service, checking what is shown, what is requested and what is reported. The fixture leaves each
 * of its tests on a loaded first page with a request log that starts at that page, so tests can
 * compare whole page sequences. From there they tap through to an article, go back, refresh or
 * load more, and read the results from the scenes, the request log and the native record. The last
 * two tests stand apart: one boots an app per device to measure the article's layout, the other
 * calls the address functions without an app.
 */
#include "screens/scene-news.h"

#include <gtest/gtest.h>

#include "cards/direct-from-artist-entry.h"
#include "cards/event-entry.h"
#include "cards/news-entry.h"
#include "cards/photo-entry.h"
#include "cards/preview-entry.h"
#include "cards/radio-entry.h"
#include "cards/refreshing-group.h"
#include "cards/video-entry.h"
#include "content/news.h"
#include "navigation/back-navigation.h"
#include "navigation/side-menu.h"
#include "navigation/top-bar.h"
#include "platform/display/text.h"
#include "platform/native/native.h"
#include "platform/native/web-view.h"
#include "platform/scene/scene-manager.h"
#include "platform/widget/scroll-view.h"
#include "screens/scene-news-details.h"
#include "tests/screens/app-fixture.h"
#include "toolkit/arrow-button.h"
#include "toolkit/button.h"
#include "toolkit/display-helpers.h"
#include "toolkit/environment.h"

namespace vq::test {
namespace {

// The news list and the article on the real app and the local content service (27 news
// items in its sample: pages of 10, 10 and 7, then an empty one).
class NewsScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.bootToHome());
        // Cleared after the boot and before the list opens, so the log begins with the list's own
        // request for page 1. Clearing it later would lose that request, and the exact sequences
        // compared below would no longer match.
        app.server().clearRequestLog();
        app.harness().scenes().gotoScene("scene-news", {});
        // The list is looked up first because it is null until the scene has been built; the
        // loading state can be asked for only after that.
        ASSERT_TRUE(app.runUntil([&] { return list() && !list()->isFirstLoading(); }));
        app.run(100);
    }
    SceneNews& news() {
        return *static_cast<SceneNews*>(app.harness().scenes().getScene("scene-news"));
    }
    // Looked up again on each call and null while the scene does not exist, so waits can poll it.
    // The cast is unchecked and relies on "scene-news" being registered as a SceneNews.
    PagedCardList<NewsItem>* list() {
        auto* scene = app.harness().scenes().getScene("scene-news");
        return scene ? static_cast<SceneNews*>(scene)->list() : nullptr;
    }
    // Null when no article scene exists, which the test of coming back uses to see that the scene
    // was removed.
    SceneNewsDetails* details() {
        return static_cast<SceneNewsDetails*>(app.harness().scenes().getScene(kNewsDetailsScene));
    }
    // Keeps the pages in the order they were asked for. A request without a page is recorded as
    // "?", so it spoils the comparison instead of dropping out of it.
    std::vector<std::string> newsPagesAsked() {
        std::vector<std::string> pages;
        for (const auto& r : app.server().requestLog())
            if (r.operation == "getNews") {
                auto it = r.params.find("page");
                pages.push_back(it == r.params.end() ? "?" : it->second);
            }
        return pages;
    }
    // The tap goes to the middle of the bounds as they are at this moment: a box from 10 to 50 is
    // tapped at 30. Scrolling therefore has to settle before the call.
    void tapButton(const plat::DisplayObject& b) {
        const auto box = b.contentBounds();
        app.harness().tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
    }
    // Loads one more page the way a user does, from the button at the end of the list. A failed
    // ASSERT in here leaves just this helper; the calling test carries on and fails at its own
    // checks.
    void loadMore() {
        list()->scrollView().scrollTo("bottom", 0);
        app.run(50);
        ASSERT_NE(list()->loadMoreButton(), nullptr);
        tapButton(*list()->loadMoreButton());
        const std::size_t before = list()->cardCount();
        // The card count alone cannot end this wait, because an empty page leaves it at 27. The
        // missing footer or button covers that case.
        ASSERT_TRUE(app.runUntil([&] {
            return !list()->footer() || list()->cardCount() != before ||
                   (list()->loadMoreButton() == nullptr);
        }));
        app.run(50);
    }
    // Opens the article of the first card and lets the slide end.
    void openFirstArticle() {
        // Counted before the tap, while the list is alone on screen. Tests compare against it
        // after coming back, when a title bar left behind would raise the count.
        titlesBefore = app.harness().findAllByText("Notícias").size();
        auto* card = static_cast<NewsEntry*>(list()->cards().front());
        tapButton(*card->button);
        // The scene's name alone does not say that the slide is over, and bounds read in the
        // middle of it would be off, so both conditions have to hold.
        ASSERT_TRUE(app.runUntil([&] {
            return app.currentScene() == kNewsDetailsScene &&
                   !app.harness().scenes().isTransitioning();
        }));
        app.run(50);
    }

    AppFixture app;
    std::size_t titlesBefore = 0;  // "Notícias" shown before an article opened
};

TEST_F(NewsScreens, PagesUntilTheServiceHasNoMore) {
    EXPECT_EQ(newsPagesAsked(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(list()->cardCount(), 10u);
    EXPECT_NE(app.harness().findByText("CARREGAR MAIS"), nullptr);
    // Page 2 takes 10 cards to 20 and page 3 adds the last 7. That short page does not end the
    // list: the button is still there, and it takes the empty page 4 to remove it, leaving the
    // count at 27.
    const std::size_t expected[] = {20, 27, 27};
    for (std::size_t cards : expected) {
        loadMore();
        EXPECT_EQ(list()->cardCount(), cards);
    }
    EXPECT_EQ(newsPagesAsked(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(list()->loadMoreButton(), nullptr);
    EXPECT_NE(app.harness().findByText("NÃO HÁ MAIS POSTS"), nullptr);
    // The first card is the newest item, with its picture; every fourth item has none.
    // (Back at the top: a card far out of view is not built.)
    list()->scrollView().scrollTo("top", 0);
    app.run(50);
    auto* first = static_cast<NewsEntry*>(list()->cards()[0]);
    EXPECT_TRUE(first->hasImage);
    // substr counts bytes, not letters. Both expected beginnings are plain ASCII, so 15 and 9 are
    // also their lengths in characters; a prefix with an accented letter would need a larger
    // number.
    EXPECT_EQ(first->title->getText().substr(0, 15), "Velimar Quostra");
    EXPECT_EQ(first->summary->getText().substr(0, 9), "A nova tu");  // the leading CR LF gone
    // The content's y goes negative as the list scrolls down, so the card's top is negated: a card
    // starting at 900 is brought to the top of the view by y = -900. Without this the fourth card
    // could still be unbuilt, and its entry null.
    list()->scrollView().scrollToPosition({}, -list()->cardBounds(3).yMin, 0);
    app.run(50);
    ASSERT_NE(list()->cards()[3], nullptr);
    EXPECT_FALSE(static_cast<NewsEntry*>(list()->cards()[3])->hasImage);
}

TEST_F(NewsScreens, RefreshAsksForPageOneAgainAndTheListStartsOver) {
    loadMore();
    ASSERT_EQ(list()->cardCount(), 20u);
    plat::ScrollView& old = list()->scrollView();
    // At rest the content lies at topPadding, so this holds it 60 units lower, as a finger pulling
    // down would. With a padding of 50 it would stand at 110.
    old.scrollToPosition({}, old.topPadding() + 60, 0);
    plat::ScrollEvent pull;
    pull.limitReached = true;
    pull.direction = "down";
    // The event is handed straight to the listener instead of being produced by a drag. The
    // loading text is looked for before any time is run, so the refresh has to show it within this
    // call.
    old.listener(pull);
    EXPECT_NE(app.harness().findByText("Carregando..."), nullptr);
    ASSERT_TRUE(app.runUntil([&] { return !list()->isRefreshing(); }));
    app.run(1000);
    EXPECT_EQ(newsPagesAsked(), (std::vector<std::string>{"1", "2", "1"}));
    EXPECT_EQ(list()->cardCount(), 10u);
    EXPECT_EQ(list()->records().size(), 10u);
    EXPECT_NEAR(list()->scrollView().getContentPosition().y, list()->scrollView().topPadding(),
                0.5);
    // The page counter has to start over with the list: after the refresh the next page is 2
    // again, not the 3 that would have followed before it.
    loadMore();
    EXPECT_EQ(newsPagesAsked().back(), "2");
}

TEST_F(NewsScreens, ArticleOpensWithItsRecordAndComesBackWithoutARequest) {
    struct Case {
        const char* name;
        bool byKey;
    } cases[] = {{"VOLTAR", false}, {"back key", true}};
    // Scrolled away from the resting position on purpose. The check for -100 after coming back
    // would prove nothing if the list stood where a newly built one starts.
    list()->scrollView().scrollToPosition({}, -100, 0);
    app.run(50);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied in each round, so the later check that no page was asked for covers both opening
        // this article and returning from it.
        app.server().clearRequestLog();
        const auto item = list()->records().front();
        openFirstArticle();
        ASSERT_NE(details(), nullptr);
        EXPECT_EQ(details()->record(), item);
        EXPECT_EQ(details()->article(), item->webURL + "?param_app=1");
        const auto& loads = app.harness().platform().native->record().webViewLoads;
        ASSERT_FALSE(loads.empty());
        EXPECT_EQ(loads.back(), item->webURL + "?param_app=1");
        // The event carries the record's own webURL, while the web view loads the same address
        // with the suffix added. The two must not be swapped.
        EXPECT_EQ(app.events().back(),
                  "view;Notícia;Notícia;" + item->title + ";" + item->webURL + ";");
        EXPECT_EQ(app.ctx().MENU->objToTranslate.get(), details()->webView()->holder());
        // The list's bar came into the article's screen.
        EXPECT_EQ(details()->topBar->parent(), details()->view);

        if (c.byKey) {
            app.harness().key("back");
        } else {
            tapButton(*details()->backButton());
        }
        ASSERT_TRUE(app.runUntil([&] {
            return app.currentScene() == "scene-news" && !app.harness().scenes().isTransitioning();
        }));
        app.run(50);
        EXPECT_EQ(details(), nullptr);  // built anew on the next opening
        EXPECT_TRUE(newsPagesAsked().empty());
        EXPECT_EQ(list()->cardCount(), 10u);
        EXPECT_NEAR(list()->scrollView().getContentPosition().y, -100, 0.5);
        EXPECT_EQ(app.events().back(), "view;Notícias;Notícias;");
        // No second bar is left over the list.
        EXPECT_EQ(app.harness().findAllByText("Notícias").size(), titlesBefore);
    }
}

TEST_F(NewsScreens, ArticleLinksOpenTheBrowserAndReloadTheArticle) {
    openFirstArticle();
    plat::WebView& web = *details()->webView();
    const std::string article = details()->article();
    const std::string base = app.server().baseUrl();
    const std::string port = std::to_string(app.server().port());
    // Leaving takes a "loaded" event for an address that is neither the article nor one of the
    // embedded hosts. The agenda address comes twice, so that the event's type is the one
    // difference between the two results.
    struct Case {
        std::string url, type;
        bool leaves;
    } cases[] = {
        {base + "/site/agenda", "loaded", true},
        {base + "/site/agenda", "link", false},  // acted on once it has loaded
        {article, "loaded", false},
        {"http://social.localhost:" + port + "/embed/social/post-1", "loaded", false},
        {"http://ads.localhost:" + port + "/embed/ads/pixel-1", "loaded", false},
        {"http://files.localhost:" + port + "/embed/player/track-1", "loaded", false},
        {"", "loaded", false},
    };
    auto& record = app.harness().platform().native->record();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + " " + c.type);
        // The native record keeps growing from case to case, so each case compares the increase
        // with the counts taken just before its event.
        const std::size_t opened = record.openedURLs.size();
        const std::size_t loads = record.webViewLoads.size();
        plat::WebViewEvent event;
        event.url = c.url;
        event.type = c.type;
        web.onUrlRequest(event);
        app.run(20);
        EXPECT_EQ(record.openedURLs.size() - opened, c.leaves ? 1u : 0u);
        // A link that leaves has two effects, one address opened in the browser and one new load
        // that puts the article back. A case that stays must cause neither.
        EXPECT_EQ(record.webViewLoads.size() - loads, c.leaves ? 1u : 0u);
        if (c.leaves) {
            EXPECT_EQ(record.openedURLs.back(), c.url);
            EXPECT_EQ(record.webViewLoads.back(), article);
        }
    }
}

TEST_F(NewsScreens, DetailsShownAgainWithoutARecordShowTheStandIn) {
    openFirstArticle();
    // Left by the menu, then back: back navigation passes no record.
    app.harness().scenes().gotoScene("scene-agenda", {});
    // Lets the change to the agenda finish before going back, so that the return starts from a
    // settled scene.
    app.run(600);
    ASSERT_TRUE(app.ctx().ktBack->goToBackScene());
    ASSERT_TRUE(app.runUntil([&] {
        return app.currentScene() == kNewsDetailsScene && !app.harness().scenes().isTransitioning();
    }));
    ASSERT_NE(details(), nullptr);
    // With no record passed, the scene falls back to the sample record, whose address is the
    // artist's site; the usual suffix is added to that as well.
    EXPECT_EQ(details()->record()->title, sampleNewsRecord()->title);
    EXPECT_EQ(details()->article(), app.ctx().artistSite + "?param_app=1");
    EXPECT_EQ(app.harness().findAllByText("Notícias").size(), titlesBefore);
}

// The article fills a phone's width and keeps a readable column in the middle of a tablet,
// "VOLTAR" over the column's left edge.
TEST(NewsArticle, StandsInAReadableColumn) {
    struct Case {
        const char* device;
        double webLeft, webWidth, backLeft;
    };
    // The web view has equal margins: 15 + 290 + 15 fills 320 units, 15 + 330 + 15 fills 360, and
    // on the tablet 159 + 450 + 159 fills 768. The back button starts 7 units left of the column
    // each time: 15 - 7 = 8 and 159 - 7 = 152.
    const Case cases[] = {{"iphone", 15, 290, 8}, {"android", 15, 330, 8}, {"ipad", 159, 450, 152}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        AppFixture app(AppOptions{c.device});
        ASSERT_TRUE(app.bootToHome());
        // Opened directly and without a record, since the layout is measured here and not the
        // content.
        app.harness().scenes().gotoScene(kNewsDetailsScene, {});
        ASSERT_TRUE(app.runUntil([&] {
            return app.currentScene() == kNewsDetailsScene &&
                   !app.harness().scenes().isTransitioning();
        }));
        auto* details =
            static_cast<SceneNewsDetails*>(app.harness().scenes().getScene(kNewsDetailsScene));
        const plat::Bounds web = details->webView()->holder()->contentBounds();
        EXPECT_NEAR(web.xMin, c.webLeft, 0.5);
        EXPECT_NEAR(web.width(), c.webWidth, 0.5);
        EXPECT_NEAR(details->backButton()->contentBounds().xMin, c.backLeft, 0.5);
    }
}

TEST(NewsArticle, AddressAndWhatLeavesIt) {
    struct Case {
        const char* webURL;
        const char* address;
    } cases[] = {
        {"http://a/news/1", "http://a/news/1?param_app=1"},
        {"http://a/news?id=1", "http://a/news?id=1?param_app=1"},
        {"", "?param_app=1"},
    };
    // The suffix is appended as plain text without looking at the address, so one that already has
    // a query ends up with a second "?". The expected values pin that exact form.
    for (const auto& c : cases) EXPECT_EQ(articleAddress(c.webURL), c.address);
    const std::vector<std::string> ignored{"social.example", "ads.example", ""};
    struct Leave {
        const char* url;
        const char* type;
        bool leaves;
    } leaves[] = {
        {"http://x/a", "loaded", true},
        {"http://x/a", "other", false},
        {"http://cdn.social.example/embed", "loaded", false},
        {"http://x/?from=ads.example", "loaded", false},  // found anywhere in the address
        {"http://a/news/1?param_app=1", "loaded", false},
        {"http://x/social.examplz", "loaded", true},  // plain text, no pattern
    };
    for (const auto& l : leaves) {
        plat::WebViewEvent event;
        event.url = l.url;
        event.type = l.type;
        // The article's address is passed with its suffix, in the form the web view loads it. That
        // is what lets the article's own "loaded" event be recognised and stay.
        EXPECT_EQ(leavesArticle(event, "http://a/news/1?param_app=1", ignored), l.leaves)
            << l.url << " " << l.type;
    }
}

}  // namespace
}  // namespace vq::test

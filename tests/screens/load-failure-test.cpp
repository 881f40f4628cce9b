// Screens whose first load fails, on the real app and the local service: the failure notice
// instead of a blank screen, an empty month or zeros, and its button bringing the content.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/display/text.h"
#include "platform/scene/scene-manager.h"
#include "platform/widget/table-view.h"
#include "screens/scene-agenda.h"
#include "screens/scene-direct-from-artist.h"
#include "screens/scene-discography.h"
#include "screens/scene-lyrics.h"
#include "screens/scene-news.h"
#include "screens/scene-no-internet.h"
#include "screens/scene-other-artists.h"
#include "screens/scene-photos.h"
#include "screens/scene-preview.h"
#include "screens/scene-profile.h"
#include "screens/scene-radios.h"
#include "screens/scene-videos.h"
#include "server/fault.h"
#include "tests/lists/pull-down.h"
#include "tests/screens/app-fixture.h"
#include "toolkit/load-failure.h"
#include "toolkit/segmented-control.h"
#include "toolkit/table-view.h"

namespace vq::test {
namespace {

// What a case needs of its screen once it is open.
struct Screen {
    std::function<const LoadFailure&()> failure;
    std::function<bool()> showsContent;
    // What the screen would wrongly show for a failure; empty: nothing of the kind.
    std::function<std::string()> failureAsData = [] { return std::string(); };
    // A list's scroll view, which takes pulls; null on the other screens.
    std::function<plat::ScrollView*()> list = [] { return nullptr; };
};

// The probe of a screen whose content is one paged card list.
Screen ofCardList(PagedCardListBase& list) {
    return Screen{[&list]() -> const LoadFailure& { return list.loadFailure(); },
                  [&list] { return list.cardCount() > 0; }, Screen{}.failureAsData,
                  [&list] { return &list.scrollView(); }};
}

template <class S>
S& scene(AppFixture& app, const char* name) {
    return *static_cast<S*>(app.harness().scenes().getScene(name));
}

struct ScreenCase {
    const char* scene;
    const char* operation;
    std::function<Screen(AppFixture&)> probe;
};

const ScreenCase kScreens[] = {
    {"scene-news", "getNews",
     [](AppFixture& app) { return ofCardList(*scene<SceneNews>(app, "scene-news").list()); }},
    {"scene-videos", "getVideos",
     [](AppFixture& app) {
         auto& s = scene<SceneVideos>(app, "scene-videos");
         return Screen{[&s]() -> const LoadFailure& { return s.list->loadFailure(); },
                       [&s] { return s.list->table().getNumRows() > 0; }, Screen{}.failureAsData,
                       [&s]() -> plat::ScrollView* { return &s.list->table(); }};
     }},
    {"scene-photos", "getPhotos",
     [](AppFixture& app) {
         auto& s = scene<ScenePhotos>(app, "scene-photos");
         return Screen{[&s]() -> const LoadFailure& { return s.list->loadFailure(); },
                       [&s] { return s.list->table().getNumRows() > 0; }, Screen{}.failureAsData,
                       [&s]() -> plat::ScrollView* { return &s.list->table(); }};
     }},
    {"scene-direct-from-artist", "getSocialFeed",
     [](AppFixture& app) {
         return ofCardList(*scene<SceneDirectFromArtist>(app, "scene-direct-from-artist").list());
     }},
    {"scene-discography", "getDiscography",
     [](AppFixture& app) {
         return ofCardList(
             scene<SceneDiscography>(app, "scene-discography").segment(1).pages->list());
     }},
    {"scene-lyrics", "getDiscography",
     [](AppFixture& app) {
         return ofCardList(scene<SceneLyrics>(app, "scene-lyrics").pages().list());
     }},
    {"scene-radios", "getDiscography",
     [](AppFixture& app) { return ofCardList(*scene<SceneRadios>(app, "scene-radios").list()); }},
    {"scene-preview", "getPreviewAlbums",
     [](AppFixture& app) { return ofCardList(*scene<ScenePreview>(app, "scene-preview").list()); }},
    {"scene-other-artists", "getOtherArtists",
     [](AppFixture& app) {
         auto& s = scene<SceneOtherArtists>(app, "scene-other-artists");
         return Screen{[&s]() -> const LoadFailure& { return s.loadFailure(); },
                       [&s] { return s.grid != nullptr; }};
     }},
    {"scene-agenda", "getEvents",
     [](AppFixture& app) {
         auto& s = scene<SceneAgenda>(app, "scene-agenda");
         return Screen{[&s]() -> const LoadFailure& { return s.loadFailure(); },
                       [&s] { return s.tableView->getNumRows() > 0; },
                       [&app] {
                           return std::string(app.harness().findByText("Sem eventos este mês.")
                                                  ? "an empty month"
                                                  : "");
                       }};
     }},
    {"scene-profile", "getProfile",
     [](AppFixture& app) {
         auto& s = scene<SceneProfile>(app, "scene-profile");
         return Screen{[&s]() -> const LoadFailure& { return s.loadFailure(); },
                       [&app] { return app.harness().findByText("Discos de Ouro") != nullptr; },
                       [&app, &s] {
                           std::string shown;
                           if (app.harness().findByText("Premiações")) shown += "awards ";
                           if (s.facebook.number->text() == "0") shown += "Facebook 0";
                           return shown;
                       }};
     }},
};

// Runs the app until `done`, closing the section's advert whenever it comes over the screen.
bool runPastAdverts(AppFixture& app, const std::function<bool()>& done, double limitMs = 8000) {
    return app.runUntil(
        [&] {
            app.tapAdvertClose();
            return done();
        },
        limitMs);
}

// One screen's first load under one fault; a failed assertion ends only its own case.
void failThenRetry(const ScreenCase& c, const char* fault) {
    SCOPED_TRACE(std::string(c.scene) + " " + fault);
    AppFixture app({.today = vexa::Date{2026, 12, 26}});
    // The profile is asked for during the boot.
    app.server().setFault(c.operation, *vexa::parseFault(fault));
    ASSERT_TRUE(app.bootToHome());
    app.harness().scenes().gotoScene(c.scene, {});
    app.run(100);
    const Screen screen = c.probe(app);
    ASSERT_TRUE(runPastAdverts(app, [&] { return screen.failure().isShown(); }))
        << "no notice after the failed load";
    EXPECT_NE(app.harness().findByText(LoadFailure::kMessage), nullptr);
    EXPECT_EQ(screen.failureAsData(), "");
    EXPECT_FALSE(screen.showsContent());

    app.server().clearFaults();
    ASSERT_TRUE(app.harness().tapText(LoadFailure::kRetry));
    ASSERT_TRUE(runPastAdverts(app, screen.showsContent)) << "the retry brought nothing";
    EXPECT_FALSE(screen.failure().isShown());
    EXPECT_EQ(app.harness().findByText(LoadFailure::kMessage), nullptr);
}

TEST(FailedFirstLoad, TheNoticeStandsInForTheContentAndItsButtonBringsIt) {
    // not-json is left out: it brings the alert that offers to try again.
    for (const char* fault : {"500", "drop", "no-envelope"}) {
        for (const ScreenCase& c : kScreens) failThenRetry(c, fault);
    }
}

// On a list the notice leaves pulls working: the band stands in for it while the refresh
// runs, a refresh that fails brings it back, and one that works brings the content.
TEST(FailedFirstLoad, APullUnderTheNoticeRefreshesAndAFailedOneBringsItBack) {
    for (const ScreenCase& c : kScreens) {
        AppFixture app;
        app.server().setFault(c.operation, *vexa::parseFault("500"));
        ASSERT_TRUE(app.bootToHome());
        app.harness().scenes().gotoScene(c.scene, {});
        app.run(100);
        const Screen screen = c.probe(app);
        if (!screen.list()) continue;
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(runPastAdverts(app, [&] { return screen.failure().isShown(); }));
        for (const bool works : {false, true}) {
            SCOPED_TRACE(works ? "the refresh works" : "the refresh fails");
            if (works) app.server().clearFaults();
            pullDown(*screen.list(), 80);
            EXPECT_FALSE(screen.failure().isShown()) << "under the band";
            ASSERT_TRUE(runPastAdverts(
                app, [&] { return works ? screen.showsContent() : screen.failure().isShown(); }));
        }
        EXPECT_FALSE(screen.failure().isShown());
    }
}

// The discography's segments are lists of their own: the notice of a segment that failed
// goes with it when another segment is chosen.
TEST(FailedFirstLoad, ADiscographySegmentsNoticeGoesWithItsSegment) {
    AppFixture app;
    app.server().setFault("getDiscography", *vexa::parseFault("500"));
    ASSERT_TRUE(app.bootToHome());
    app.harness().scenes().gotoScene("scene-discography", {});
    auto& disc = scene<SceneDiscography>(app, "scene-discography");
    ASSERT_TRUE(
        runPastAdverts(app, [&] { return disc.segment(1).pages->list().loadFailure().isShown(); }));
    app.server().clearFaults();
    auto press = [&](const char* label, int n) {
        SegmentPress p;
        p.segmentLabel = label;
        p.segmentNumber = n;
        disc.onSegmentPress(p);
    };
    press("DVDs", 2);
    ASSERT_TRUE(runPastAdverts(app, [&] { return disc.segment(2).pages->list().cardCount() > 0; }));
    EXPECT_EQ(app.harness().findByText(LoadFailure::kMessage), nullptr);
    // Back on it, a segment that never loaded asks again.
    press("ÁLBUNS", 1);
    ASSERT_TRUE(runPastAdverts(app, [&] { return disc.segment(1).pages->list().cardCount() > 0; }));
    EXPECT_FALSE(disc.segment(1).pages->list().loadFailure().isShown());
}

// A first load that found no connection, its connection-lost screen left by the back key:
// nothing will resend it, so back on the screen the notice stands and its button brings
// the content instead of a loading animation that turns for good.
void leaveConnectionLostThenReturn(const ScreenCase& c) {
    SCOPED_TRACE(c.scene);
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    plat::SceneManager& scenes = app.harness().scenes();
    app.server().stop();
    scenes.gotoScene(c.scene, {});
    ASSERT_TRUE(runPastAdverts(app, [&] {
        return scenes.overlayName() == kSceneNoInternet && !scenes.isTransitioning();
    }));
    app.harness().key("back");
    ASSERT_TRUE(
        app.runUntil([&] { return scenes.overlayName().empty() && !scenes.isTransitioning(); }));
    ASSERT_TRUE(app.server().start());

    scenes.gotoScene(c.scene, {});
    app.run(100);
    const Screen screen = c.probe(app);
    // A screen that asks again when shown (a discography segment) may bring it at once.
    ASSERT_TRUE(runPastAdverts(app, [&] {
        return screen.failure().isShown() || screen.showsContent();
    })) << "still waiting for a request nothing will send";
    EXPECT_TRUE(scenes.overlayName().empty());
    if (screen.showsContent()) return;
    ASSERT_TRUE(app.harness().tapText(LoadFailure::kRetry));
    EXPECT_TRUE(runPastAdverts(app, screen.showsContent)) << "the retry brought nothing";
}

TEST(FailedFirstLoad, AFirstLoadWhoseConnectionLostScreenWasLeftEndsInTheNotice) {
    for (const ScreenCase& c : kScreens)
        // Its request went during the boot, before the service went away.
        if (std::string_view(c.scene) != "scene-profile") leaveConnectionLostThenReturn(c);
}

// A retry that fails again shows the notice again, and the next one still works.
TEST(FailedFirstLoad, ARetryThatFailsAgainLeavesTheNoticeForTheNextTry) {
    AppFixture app;
    app.server().setFault("getNews", *vexa::parseFault("500"));
    ASSERT_TRUE(app.bootToHome());
    app.harness().scenes().gotoScene("scene-news", {});
    auto& news = scene<SceneNews>(app, "scene-news");
    auto& list = *news.list();
    ASSERT_TRUE(runPastAdverts(app, [&] { return list.loadFailure().isShown(); }));
    ASSERT_TRUE(app.harness().tapText(LoadFailure::kRetry));
    EXPECT_FALSE(list.loadFailure().isShown());
    EXPECT_TRUE(list.isFirstLoading()) << "the loading animation while it asks again";
    ASSERT_TRUE(runPastAdverts(app, [&] { return list.loadFailure().isShown(); }));
    EXPECT_FALSE(list.isFirstLoading());
    app.server().clearFaults();
    ASSERT_TRUE(app.harness().tapText(LoadFailure::kRetry));
    ASSERT_TRUE(runPastAdverts(app, [&] { return list.cardCount() > 0; }));
    EXPECT_EQ(list.page(), 1);
}

}  // namespace
}  // namespace vq::test

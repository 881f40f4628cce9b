#include "shell/scene-loading.h"

#include <gtest/gtest.h>

#include "content/content-client.h"
#include "content/featured-album.h"
#include "context/app-config.h"
#include "navigation/side-menu.h"
#include "platform/display/display.h"
#include "platform/native/native.h"
#include "platform/net/http.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "platform/services/push-client.h"
#include "platform/touch/touch.h"
#include "tests/screens/app-fixture.h"

namespace vq::test {
namespace {

// Records when each scene was gone to.
struct GotoLog {
    explicit GotoLog(plat::test::Harness& h) : scenes(h.scenes()) {
        id =
            scenes.addGotoListener([this, &h](const std::string& name, const plat::GotoOptions& o) {
                entries.push_back({name, o.effect, o.time, h.runtime().now()});
            });
    }
    ~GotoLog() { scenes.removeGotoListener(id); }
    GotoLog(const GotoLog&) = delete;
    GotoLog& operator=(const GotoLog&) = delete;
    plat::SceneManager& scenes;
    plat::SceneManager::GotoListenerId id = 0;
    struct Entry {
        std::string scene, effect;
        double time, at;
    };
    const Entry* find(const std::string& scene) const {
        for (const auto& e : entries)
            if (e.scene == scene) return &e;
        return nullptr;
    }
    std::vector<Entry> entries;
};

// Notes when each request left, on virtual time, and passes it on.
class TimedHttp final : public plat::Http {
public:
    TimedHttp(plat::Http& inner, plat::Runtime& runtime) : inner_(inner), runtime_(runtime) {}
    void request(const std::string& method, const std::string& url,
                 const plat::HttpHeaders& headers, const std::string& body, int timeoutMs,
                 Completion onComplete) override {
        sent.push_back({url, runtime_.now()});
        inner_.request(method, url, headers, body, timeoutMs, std::move(onComplete));
    }
    void download(const std::string& url, const std::filesystem::path& dir,
                  const std::string& fileName, DownloadCompletion onComplete) override {
        inner_.download(url, dir, fileName, std::move(onComplete));
    }
    // When the first request for the featured album left.
    double firstAlbumRequestAfter(double since) const {
        for (const auto& [url, at] : sent)
            if (at >= since && url.find("getFeaturedAlbum") != std::string::npos) return at;
        return -1;
    }
    std::vector<std::pair<std::string, double>> sent;

private:
    plat::Http& inner_;
    plat::Runtime& runtime_;
};

TEST(Boot, TheAgendaSplashStartsSoonerAndCutsToTheAgenda) {
    struct Case {
        bool agenda;
        const char* splash;
        const char* target;
        double startDelay, transition;
    } cases[] = {{false, "scene-loading", "scene-first", 100, 400},
                 {true, "scene-loading-agenda", "scene-agenda", 10, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.splash);
        AppFixture app;
        auto& platform = app.harness().platform();
        TimedHttp timed(*platform.http, app.harness().runtime());
        platform.http = &timed;
        GotoLog gotos(app.harness());
        if (c.agenda) {
            app.run(50);
            platform.push->receive({"", {{"agenda", true}}}, true, false);
        }
        ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == c.target; }, 8000));
        auto* splash = dynamic_cast<SceneLoading*>(app.harness().scenes().getScene(c.splash));
        ASSERT_NE(splash, nullptr);
        const double created = splash->createdAt();
        // The boot starts its steps startDelay after the splash is shown (at once here).
        EXPECT_NEAR(timed.firstAlbumRequestAfter(created) - created, c.startDelay, 2);
        const auto* leave = gotos.find(c.target);
        ASSERT_NE(leave, nullptr);
        EXPECT_EQ(leave->effect, "slideLeft");
        EXPECT_EQ(leave->time, c.transition);
    }
}

TEST(Boot, SlidesToTheHomeScreenNoEarlierThan800MsAfterTheSplashWasCreated) {
    AppFixture app;
    GotoLog gotos(app.harness());
    auto* splash = dynamic_cast<SceneLoading*>(app.harness().scenes().getScene("scene-loading"));
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(app.runUntil([&] { return gotos.find("scene-first") != nullptr; }));
    const auto* home = gotos.find("scene-first");
    EXPECT_GE(home->at - splash->createdAt(), 800);
    EXPECT_EQ(home->effect, "slideLeft");
    EXPECT_EQ(home->time, 400);
    // Everything the boot loads is there when the home screen comes.
    EXPECT_TRUE(app.ctx().MENU);
    EXPECT_FALSE(app.ctx().FEATURED_ALBUM->title.empty());
    app.run(500);
    EXPECT_NE(app.harness().findByText("MÚSICAS"), nullptr);
    EXPECT_NE(app.harness().findByText("COMPRAR ÁLBUM"), nullptr);
}

TEST(Boot, TheSlideToHomeStartsRightAtTheMinimumSplashTimeAndEndsTakingTouches) {
    AppFixture app({.startAtMs = 7});  // between frames
    auto& h = app.harness();
    GotoLog gotos(h);
    auto* splash = dynamic_cast<SceneLoading*>(h.scenes().getScene("scene-loading"));
    ASSERT_NE(splash, nullptr);
    // Answers come in on frames, off the boot's 10 ms steps from the start; virtual time
    // waits for the album's, so a slow machine does not push the boot past 800 ms.
    auto left = [&] { return gotos.find("scene-first") != nullptr; };
    auto notWaiting = [&] {
        return app.ctx().MENU || h.runtime().now() < splash->createdAt() + 110;
    };
    while (!left() && h.runtime().now() < 5000) {
        h.pumpUntil(notWaiting, 5000);
        h.advance(plat::Runtime::kFrameMs);
    }
    ASSERT_TRUE(left());
    // Not at the next step or frame after it: the boot's steps were done long before.
    EXPECT_DOUBLE_EQ(gotos.find("scene-first")->at - splash->createdAt(), 800);
    h.advance(splash->createdAt() + 1200 - h.runtime().now() - 0.5);
    EXPECT_TRUE(h.scenes().isTransitioning());
    h.advance(0.5);
    EXPECT_FALSE(h.scenes().isTransitioning());
    // Home takes touches from the slide's last frame on.
    const plat::Text* button = h.findByText("MÚSICAS");
    ASSERT_NE(button, nullptr);
    const plat::Bounds b = button->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    EXPECT_TRUE(h.touch().inject(plat::TouchPhase::Began, x, y, 0));
    h.touch().inject(plat::TouchPhase::Ended, x, y, 0);
}

TEST(Boot, AFailedAlbumAnswerStillReachesTheHomeScreen) {
    // Without its envelope, or with a server error (which other requests end silently on).
    for (vexa::Fault::Kind kind : {vexa::Fault::Kind::NoEnvelope, vexa::Fault::Kind::Status500}) {
        SCOPED_TRACE(int(kind));
        AppFixture app;
        app.server().setFault("getFeaturedAlbum", vexa::Fault{kind});
        ASSERT_TRUE(app.bootToHome());
        EXPECT_TRUE(app.ctx().FEATURED_ALBUM->title.empty());
        EXPECT_EQ(app.harness().findByText("COMPRAR ÁLBUM"), nullptr);
        EXPECT_NE(app.harness().findByText("MÚSICAS"), nullptr);
        app.ctx().MENU->show();
        app.run(700);
        EXPECT_NE(app.harness().findByText("Notícias"), nullptr);
        EXPECT_EQ(app.harness().findByText("COMPRAR CD"), nullptr);
    }
}

// Points the app's content client at port 1, where nothing listens, so that every request
// and probe finds no connection; gives back the settings that reach the service.
ContentClientSettings cutOff(AppFixture& app) {
    const ContentClientSettings reachable = app.ctx().SERVER->settings();
    ContentClientSettings unreachable = reachable;
    unreachable.serverURL = "http://127.0.0.1:1/json/";
    unreachable.probeURL = "http://127.0.0.1:1/ping";
    app.ctx().SERVER->setSettings(unreachable);
    return reachable;
}

TEST(Boot, WithoutConnectionTheLostScreenReplacesTheSplashAndARetryBootsAgain) {
    AppFixture app;
    const ContentClientSettings reachable = cutOff(app);
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "scene-no-internet"; }));
    EXPECT_TRUE(app.ctx().CANCEL_LOADING);
    app.run(1500);  // the runner finishes but does not leave
    EXPECT_EQ(app.currentScene(), "scene-no-internet");

    app.ctx().SERVER->setSettings(reachable);
    app.run(500);
    ASSERT_TRUE(app.harness().tapText("TENTAR NOVAMENTE"));
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "scene-first"; }, 8000));
    EXPECT_FALSE(app.ctx().CANCEL_LOADING);
}

TEST(FeaturedAlbumDownload, CallsOnDoneOnceAlsoWhenThePicturesAreCached) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    for (int round = 0; round < 2; ++round) {
        int done = 0;
        app.server().clearRequestLog();
        app.ctx().FEATURED_ALBUM->download([&] { ++done; });
        ASSERT_TRUE(app.runUntil([&] { return done > 0; }));
        app.run(300);
        EXPECT_EQ(done, 1);
        for (const auto& r : app.server().requestLog())
            EXPECT_EQ(r.path.find("/media/"), std::string::npos) << r.path;
    }
}

TEST(Notifications, RouteToTheirSections) {
    AppFixture app;
    auto& push = *app.harness().platform().push;
    // During the splash an agenda notification takes the agenda variant of it.
    app.run(50);
    push.receive({"", {{"agenda", true}}}, true, false);
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "scene-agenda"; }));

    app.run(1500);
    EXPECT_EQ(app.currentScene(), "scene-agenda")
        << "the first splash's runner must not take the user home";
    push.receive({"", {{"videos", true}}}, true, true);
    app.run(400);
    EXPECT_EQ(app.currentScene(), "scene-videos");

    push.receive({"", {{"actionSelected", "b7"}}}, true, true);
    app.run(100);
    const auto& alerts = app.harness().platform().native->record().alerts;
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().title, "Button Pressed!");
    EXPECT_EQ(alerts.back().message, "ButtonID:b7");
}

TEST(Notifications, OpenedDuringTheSplashLeadToTheirSectionOnceTheBootHasLeftIt) {
    struct Case {
        const char* key;
        const char* scene;
    } cases[] = {{"news", "scene-news"}, {"discography", "scene-discography"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        AppFixture app;
        GotoLog gotos(app.harness());
        app.run(50);
        app.harness().platform().push->receive({"", {{c.key, true}}}, true, false);
        ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == c.scene; }));
        const auto* home = gotos.find("scene-first");
        ASSERT_NE(home, nullptr) << "the boot ends first";
        EXPECT_LT(home->at, gotos.find(c.scene)->at);
        app.run(1000);
        EXPECT_EQ(app.currentScene(), c.scene);
        EXPECT_FALSE(app.harness().scenes().isTransitioning());
    }
}

// Offline, the connection-lost screen stands in for the splash and no screen of the app
// can show yet: a notification waits, however long the user takes to retry, and opens its
// section once the boot after the retry has been through.
TEST(Notifications, OpenedWithoutConnectionWaitForTheBootAfterTheRetry) {
    struct Case {
        const char* key;
        const char* scene;
        bool onTheLostScreen;  // arrives there; else during the splash, before the loss
    } cases[] = {
        {"news", "scene-news", false},
        {"photos", "scene-photos", true},
        {"agenda", "scene-agenda", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        AppFixture app;
        const ContentClientSettings reachable = cutOff(app);
        auto& push = *app.harness().platform().push;
        if (!c.onTheLostScreen) {
            app.run(50);
            push.receive({"", {{c.key, true}}}, true, false);
        }
        ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "scene-no-internet"; }));
        if (c.onTheLostScreen) push.receive({"", {{c.key, true}}}, true, true);
        app.run(6000);  // longer than the 15 tries of 300 ms
        EXPECT_EQ(app.currentScene(), "scene-no-internet");

        GotoLog gotos(app.harness());
        app.ctx().SERVER->setSettings(reachable);
        ASSERT_TRUE(app.harness().tapText("TENTAR NOVAMENTE"));
        ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == c.scene; }, 8000));
        const auto* home = gotos.find("scene-first");
        ASSERT_NE(home, nullptr) << "the boot ends first";
        EXPECT_LT(home->at, gotos.find(c.scene)->at);
        app.run(1000);
        EXPECT_EQ(app.currentScene(), c.scene);
        EXPECT_NE(app.ctx().MENU, nullptr);
    }
}

}  // namespace
}  // namespace vq::test

#include <gtest/gtest.h>

#include "content/profile.h"
#include "context/app-images.h"
#include "navigation/back-navigation.h"
#include "screens/scene-no-internet.h"
#include "tests/content/service-fixture.h"

namespace vq::test {
namespace {

class ConnectionLost : public ServiceTest {
protected:
    ConnectionLost() : catalogue(makeImageCatalogue(320, 568)) {
        ctx->IMAGES = catalogue;
        ctx->ktBack = std::make_shared<KtBack>(*scenes, *touch, false);
        registerBlankScene("scene-loading");
        registerBlankScene("scene-news");
        registerSceneNoInternet(*ctx);
    }

    void goTo(const std::string& name) {
        scenes->gotoScene(name, plat::GotoOptions{"", 0, {}, false, false});
        advance();
    }
    bool shows(const std::string& text) const { return findText(text) != nullptr; }
    // The reverse of the overlay form: here the screen is the current scene and no overlay is
    // open, whereas over "scene-news" the current name stays and the overlay's name is set.
    void expectInPlaceOfTheSplash() const {
        EXPECT_EQ(scenes->currentName(), kSceneNoInternet);
        EXPECT_TRUE(scenes->overlayName().empty());
        auto* screen = dynamic_cast<SceneNoInternet*>(scenes->getScene(kSceneNoInternet));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->comingFrom().sceneName, "scene-loading");
        EXPECT_FALSE(screen->isOverlay());
    }

    // Steps 10 ms at a time while a transition runs; returns how long it ran and the
    // overlay's y at each step.
    double timeTransition(std::vector<double>& ys) {
        double elapsed = 0;
        // The limit of 5000 ms makes a transition that does not end fail the duration check
        // instead of hanging the test.
        while (scenes->isTransitioning() && elapsed < 5000) {
            advance(10);
            elapsed += 10;
            // The scene can already be gone at the last step of a slide away, so a step may add no
            // position and ys can be shorter than the number of steps.
            if (auto* screen = scenes->getScene(kSceneNoInternet)) ys.push_back(screen->view->y());
        }
        return elapsed;
    }
    // The options are dereferenced without a check, so a scene change has to have been recorded in
    // ktBack before this is called.
    const plat::GotoOptions& lastGoTo() const { return *ctx->ktBack->lastGoToSceneArgs.options; }

    ImageCatalogue catalogue;
};

TEST_F(ConnectionLost, SlidesUpIn400MsAndAwayDownIn800Ms) {
    // Over a screen: up in 400 ms; found, down in 800 ms.
    goTo("scene-news");
    http.offline = true;
    ctx->SERVER->getNews(10, 1, {});
    // Steps of 1 ms stop close to the start of the slide, so little of it is lost from the
    // measured 400 ms. At most 10 ms are given to the failure to arrive.
    for (int i = 0; i < 10 && !scenes->isTransitioning(); ++i) advance(1);
    ASSERT_EQ(scenes->overlayName(), kSceneNoInternet);
    std::vector<double> ys;
    EXPECT_NEAR(timeTransition(ys), 400, 20);
    ASSERT_GT(ys.size(), 10u);
    // y grows downwards, so a rising overlay has falling values. With 10 ms steps, ys[2] is the
    // position after 30 ms and ys[8] the one after 90 ms, which is why more than 10 entries are
    // required first.
    EXPECT_GT(ys[2], ys[8]) << "it rises";
    EXPECT_DOUBLE_EQ(ys.back(), 0);

    http.offline = false;
    ASSERT_TRUE(tapText("TENTAR NOVAMENTE"));
    for (int i = 0; i < 400 && !scenes->isTransitioning(); ++i) advance(1);
    // Drops the positions of the slide up; otherwise ys[2] and ys[8] would still be the rising
    // ones.
    ys.clear();
    EXPECT_NEAR(timeTransition(ys), 800, 20);
    ASSERT_GT(ys.size(), 10u);
    EXPECT_LT(ys[2], ys[8]) << "it falls";
    EXPECT_TRUE(scenes->overlayName().empty());

    // In place of the splash: a slide up; found, back to the splash sliding down.
    goTo("scene-loading");
    http.offline = true;
    ctx->SERVER->getFeaturedAlbum({});
    advance(20);
    EXPECT_EQ(ctx->ktBack->lastGoToSceneArgs.sceneName, kSceneNoInternet);
    EXPECT_EQ(lastGoTo().effect, "slideUp");
    EXPECT_EQ(lastGoTo().time, 400);
    // Runs past the 400 ms slide, so the retry button is at rest when it is tapped.
    advance(500);
    http.offline = false;
    ASSERT_TRUE(tapText("TENTAR NOVAMENTE"));
    advance(250);
    EXPECT_EQ(ctx->ktBack->lastGoToSceneArgs.sceneName, "scene-loading");
    EXPECT_EQ(lastGoTo().effect, "slideDown");
    EXPECT_EQ(lastGoTo().time, 400);
}

TEST_F(ConnectionLost, OverAScreenRetryResendsTheFailedRequestOnceConnected) {
    goTo("scene-news");
    http.offline = true;
    std::vector<Result<NewsList>> answers;
    ctx->SERVER->getNews(10, 2, [&](const auto& r) { answers.push_back(r); });
    advance(500);
    // The caller is not told of the failure. Its callback is kept with the request and runs when
    // the resent one is answered.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(scenes->overlayName(), kSceneNoInternet);
    EXPECT_EQ(scenes->currentName(), "scene-news");
    EXPECT_FALSE(ctx->CANCEL_LOADING);
    EXPECT_TRUE(shows("FALHA NA CONEXÃO"));
    EXPECT_TRUE(shows("SEU APLICATIVO NÃO ESTÁ CONECTADO"));

    // Still offline: the loading image stands in for at least 200 ms, then the first state.
    ASSERT_TRUE(tapText("TENTAR NOVAMENTE"));
    EXPECT_FALSE(shows("FALHA NA CONEXÃO"));
    EXPECT_FALSE(shows("TENTAR NOVAMENTE"));
    // Two steps of 100 ms: the button is still missing after the first and back after the second,
    // which places the end of the wait between 100 and 200 ms.
    advance(100);
    EXPECT_FALSE(shows("TENTAR NOVAMENTE"));
    advance(100);
    EXPECT_TRUE(shows("FALHA NA CONEXÃO"));
    EXPECT_TRUE(shows("TENTAR NOVAMENTE"));
    EXPECT_TRUE(answers.empty());

    http.offline = false;
    ASSERT_TRUE(tapText("TENTAR NOVAMENTE"));
    // At 180 ms the connection has been found but the answer is not checked yet; 20 ms later the
    // resent request must have been answered, exactly once.
    advance(180);
    EXPECT_TRUE(shows("CONEXÃO ENCONTRADA"));
    EXPECT_FALSE(shows("TENTAR NOVAMENTE"));
    advance(20);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].result);
    auto sent = serviceRequests("getNews");  // the failed one and the resent one
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], sent[1]);
    EXPECT_EQ(sent[1]["page"], "2");
    // Covers the 800 ms slide down, after which the scene underneath is still the current one.
    advance(900);
    EXPECT_TRUE(scenes->overlayName().empty());
    EXPECT_EQ(scenes->currentName(), "scene-news");
}

TEST_F(ConnectionLost, ResentRequestThatFailsAgainBringsTheScreenBack) {
    goTo("scene-news");
    http.offline = true;
    bool called = false;
    ctx->SERVER->getNews(10, 1, [&](const auto&) { called = true; });
    advance(500);
    http.offline = false;
    ASSERT_TRUE(tapText("TENTAR NOVAMENTE"));
    // Stops in the short gap after the message appears and before the request is sent again. A
    // longer step would let the resend succeed, and the second failure would not happen.
    advance(175);
    ASSERT_TRUE(shows("CONEXÃO ENCONTRADA"));
    http.offline = true;  // lost again before the resend, 10 ms after the check
    // Long enough for a slide away of 800 ms and a slide up of 400 ms one after the other, so the
    // state checked is the final one.
    advance(1200);
    EXPECT_FALSE(called);
    EXPECT_EQ(scenes->overlayName(), kSceneNoInternet);
    EXPECT_TRUE(shows("FALHA NA CONEXÃO"));
    EXPECT_TRUE(shows("TENTAR NOVAMENTE"));
}

TEST_F(ConnectionLost, InPlaceOfTheSplashRetryReturnsToItWithoutResending) {
    goTo("scene-loading");
    http.offline = true;
    bool called = false;
    ctx->SERVER->getFeaturedAlbum([&](const auto&) { called = true; });
    advance(500);
    // The flag is set in this form but stays false in the overlay form, and the retry clears it
    // before the splash is shown again.
    EXPECT_TRUE(ctx->CANCEL_LOADING);
    expectInPlaceOfTheSplash();

    http.offline = false;
    ASSERT_TRUE(tapText("TENTAR NOVAMENTE"));
    advance(200);
    EXPECT_FALSE(ctx->CANCEL_LOADING);
    advance(500);
    EXPECT_EQ(scenes->currentName(), "scene-loading");
    // The failed request is dropped here, callback included, since going back to the splash is
    // what starts things over.
    EXPECT_FALSE(called);
    EXPECT_EQ(serviceRequests("getFeaturedAlbum").size(), 1u) << "only the failed one";
}

TEST_F(ConnectionLost, BootRequestsFailingTogetherLeaveOneScreenInPlaceOfTheSplash) {
    goTo("scene-loading");
    http.offline = true;
    ctx->SERVER->getProfile({});
    ctx->SERVER->getFeaturedAlbum({});
    advance(500);
    // The second failure must not open the screen from itself: it would then come from the
    // connection-lost scene, and the retry would have no splash to return to.
    expectInPlaceOfTheSplash();

    http.offline = false;
    ASSERT_TRUE(tapText("TENTAR NOVAMENTE"));
    advance(700);
    EXPECT_EQ(scenes->currentName(), "scene-loading");
    EXPECT_FALSE(ctx->CANCEL_LOADING);
}

TEST_F(ConnectionLost, AProfileThatDidNotArriveIsAskedForAgainByTheNextBoot) {
    goTo("scene-loading");
    auto profile = std::make_shared<Profile>();
    http.offline = true;
    loadProfile(profile, *ctx->SERVER);
    advance(500);
    expectInPlaceOfTheSplash();
    EXPECT_FALSE(profile->image);

    // The boot runs again once connected; what it could not get the first time it asks again.
    http.offline = false;
    // Calls the loader again directly, without the retry button. The image still missing from the
    // profile is what makes it ask once more; after it has arrived, the third call sends nothing
    // and the count stays at 2.
    loadProfile(profile, *ctx->SERVER);
    advance();
    ASSERT_TRUE(profile->image);
    EXPECT_FALSE(profile->image->url.empty());
    loadProfile(profile, *ctx->SERVER);  // arrived: not asked for again
    advance();
    EXPECT_EQ(serviceRequests("getProfile").size(), 2u) << "the lost one and the one asked again";
}

TEST_F(ConnectionLost, EachFailureReplacesTheRememberedRequest) {
    goTo("scene-news");
    http.offline = true;
    std::vector<std::string> answered;
    ctx->SERVER->getNews(10, 1, [&](const auto&) { answered.push_back("news"); });
    ctx->SERVER->getVideos(10, 1, [&](const auto&) { answered.push_back("videos"); });
    advance(500);
    http.offline = false;
    // One request is remembered at a time. The video request failed last and took the place of the
    // news request, so the news callback is not run.
    ctx->SERVER->retryLastFailedRequest();
    advance();
    EXPECT_EQ(answered, std::vector<std::string>{"videos"});
}

}  // namespace
}  // namespace vq::test

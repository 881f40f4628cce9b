// The preview player on the real app and the local service's previews: media events come
// from the real media player in real time, timers run on the virtual clock.
#include "screens/scene-preview-player.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "content/content-client.h"
#include "integrations/audio-player.h"
#include "navigation/pop-up-panels.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/native/native.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "tests/screens/app-fixture.h"
#include "toolkit/button.h"
#include "toolkit/lyric-button.h"
#include "toolkit/progress-bar.h"

namespace vq::test {
namespace {

class PreviewPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.bootToHome());
        Context& ctx = app.ctx();
        bool done = false;
        ctx.SERVER->getPreviewAlbums(5, 1, [&](const Result<AlbumList>& r) {
            if (r.result && r.data) page = *r.data;
            done = true;
        });
        ASSERT_TRUE(app.runUntil([&] { return done; }));
        ASSERT_EQ(page.size(), 5u);
    }

    // Opens the player from the previews list on a page, as the list does.
    ScenePreviewPlayer& open(const AlbumList& albums, int index) {
        auto& scenes = app.harness().scenes();
        scenes.gotoScene("scene-preview", {});
        app.run(600);
        plat::GotoOptions o;
        o.effect = "slideLeft";
        o.time = 400;
        o.params.set(ScenePreviewPlayer::kAlbumsList, albums);
        o.params.set(ScenePreviewPlayer::kSelectedAlbumIndex, index);
        scenes.gotoScene("scene-preview-player", o);
        app.run(500);
        return player();
    }
    // Leaves the player and discards it, as the list does when it is shown again.
    void close() {
        app.harness().scenes().gotoScene("scene-first", {});
        app.run(600);
        app.harness().scenes().removeScene("scene-preview-player");
    }
    ScenePreviewPlayer& player() {
        auto* scene = app.harness().scenes().getScene("scene-preview-player");
        EXPECT_NE(scene, nullptr);
        return *static_cast<ScenePreviewPlayer*>(scene);
    }
    void tapOn(const plat::DisplayObject* obj) {
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->canBeSeen());
        const auto b = obj->contentBounds();
        app.harness().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        app.run(60);
    }
    // What the audio player tells the screen, as the media player would have it said.
    void hear(PlayerPhase phase, double currentTime, double totalTime = 30) {
        ASSERT_TRUE(app.ctx().PLAYER->listener);
        PlayerEvent e;
        e.phase = phase;
        e.currentTime = currentTime;
        e.totalTime = totalTime;
        app.ctx().PLAYER->listener(e);
        app.run(20);
    }
    std::vector<std::string> eventsSince(size_t from) const {
        const auto& all = app.events();
        return {all.begin() + static_cast<long>(from), all.end()};
    }
    std::string title(int index) const { return page[index - 1]->title; }
    std::string track(int index) const { return page[index - 1]->musics.front().title; }

    AppFixture app;
    AlbumList page;
};

TEST(PreviewPlayerClock, CutsSeconds) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {{0, "0:00"},  {9.99, "0:09"}, {29.6, "0:29"},
                 {30, "0:30"}, {61.5, "1:01"}, {600, "10:00"}};
    for (const auto& c : cases) EXPECT_EQ(ScenePreviewPlayer::clockText(c.seconds), c.text);
}

TEST_F(PreviewPlayerTest, OpensOnTheTappedAlbumAndPlaysNothing) {
    const size_t before = app.events().size();
    auto& p = open(page, 2);
    EXPECT_EQ(p.selectedAlbumIndex(), 2);
    EXPECT_NE(app.harness().findByText(track(2)), nullptr);
    EXPECT_FALSE(app.ctx().PLAYER->hasMediaPlayer());
    EXPECT_EQ(eventsSince(before).back(),
              "view;Previews;Player;" + title(2) + ";" + track(2) + ";");
    EXPECT_EQ(p.controls().total->text(), "0:30");
    EXPECT_TRUE(p.controls().play->isVisible());
    EXPECT_FALSE(p.controls().pause->isVisible());
}

// The controls stand in one column under the titles: the toggles at the bar's two ends, the
// times under its ends, the transport centred on it.
TEST_F(PreviewPlayerTest, TheControlsStandInOneColumnUnderTheTitles) {
    const auto c = open(page, 1).controls();
    const auto bar = c.progress->contentBounds();
    const auto repeat = c.repeat->contentBounds(), shuffle = c.shuffle->contentBounds();
    const auto previous = c.previous->contentBounds(), next = c.next->contentBounds();
    const auto play = c.play->contentBounds();
    const auto elapsed = c.elapsed->contentBounds(), total = c.total->contentBounds();
    const double barMiddle = (bar.xMin + bar.xMax) / 2;
    EXPECT_NEAR(repeat.xMin - bar.xMin, bar.xMax - shuffle.xMax, 0.5);
    EXPECT_NEAR(repeat.yMin, shuffle.yMin, 0.5);
    EXPECT_NEAR(elapsed.xMin, bar.xMin, 0.5);
    EXPECT_NEAR(total.xMax, bar.xMax, 0.5);
    EXPECT_NEAR((play.xMin + play.xMax) / 2, barMiddle, 0.5);
    EXPECT_NEAR(barMiddle - previous.xMax, next.xMin - barMiddle, 0.5);
    EXPECT_EQ(c.pause->contentBounds(), play);

    const auto* title = app.harness().findByText(track(1));
    ASSERT_NE(title, nullptr);
    EXPECT_LT(title->contentBounds().yMax, repeat.yMin);
    EXPECT_LT(repeat.yMax, bar.yMin);
    EXPECT_LT(bar.yMax, elapsed.yMin);
    EXPECT_LT(elapsed.yMax, play.yMin);
}

TEST_F(PreviewPlayerTest, NextAndPreviousGoRoundThePage) {
    struct Case {
        int from;
        std::vector<const char*> moves;
        std::vector<int> shown;
    } cases[] = {
        {2, {"next"}, {3}},
        {1, {"previous", "previous"}, {5, 4}},
        {5, {"next", "next"}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        auto& p = open(page, c.from);
        for (size_t i = 0; i < c.moves.size(); ++i) {
            const size_t before = app.events().size();
            const bool next = std::string(c.moves[i]) == "next";
            tapOn(next ? p.controls().next : p.controls().previous);
            EXPECT_EQ(p.selectedAlbumIndex(), c.shown[i]);
            EXPECT_NE(app.harness().findByText(track(c.shown[i])), nullptr);
            // The play event names the opening album with the new album's track.
            ASSERT_FALSE(eventsSince(before).empty());
            EXPECT_EQ(eventsSince(before).back(),
                      "view;Previews;Play;" + title(c.from) + ";" + track(c.shown[i]));
        }
        close();
    }
}

TEST_F(PreviewPlayerTest, APreviewPlaysWithProgressAndTimes) {
    auto& p = open(page, 1);
    tapOn(p.controls().play);
    EXPECT_FALSE(p.controls().play->isVisible());
    ASSERT_TRUE(app.runUntil([&] { return p.controls().pause->isVisible(); }, 10000));
    // The samples' previews last 30 s; a tick later the bar and the time have moved. The
    // player plays on the wall clock, which on a loaded machine outruns the ticks: the
    // first second shown may be the second or the third.
    EXPECT_EQ(p.controls().total->text(), "0:30");
    ASSERT_TRUE(app.runUntil([&] { return p.controls().elapsed->text() != "0:00"; }, 10000));
    // The bar glides from the tick on: a frame later it has moved.
    ASSERT_TRUE(app.nextFrame());
    EXPECT_GT(p.controls().progress->getProgress(), 0);
    EXPECT_LT(p.controls().progress->getProgress(), 0.25);

    tapOn(p.controls().pause);
    EXPECT_TRUE(p.controls().play->isVisible());
    const std::string at = p.controls().elapsed->text();
    app.run(2000);
    EXPECT_EQ(p.controls().elapsed->text(), at);
}

// A preview that fails to load or play gives the play button back, and a tap on it tries
// again; a cancel that is no failure (a stop) changes nothing.
TEST_F(PreviewPlayerTest, AFailedPreviewGivesThePlayButtonBack) {
    auto& p = open(page, 1);
    tapOn(p.controls().play);
    ASSERT_FALSE(p.controls().play->isVisible());
    PlayerEvent stopped;
    stopped.phase = PlayerPhase::Canceled;
    app.ctx().PLAYER->listener(stopped);
    app.run(20);
    EXPECT_FALSE(p.controls().play->isVisible());
    PlayerEvent failed = stopped;
    failed.isError = true;
    app.ctx().PLAYER->listener(failed);
    app.run(20);
    EXPECT_TRUE(p.controls().play->isVisible());
    EXPECT_FALSE(p.controls().pause->isVisible());
    EXPECT_FALSE(p.isLoadingPreview());
    tapOn(p.controls().play);
    EXPECT_FALSE(p.controls().play->isVisible());
    // It tries again: still loading or, the real player being quick on the wall clock while
    // a loaded machine stretches the steps, already playing.
    EXPECT_TRUE(p.isLoadingPreview() || p.controls().pause->isVisible());
}

TEST_F(PreviewPlayerTest, NextReachesStartedOnTheRealPlayer) {
    auto& p = open(page, 1);
    tapOn(p.controls().next);
    ASSERT_TRUE(app.runUntil([&] { return p.controls().pause->isVisible(); }, 10000));
    EXPECT_EQ(app.ctx().PLAYER->loadedSourceURL, page[1]->musics.front().previewURL);
}

TEST_F(PreviewPlayerTest, TheTotalIsCutToWholeSecondsOnceLoaded) {
    auto& p = open(page, 1);
    EXPECT_EQ(p.controls().total->text(), "0:30");
    hear(PlayerPhase::Loaded, 0, 29.6);
    EXPECT_EQ(p.controls().total->text(), "0:29");
    // The bar's length is now the loaded one: half of 29.6 s fills half the bar.
    hear(PlayerPhase::Progress, 14.3, 29.6);
    EXPECT_EQ(p.controls().elapsed->text(), "0:14");
    app.run(AudioPlayer::kProgressMs);
    EXPECT_NEAR(p.controls().progress->getProgress(), 0.5, 0.005);
    const double barWidth = app.ctx().SCREEN_W - 20;
    EXPECT_NEAR(p.controls().progress->fill->width(), barWidth / 2, 0.5);
}

TEST_F(PreviewPlayerTest, TheEndOfATrackFollowsTheToggles) {
    struct Case {
        const char* name;
        bool repeat, shuffle;
    } cases[] = {{"repeat", true, false}, {"shuffle", false, true}, {"neither", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& p = open(page, 3);
        if (c.repeat) tapOn(p.controls().repeat);
        if (c.shuffle) tapOn(p.controls().shuffle);
        tapOn(p.controls().play);
        // The real preview starts first, so that its own "started" cannot land after the
        // end heard below (it did on a loaded machine).
        ASSERT_TRUE(app.runUntil([&] { return p.controls().pause->isVisible(); }, 10000));
        hear(PlayerPhase::Progress, 29.5);
        const size_t before = app.events().size();
        hear(PlayerPhase::Ended, 30);
        const auto logged = eventsSince(before);
        ASSERT_FALSE(logged.empty());
        EXPECT_EQ(logged.front(), "view;Previews;Stop;" + title(3) + ";" + track(3));
        if (c.repeat) {
            EXPECT_EQ(p.selectedAlbumIndex(), 3);
            ASSERT_EQ(logged.size(), 2u);
            EXPECT_EQ(logged.back(), "view;Previews;Play;" + title(3) + ";" + track(3));
            EXPECT_TRUE(p.repeatOn());
        } else if (c.shuffle) {
            EXPECT_NE(p.selectedAlbumIndex(), 3);
            ASSERT_EQ(logged.size(), 2u);
            EXPECT_EQ(logged.back(),
                      "view;Previews;Play;" + title(3) + ";" + track(p.selectedAlbumIndex()));
            EXPECT_TRUE(p.shuffleOn());
        } else {
            EXPECT_EQ(logged.size(), 1u);
            EXPECT_EQ(p.selectedAlbumIndex(), 3);
            EXPECT_TRUE(p.controls().play->isVisible());
            EXPECT_FALSE(p.controls().pause->isVisible());
        }
        close();
    }
}

TEST_F(PreviewPlayerTest, ShuffleNeverDrawsTheSameAlbum) {
    auto& p = open(page, 1);
    tapOn(p.controls().shuffle);
    std::set<int> seen;
    for (int i = 0; i < 30; ++i) {
        const int was = p.selectedAlbumIndex();
        hear(PlayerPhase::Ended, 30);
        EXPECT_NE(p.selectedAlbumIndex(), was);
        EXPECT_TRUE(p.shuffleOn());
        seen.insert(p.selectedAlbumIndex());
    }
    EXPECT_GT(seen.size(), 2u);  // it is a draw, not a walk between two
}

TEST_F(PreviewPlayerTest, RandomOnAPageOfOnePlaysItAgain) {
    auto& p = open(AlbumList{page[0]}, 1);
    tapOn(p.controls().shuffle);
    const size_t before = app.events().size();
    hear(PlayerPhase::Ended, 30);
    EXPECT_EQ(p.selectedAlbumIndex(), 1);
    EXPECT_EQ(eventsSince(before).back(), "view;Previews;Play;" + title(1) + ";" + track(1));
}

TEST_F(PreviewPlayerTest, TheTogglesExcludeEachOtherAndRepeatEndsWithTheAlbum) {
    auto& p = open(page, 1);
    tapOn(p.controls().repeat);
    EXPECT_TRUE(p.repeatOn());
    tapOn(p.controls().shuffle);
    EXPECT_TRUE(p.shuffleOn());
    EXPECT_FALSE(p.repeatOn());
    EXPECT_NE(p.controls().shuffle->image->fillColor(), p.controls().repeat->image->fillColor());
    tapOn(p.controls().repeat);
    EXPECT_TRUE(p.repeatOn());
    EXPECT_FALSE(p.shuffleOn());
    tapOn(p.controls().repeat);
    EXPECT_FALSE(p.repeatOn());
    EXPECT_FALSE(p.shuffleOn());

    tapOn(p.controls().repeat);
    tapOn(p.controls().next);
    EXPECT_FALSE(p.repeatOn());
    tapOn(p.controls().shuffle);
    tapOn(p.controls().next);
    EXPECT_TRUE(p.shuffleOn());
}

TEST_F(PreviewPlayerTest, SuspendingReturnsToTheListWithPlaybackStopped) {
    auto& p = open(page, 1);
    tapOn(p.controls().play);
    ASSERT_TRUE(app.runUntil([&] { return p.controls().pause->isVisible(); }, 10000));
    app.ctx().platform.native->dispatchSystemEvent({"applicationSuspend"});
    app.run(600);
    EXPECT_EQ(app.currentScene(), "scene-preview");
    EXPECT_FALSE(app.ctx().PLAYER->hasMediaPlayer());
    EXPECT_FALSE(app.ctx().PLAYER->listener);
}

TEST_F(PreviewPlayerTest, ShownAgainWithoutParametersKeepsItsAlbum) {
    auto& p = open(page, 2);
    tapOn(p.controls().next);
    app.harness().scenes().gotoScene("scene-news", {});
    app.run(600);
    app.harness().scenes().gotoScene("scene-preview-player", {});
    app.run(600);
    EXPECT_EQ(app.currentScene(), "scene-preview-player");
    EXPECT_EQ(player().selectedAlbumIndex(), 3);
    EXPECT_NE(app.harness().findByText(track(3)), nullptr);
}

TEST_F(PreviewPlayerTest, WithoutAnyPageItGoesBackToTheList) {
    app.harness().scenes().gotoScene("scene-preview-player", {});
    app.run(1200);
    EXPECT_EQ(app.currentScene(), "scene-preview");
}

TEST_F(PreviewPlayerTest, TheLyricAndTheBuyLinkNameTheOpeningAlbum) {
    auto& p = open(page, 1);
    tapOn(p.controls().next);
    if (!page[1]->musics.front().buyMusicURL.empty()) {
        const size_t before = app.events().size();
        tapOn(p.controls().buy);
        EXPECT_EQ(app.harness().platform().native->record().openedURLs.back(),
                  page[1]->musics.front().buyMusicURL);
        EXPECT_EQ(eventsSince(before).back(), "outClick;Previews;Player;Comprar Álbum Digital;" +
                                                  app.ctx().storeName + ";" + title(1) + ";");
    }
    const size_t before = app.events().size();
    tapOn(p.controls().lyric);
    ASSERT_TRUE(app.runUntil([&] { return eventsSince(before).size() > 0; }, 5000));
    EXPECT_EQ(eventsSince(before).back().rfind("view;Previews;Letra;" + title(1) + ";", 0), 0u);
    EXPECT_TRUE(p.controls().lyric->isVisible());
}

// Between two ticks of the audio player the bar moves on every frame, and it stands where
// the next tick finds it; a pause holds it, the end fills it.
TEST_F(PreviewPlayerTest, TheBarGlidesBetweenTicksAndHoldsOnAPause) {
    auto& p = open(page, 1);
    ProgressBar& bar = *p.controls().progress;
    hear(PlayerPhase::Loaded, 0, 30);
    hear(PlayerPhase::Progress, 10, 30);
    double last = bar.getProgress();
    EXPECT_GE(last, 0);
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_TRUE(app.nextFrame());
        EXPECT_GT(bar.getProgress(), last) << "frame " << frame;
        last = bar.getProgress();
    }
    app.run(AudioPlayer::kProgressMs);
    EXPECT_NEAR(bar.getProgress(), 10.5 / 30, 1e-6);
    hear(PlayerPhase::Progress, 10.5, 30);
    app.run(200);
    EXPECT_GT(bar.getProgress(), 10.5 / 30);
    EXPECT_LT(bar.getProgress(), 11.0 / 30);
    tapOn(p.controls().pause);
    const double held = bar.getProgress();
    app.run(1000);
    EXPECT_DOUBLE_EQ(bar.getProgress(), held);
    hear(PlayerPhase::Ended, 30, 30);
    EXPECT_DOUBLE_EQ(bar.getProgress(), 1);
}

// Left by the side menu and come back to by the back key, the player is ready again:
// leaving released the audio player and its listener.
TEST_F(PreviewPlayerTest, AfterAReturnByTheBackKeyThePlayerWorksAgain) {
    auto& p = open(page, 1);
    tapOn(p.controls().play);
    ASSERT_TRUE(app.runUntil([&] { return p.controls().elapsed->text() == "0:01"; }, 10000));
    app.harness().scenes().gotoScene("scene-news", {});
    app.run(600);
    app.harness().key("back");
    app.run(600);
    ASSERT_EQ(app.currentScene(), "scene-preview-player");
    auto& again = player();
    EXPECT_EQ(again.selectedAlbumIndex(), 1);
    EXPECT_TRUE(again.controls().play->isVisible());
    EXPECT_FALSE(again.controls().pause->isVisible());
    EXPECT_EQ(again.controls().elapsed->text(), "0:00");
    EXPECT_DOUBLE_EQ(again.controls().progress->getProgress(), 0);
    ASSERT_TRUE(app.ctx().PLAYER->listener);

    tapOn(again.controls().play);
    ASSERT_TRUE(app.runUntil([&] { return again.controls().pause->isVisible(); }, 10000));
    ASSERT_TRUE(app.runUntil([&] { return again.controls().elapsed->text() == "0:01"; }, 10000));
    tapOn(again.controls().repeat);
    EXPECT_TRUE(again.repeatOn());
    tapOn(again.controls().shuffle);
    EXPECT_TRUE(again.shuffleOn());
    EXPECT_FALSE(again.repeatOn());
}

// From the player, the side menu's "Previews" row and then the back key: the list was
// reached from the player, which the list discards, so the way back skips it.
TEST_F(PreviewPlayerTest, TheBackKeyLeavesTheListReachedFromThePlayerByTheMenu) {
    open(page, 2);
    const auto views = [&] {
        int n = 0;
        for (const auto& e : app.events()) n += e == "view;Previews;Previews;";
        return n;
    };
    app.harness().scenes().gotoScene("scene-preview", {});
    app.run(600);
    ASSERT_EQ(app.currentScene(), "scene-preview");
    const int before = views();
    app.harness().key("back");
    app.run(800);
    EXPECT_EQ(app.currentScene(), "scene-first");
    EXPECT_EQ(views(), before) << "no further visit of the list on the way";
}

// A lyric the service gives without a title opens under the track's own title.
TEST(PreviewPlayerLyric, ALyricWithoutTitleOpensUnderTheTracksTitle) {
    const SampleContent untitled(lyricsWithoutTitles());
    AppFixture app(AppOptions{.dataDir = untitled.dir().string()});
    ASSERT_TRUE(app.bootToHome());
    AlbumList page;
    app.ctx().SERVER->getPreviewAlbums(5, 1, [&](const Result<AlbumList>& r) {
        if (r.result && r.data) page = *r.data;
    });
    ASSERT_TRUE(app.runUntil([&] { return !page.empty(); }));
    auto& scenes = app.harness().scenes();
    plat::GotoOptions o;
    o.params.set(ScenePreviewPlayer::kAlbumsList, page);
    o.params.set(ScenePreviewPlayer::kSelectedAlbumIndex, 1);
    scenes.gotoScene("scene-preview-player", o);
    app.run(600);
    auto& player = *static_cast<ScenePreviewPlayer*>(scenes.getScene("scene-preview-player"));
    const plat::Bounds b = player.controls().lyric->contentBounds();
    app.harness().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    ASSERT_TRUE(app.runUntil([&] { return app.ctx().POPUPS->isShown(); }, 5000));
    const std::string words = wordsOf(*app.ctx().POPUPS->panel());
    EXPECT_TRUE(words.starts_with(page[0]->musics.front().title + " ")) << words;
}

}  // namespace
}  // namespace vq::test

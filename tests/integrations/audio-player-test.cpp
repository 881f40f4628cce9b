// The shared preview player on the real media player, streaming the previews of the
// content service on 127.0.0.1. Media events arrive in real time; timers run on the
// harness's virtual clock, so the 10 ms and 500 ms steps are exact.
#include "integrations/audio-player.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/native/media-player.h"
#include "platform/native/native.h"
#include "platform/runtime/runtime.h"
#include "server/content-server.h"
#include "tests/harness/harness.h"

namespace vq::test {
namespace {

struct Heard {
    PlayerEvent event;
    double at = 0;  // virtual ms
};

class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        vexa::ServerOptions options;
        options.port = 0;
        server = std::make_unique<vexa::ContentServer>(options);
        ASSERT_TRUE(server->start()) << server->error();
        const auto& s = server->settings();
        httplib::Client client("127.0.0.1", server->port());
        auto res = client.Get("/json/?type=getPreviewAlbums&num=2&page=1&user=" + s.serverKey +
                              "&password=" + s.serverPass + "&store=google&os=android");
        ASSERT_TRUE(res);
        const auto albums = nlohmann::json::parse(res->body)["getPreviewAlbums"];
        preview = albums[0]["musics"][0]["previewURL"];
        otherPreview = albums[1]["musics"][0]["previewURL"];
        player = makePlayer([this] { return h.platform().native->newMediaPlayer(); });
    }

    std::unique_ptr<AudioPlayer> makePlayer(AudioPlayer::NewMediaPlayer make) {
        auto p = std::make_unique<AudioPlayer>(
            h.runtime(), std::move(make),
            [this](std::string_view line) { debugLog.emplace_back(line); });
        listen(*p);
        return p;
    }
    void listen(AudioPlayer& p) {
        p.listener = [this](const PlayerEvent& e) { heard.push_back({e, h.runtime().now()}); };
    }

    size_t count(PlayerPhase phase) const {
        return size_t(std::count_if(heard.begin(), heard.end(),
                                    [&](const Heard& x) { return x.event.phase == phase; }));
    }
    const Heard* last(PlayerPhase phase) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
            if (it->event.phase == phase) return &*it;
        }
        return nullptr;
    }
    // Media events come in real time.
    bool awaitPhase(PlayerPhase phase, double realMs = 10000) {
        const size_t before = count(phase);
        return h.pumpUntil([&] { return count(phase) > before; }, realMs);
    }
    // Plays the preview and lets it start: "loaded", then "started" 10 ms later.
    void playUntilStarted(const std::string& url) {
        ASSERT_TRUE(player->play(url));
        ASSERT_TRUE(awaitPhase(PlayerPhase::Loaded));
        h.advance(AudioPlayer::kContinuationMs);
        ASSERT_NE(last(PlayerPhase::Started), nullptr);
    }

    // Real and virtual time on together, 10 ms steps; once playback has started it jumps
    // to seekTo (when above 0), so that a break in mid-stream comes soon.
    bool runSeekingOnStart(double seekTo, const std::function<bool()>& done,
                           double realMs = 10000) {
        bool sought = seekTo <= 0;
        return h.pumpUntil(
            [&] {
                h.advance(10);
                if (!sought && count(PlayerPhase::Started) > 0) {
                    player->seek(seekTo);
                    sought = true;
                }
                return done();
            },
            realMs);
    }

    plat::test::Harness h;
    std::unique_ptr<vexa::ContentServer> server;
    std::string preview, otherPreview;
    std::vector<Heard> heard;
    std::vector<std::string> debugLog;
    std::unique_ptr<AudioPlayer> player;
};

TEST_F(AudioPlayerTest, ANewAddressReportsLoadedThenStartedThenProgressEveryHalfSecond) {
    ASSERT_TRUE(player->play(preview));
    EXPECT_TRUE(heard.empty()) << "events never arrive inside the call";
    ASSERT_TRUE(awaitPhase(PlayerPhase::Loaded));
    const Heard loaded = heard.back();
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(player->loadedSourceURL, preview);
    EXPECT_NEAR(loaded.event.totalTime, 30, 0.5);

    h.advance(AudioPlayer::kContinuationMs - 1);
    EXPECT_EQ(count(PlayerPhase::Started), 0u);
    h.advance(1);
    ASSERT_NE(last(PlayerPhase::Started), nullptr);
    // A copy: the events heard from here on move the list.
    const Heard started = *last(PlayerPhase::Started);
    EXPECT_DOUBLE_EQ(started.at, loaded.at + 10);
    EXPECT_NEAR(started.event.currentTime, 0, 0.1);

    h.advance(1500);
    std::vector<double> ticks;
    for (const Heard& x : heard) {
        if (x.event.phase == PlayerPhase::Progress) ticks.push_back(x.at - started.at);
    }
    EXPECT_EQ(ticks, (std::vector<double>{500, 1000, 1500}));
    EXPECT_FALSE(last(PlayerPhase::Progress)->event.isMuted);
}

TEST_F(AudioPlayerTest, PauseAndResumeCoverOnlyTheRemainingLength) {
    playUntilStarted(preview);
    player->seek(26.2);
    h.pumpUntil([] { return false; }, 300);  // plays on a little past the new position
    player->pause();
    ASSERT_NE(last(PlayerPhase::Paused), nullptr);
    // A copy: the list is cleared below, and a pointer into it would then read the
    // resumed event and compare it with itself.
    const PlayerEvent paused = last(PlayerPhase::Paused)->event;
    EXPECT_NEAR(paused.currentTime, 26.4, 0.4);

    heard.clear();
    ASSERT_TRUE(player->play(preview));
    ASSERT_EQ(heard.size(), 1u) << "the loaded source starts at once";
    const PlayerEvent resumed = heard[0].event;
    EXPECT_EQ(resumed.phase, PlayerPhase::Started);
    // The real player may run a few frames past the pause on a loaded machine.
    EXPECT_NEAR(resumed.currentTime, paused.currentTime, 0.25);
    // Virtual time outruns the real playback, so every report comes before the end.
    h.advance(10000);
    const double remainingMs = (resumed.totalTime - resumed.currentTime) * 1000;
    EXPECT_EQ(count(PlayerPhase::Progress), size_t(std::ceil(remainingMs / 500)));
}

TEST_F(AudioPlayerTest, PlayAfterTheEndStartsAgainFromZero) {
    playUntilStarted(preview);
    player->seek(29.5);
    ASSERT_TRUE(awaitPhase(PlayerPhase::Ended));
    const PlayerEvent ended = last(PlayerPhase::Ended)->event;
    EXPECT_DOUBLE_EQ(ended.currentTime, ended.totalTime);
    // The end stopped the reports.
    const size_t reports = count(PlayerPhase::Progress);
    h.advance(2000);
    EXPECT_EQ(count(PlayerPhase::Progress), reports);

    heard.clear();
    ASSERT_TRUE(player->play(preview));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].event.phase, PlayerPhase::Started);
    EXPECT_DOUBLE_EQ(heard[0].event.currentTime, 0);
    h.pumpUntil([] { return false; }, 200);
    h.advance(500);
    ASSERT_NE(last(PlayerPhase::Progress), nullptr);
    EXPECT_LT(last(PlayerPhase::Progress)->event.currentTime, 2) << "it really went back";
    h.advance(40000);
    EXPECT_EQ(count(PlayerPhase::Progress), size_t(std::ceil(ended.totalTime * 2)));
}

TEST_F(AudioPlayerTest, StopRewindsAndAReleaseMakesTheNextPlayLoadAgain) {
    playUntilStarted(preview + "\r\n");
    EXPECT_EQ(player->loadedSourceURL, preview) << "the line break is not part of the address";
    heard.clear();
    ASSERT_TRUE(player->play(preview));
    ASSERT_EQ(heard.size(), 1u) << "the same source, so no new load";
    EXPECT_EQ(heard[0].event.phase, PlayerPhase::Started);

    // Well into the preview first, so that a stop that does not rewind cannot pass.
    player->seek(10);
    ASSERT_TRUE(h.pumpUntil([&] {
        h.advance(10);
        const Heard* p = last(PlayerPhase::Progress);
        return p && p->event.currentTime > 9;
    }));
    player->stop();
    const Heard* stopped = last(PlayerPhase::Stopped);
    ASSERT_NE(stopped, nullptr);
    EXPECT_DOUBLE_EQ(stopped->event.currentTime, 0);
    // And playing on starts from the beginning.
    ASSERT_TRUE(player->play(preview));
    ASSERT_NE(last(PlayerPhase::Started), nullptr);
    EXPECT_LT(last(PlayerPhase::Started)->event.currentTime, 1);
    player->pause();
    const size_t reports = count(PlayerPhase::Progress);
    h.advance(2000);
    EXPECT_EQ(count(PlayerPhase::Progress), reports) << "a stop ends the reports";

    player->stop(true);
    EXPECT_FALSE(player->hasMediaPlayer());
    EXPECT_FALSE(player->listener);
    EXPECT_EQ(player->loadedSourceURL, preview) << "kept";
    heard.clear();
    listen(*player);
    ASSERT_TRUE(player->play(preview));
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(awaitPhase(PlayerPhase::Loaded)) << "loaded again before playing";
    h.advance(10);
    EXPECT_EQ(heard.back().event.phase, PlayerPhase::Started);
}

TEST_F(AudioPlayerTest, EmptyAddressesAndCallsBeforeAnyLoadChangeNothing) {
    player->pause();
    player->stop();
    player->stop(true);
    player->seek(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(player->load("", {}));
    EXPECT_FALSE(player->play(""));
    EXPECT_EQ(debugLog, (std::vector<std::string>{std::string(AudioPlayer::kNoSourceToLoad),
                                                  std::string(AudioPlayer::kNoSourceToPlay)}));
    EXPECT_FALSE(player->hasMediaPlayer());
    h.advance(100);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(player->loadedSourceURL.empty());
}

TEST_F(AudioPlayerTest, ALoadThatOvertakesAnotherDropsItsContinuation) {
    ASSERT_TRUE(player->play(preview));
    ASSERT_TRUE(awaitPhase(PlayerPhase::Loaded));
    // Within the 10 ms before the first would start, the second source is asked for.
    ASSERT_TRUE(player->play(otherPreview));
    h.advance(50);
    EXPECT_EQ(count(PlayerPhase::Started), 0u);
    ASSERT_TRUE(awaitPhase(PlayerPhase::Loaded));
    EXPECT_EQ(player->loadedSourceURL, otherPreview);
    h.advance(10);
    EXPECT_EQ(count(PlayerPhase::Started), 1u);
    // The second, asked for while the first loads: the player no longer holds it, so it
    // loads again instead of starting at once.
    heard.clear();
    ASSERT_TRUE(player->play(preview));
    ASSERT_TRUE(player->play(otherPreview));
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(awaitPhase(PlayerPhase::Loaded));
    EXPECT_EQ(player->loadedSourceURL, otherPreview);
    h.advance(10);
    EXPECT_EQ(heard.back().event.phase, PlayerPhase::Started);
}

TEST_F(AudioPlayerTest, PreviewsThatCannotPlayEndAsCanceledAndStopTheReports) {
    for (const char* fault : {"404", "500", "not-media"}) {
        SCOPED_TRACE(fault);
        server->setFault("media:audio", *vexa::parseFault(fault));
        player->stop(true);
        heard.clear();
        listen(*player);
        ASSERT_TRUE(player->play(preview));
        ASSERT_TRUE(runSeekingOnStart(0, [&] { return count(PlayerPhase::Canceled) > 0; }));
        const PlayerEvent canceled = last(PlayerPhase::Canceled)->event;
        EXPECT_TRUE(canceled.isError);
        EXPECT_NE(canceled.errorCode, 0);
        EXPECT_FALSE(canceled.errorMessage.empty());
        EXPECT_EQ(count(PlayerPhase::Started), 0u);
        EXPECT_TRUE(player->loadedSourceURL.empty()) << "it never became ready";
    }
    ASSERT_EQ(debugLog.size(), 3u);
    EXPECT_NE(debugLog[0].find("canceled"), std::string::npos) << debugLog[0];

    // The same source plays once the service is well again.
    server->clearFaults();
    heard.clear();
    playUntilStarted(preview);
}

TEST_F(AudioPlayerTest, ADroppedPreviewEndsEarly) {
    server->setFault("media:audio", *vexa::parseFault("drop"));
    // The media library retries the rest for some seconds before it gives up.
    ASSERT_TRUE(player->play(preview));
    ASSERT_TRUE(runSeekingOnStart(
        14, [&] { return count(PlayerPhase::Canceled) + count(PlayerPhase::Ended) > 0; }, 30000));
    ASSERT_NE(last(PlayerPhase::Progress), nullptr);
    EXPECT_LT(last(PlayerPhase::Progress)->event.currentTime, 15.5) << "held at the break";
    const size_t reports = count(PlayerPhase::Progress);
    h.advance(2000);
    EXPECT_EQ(count(PlayerPhase::Progress), reports) << "the end stopped the reports";
}

TEST_F(AudioPlayerTest, AStalledPreviewKeepsItsCallerWaitingUntilReleased) {
    // Before the answer, or in mid-stream: no event, and a release comes back at once.
    for (const char* stall : {"delay:5000", "stall"}) {
        SCOPED_TRACE(stall);
        server->setFault("media:audio", *vexa::parseFault(stall));
        player->stop(true);
        heard.clear();
        listen(*player);
        ASSERT_TRUE(player->play(preview));
        runSeekingOnStart(
            14.5, [] { return false; }, 1500);
        EXPECT_EQ(count(PlayerPhase::Canceled) + count(PlayerPhase::Ended), 0u);
        player->stop(true);
        EXPECT_FALSE(player->hasMediaPlayer());
    }
    server->clearFaults();
    heard.clear();
    listen(*player);
    playUntilStarted(otherPreview);
}

TEST_F(AudioPlayerTest, ADeviceWithoutAMediaPlayerHearsCanceled) {
    auto silent = makePlayer([] { return std::unique_ptr<plat::MediaPlayer>(); });
    ASSERT_TRUE(silent->play(preview));
    EXPECT_TRUE(heard.empty());
    h.advance(10);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].event.phase, PlayerPhase::Canceled);
    EXPECT_EQ(heard[0].event.errorCode, AudioPlayer::kNoMediaPlayerCode);
    silent->stop(true);  // nothing to release
}

}  // namespace
}  // namespace vq::test

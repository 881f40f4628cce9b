/*
 * Tests a media player that uses another player to load and to learn the length, while playing,
 * position and the end follow the runtime's clock. A Loader takes the inner player's place: the
 * tests make it report events, and one checks that it is not told to play. Loads under way are
 * counted in a shared integer, which must return to zero when the load succeeds, fails or is
 * abandoned. Moving the clock with advance() is what makes the position grow.
 */
#include "platform/qt/clocked-media-player.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/runtime/runtime.h"

namespace plat::qt {
namespace {

using Type = MediaEvent::Type;

// Stands in for the real player: it loads what it is given and reports what the test says.
class Loader final : public MediaPlayer {
public:
    void load(const std::string& url) override { loaded = url; }
    void play() override { played = true; }
    void pause() override {}
    void seek(double) override {}
    double position() const override { return 0; }
    double length() const override { return lengthS; }
    bool isMuted() const override { return false; }
    void setMuted(bool) override {}
    bool isPlaying() const override { return false; }

    void report(Type type) { onEvent({type, type == Type::Error ? 3 : 0, {}}); }

    std::string loaded;
    bool played = false;
    double lengthS = 30;
};

struct Clocked {
    Clocked() {
        auto made = std::make_unique<Loader>();
        // The address is taken before the move hands ownership to the player, so loader is valid
        // only while player lives.
        loader = made.get();
        player = std::make_unique<ClockedMediaPlayer>(runtime, std::move(made), loading);
        player->onEvent = [this](const MediaEvent& e) { heard.push_back(e.type); };
    }
    void loadAndReady() {
        player->load("http://127.0.0.1/a.mp3");
        loader->report(Type::Ready);
    }

    // Declared before player so that it outlives it: the player is destroyed first, while its
    // clock still exists.
    Runtime runtime;
    std::shared_ptr<int> loading = std::make_shared<int>(0);
    Loader* loader = nullptr;
    std::unique_ptr<ClockedMediaPlayer> player;
    std::vector<Type> heard;
};

// Only the load is outside the app's clock; the real player is never let play.
TEST(ClockedMediaPlayer, CountsAsOutsideWorkOnlyWhileItLoads) {
    for (const Type outcome : {Type::Ready, Type::Error}) {
        SCOPED_TRACE(outcome == Type::Ready ? "ready" : "error");
        Clocked c;
        c.player->play();  // nothing to play yet
        c.player->load("http://127.0.0.1/a.mp3");
        EXPECT_EQ(*c.loading, 1);
        EXPECT_EQ(c.loader->loaded, "http://127.0.0.1/a.mp3");
        c.loader->report(outcome);
        EXPECT_EQ(*c.loading, 0);
        EXPECT_EQ(c.heard, std::vector<Type>{outcome});
        c.player->play();
        EXPECT_EQ(c.player->isPlaying(), outcome == Type::Ready);
        EXPECT_FALSE(c.loader->played);
    }
    Clocked gone;
    gone.player->load("http://127.0.0.1/a.mp3");
    gone.player.reset();
    EXPECT_EQ(*gone.loading, 0) << "a player destroyed while it loads";
}

TEST(ClockedMediaPlayer, ThePositionRunsOnTheAppsClockFromWhereItWasLeft) {
    Clocked c;
    c.loadAndReady();
    c.player->play();
    c.runtime.advance(2500);
    EXPECT_DOUBLE_EQ(c.player->position(), 2.5);
    c.player->pause();
    c.runtime.advance(4000);
    EXPECT_DOUBLE_EQ(c.player->position(), 2.5) << "held by the pause";
    c.player->seek(10);
    EXPECT_DOUBLE_EQ(c.player->position(), 10);
    c.player->play();
    c.runtime.advance(1000);
    EXPECT_DOUBLE_EQ(c.player->position(), 11);
    // Seeks are held between 0 and the length of 30 s: -4 becomes 0 and 99 becomes 30.
    c.player->seek(-4);
    EXPECT_DOUBLE_EQ(c.player->position(), 0);
    c.player->seek(99);
    EXPECT_DOUBLE_EQ(c.player->position(), 30);
}

// The end comes when the clock reaches the length, once; the real player's own end, which
// it cannot reach, is not passed on.
TEST(ClockedMediaPlayer, TheEndComesAtTheLengthAndStaysThereUntilASeek) {
    Clocked c;
    c.loadAndReady();
    c.player->seek(27);
    c.player->play();
    c.loader->report(Type::Ended);
    EXPECT_TRUE(c.heard == std::vector<Type>{Type::Ready});
    // From 27 s, 2.9 s reach 29.9, still short of 30; the next 0.2 s pass the end, and the
    // position stays at 30, not 30.1.
    c.runtime.advance(2900);
    EXPECT_TRUE(c.player->isPlaying());
    c.runtime.advance(200);
    EXPECT_EQ(c.heard, (std::vector<Type>{Type::Ready, Type::Ended}));
    EXPECT_FALSE(c.player->isPlaying());
    EXPECT_DOUBLE_EQ(c.player->position(), 30);
    c.player->play();
    EXPECT_FALSE(c.player->isPlaying()) << "from the end, as the real player";
    c.player->seek(0);
    c.player->play();
    // A seek back arms the end again: 31 s from the start pass 30 once more, giving Ready, Ended,
    // Ended.
    c.runtime.advance(31000);
    EXPECT_EQ(c.heard.size(), 3u);
}

TEST(ClockedMediaPlayer, AMediaOfUnknownLengthPlaysOnWithoutAnEnd) {
    Clocked c;
    // A length of 0 stands for unknown, so no end is due and Ready stays the one event heard.
    c.loader->lengthS = 0;
    c.loadAndReady();
    c.player->play();
    c.runtime.advance(60000);
    EXPECT_TRUE(c.player->isPlaying());
    EXPECT_DOUBLE_EQ(c.player->position(), 60);
    EXPECT_EQ(c.heard.size(), 1u);
}

}  // namespace
}  // namespace plat::qt

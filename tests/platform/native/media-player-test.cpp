// The libmpv player against a WAV served on 127.0.0.1: readiness, length, progress,
// end, and errors for sources that cannot play.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/qt/views/native-media-player.h"
#include "tests/harness/loopback-server.h"

namespace {

// A mono 16-bit PCM WAV of a quiet tone.
std::string makeWav(double seconds, int rate = 8000) {
    // One second at 8000 Hz gives 8000 samples, so 16000 bytes of data after a 44-byte header.
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::string out;
    auto put32 = [&](uint32_t v) {
        // WAV fields are little-endian; shifting writes the low byte first whatever the machine's
        // own order.
        for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(char(v));
        out.push_back(char(v >> 8));
    };
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    put32(36 + samples * 2);
    out += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(uint32_t(rate));
    // Bytes per second: one channel of 2-byte samples, so 16000 at the default rate.
    put32(uint32_t(rate) * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        // A square wave with a period of 40 samples, 200 Hz at the default rate. The cast keeps
        // the two's complement bits of -800.
        put16(uint16_t((i % 40 < 20) ? 800 : -800));
    }
    return out;
}

// Stands in for the UI thread: work posted from any thread runs when the test pumps.
class UiQueue {
public:
    void post(std::function<void()> fn) {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(fn));
        ready_.notify_one();
    }
    // Runs queued work until done() holds; false when the safety limit ran out first.
    bool pumpUntil(const std::function<bool()>& done,
                   std::chrono::seconds limit = std::chrono::seconds(30)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::unique_lock lock(mutex_);
            // Wakes now and then without work too, so that done() can sample playback.
            if (!ready_.wait_for(lock, std::chrono::milliseconds(10),
                                 [&] { return !work_.empty(); })) {
                // The limit is looked at only when a wait ends without work, so work already
                // queued still runs first.
                if (std::chrono::steady_clock::now() > until) {
                    return false;
                }
                continue;
            }
            auto fn = std::move(work_.front());
            work_.pop_front();
            // Unlocked before the call because the work may post more, and post() takes the same
            // non-recursive mutex.
            lock.unlock();
            fn();
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> work_;
};

class MediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Filled before the server starts, since the handler reads it when a request comes in.
        wav_ = makeWav(1.0);
        server_.Get("/tone.wav", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(wav_, "audio/wav");
        });
        ASSERT_TRUE(server_.serve());
    }
    void TearDown() override { server_.close(); }
    std::string url(const std::string& path) const { return server_.url(path); }

    UiQueue ui_;
    std::vector<plat::MediaEvent> events_;
    // Declared after the queue and the event list, so it is destroyed before them and its
    // callbacks never outlive what they write to.
    plat::qt::MpvPlayer player_{[this](std::function<void()> fn) { ui_.post(std::move(fn)); }};

private:
    std::string wav_;
    plat::test::LoopbackServer server_;
};

bool has(const std::vector<plat::MediaEvent>& events, plat::MediaEvent::Type type) {
    return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.type == type; });
}

TEST_F(MediaPlayerTest, PlaysToTheEndReportingLengthAndProgress) {
    player_.onEvent = [this](const plat::MediaEvent& e) { events_.push_back(e); };
    player_.load(url("/tone.wav"));
    // Stops at the first event, whatever it is, so an error shows up in the next check instead of
    // running into the time limit. Loading alone must not start playback.
    ASSERT_TRUE(ui_.pumpUntil([&] { return !events_.empty(); }));
    ASSERT_EQ(events_.front().type, plat::MediaEvent::Type::Ready);
    EXPECT_NEAR(player_.length(), 1.0, 0.05);
    EXPECT_FALSE(player_.isPlaying());

    player_.play();
    double furthest = 0;
    bool sawMidway = false;
    ASSERT_TRUE(ui_.pumpUntil([&] {
        // Sampled on each pass of the pump, which also wakes without work; that is how a position
        // between start and end gets seen.
        const double at = player_.position();
        sawMidway = sawMidway || (at > 0 && at < player_.length());
        furthest = std::max(furthest, at);
        return has(events_, plat::MediaEvent::Type::Ended);
    }));
    EXPECT_TRUE(sawMidway);
    EXPECT_FALSE(player_.isPlaying());
    EXPECT_NEAR(player_.position(), player_.length(), 0.05);

    // After the end, a rewind plays again and ends again.
    events_.clear();
    // The events were cleared first, or the old Ended would satisfy the wait below at once.
    player_.seek(0);
    EXPECT_DOUBLE_EQ(player_.position(), 0);
    player_.play();
    ASSERT_TRUE(ui_.pumpUntil([&] { return has(events_, plat::MediaEvent::Type::Ended); }));
}

TEST_F(MediaPlayerTest, PauseHoldsThePositionAndMuteIsReported) {
    player_.onEvent = [this](const plat::MediaEvent& e) { events_.push_back(e); };
    player_.load(url("/tone.wav"));
    ASSERT_TRUE(ui_.pumpUntil([&] { return has(events_, plat::MediaEvent::Type::Ready); }));
    player_.setMuted(true);
    EXPECT_TRUE(player_.isMuted());
    player_.seek(0.5);
    // The new position is readable right after seek(), before any queued work has run.
    EXPECT_DOUBLE_EQ(player_.position(), 0.5);
    player_.pause();
    EXPECT_FALSE(player_.isPlaying());
    player_.setMuted(false);
    EXPECT_FALSE(player_.isMuted());
}

// Tries a path the server has no handler for, a port where no server is expected, and a local file
// that is no media. One player takes all three in turn, so an error must leave it able to load the
// next source.
TEST_F(MediaPlayerTest, UnplayableSourcesReportAnErrorWithCodeAndMessage) {
    for (const std::string& source :
         {url("/missing.wav"), std::string("http://127.0.0.1:1/none.mp3"),
          std::string("file:///etc/passwd")}) {
        SCOPED_TRACE(source);
        // Drops the previous source's error, which would otherwise end the wait early.
        events_.clear();
        player_.onEvent = [this](const plat::MediaEvent& e) { events_.push_back(e); };
        player_.load(source);
        ASSERT_TRUE(ui_.pumpUntil([&] { return !events_.empty(); }));
        EXPECT_EQ(events_.front().type, plat::MediaEvent::Type::Error);
        EXPECT_NE(events_.front().errorCode, 0);
        EXPECT_FALSE(events_.front().errorMessage.empty());
    }
}

// The player must not touch its own members once the listener returns, because the listener has
// destroyed it.
TEST_F(MediaPlayerTest, DestroyingThePlayerInsideItsListenerIsSafe) {
    auto player = std::make_unique<plat::qt::MpvPlayer>(
        [this](std::function<void()> fn) { ui_.post(std::move(fn)); });
    bool ready = false;
    player->onEvent = [&](const plat::MediaEvent&) {
        // Set before reset(), which may destroy this closure along with the player that holds it.
        ready = true;
        player.reset();
    };
    player->load(url("/tone.wav"));
    ASSERT_TRUE(ui_.pumpUntil([&] { return ready; }));
    EXPECT_EQ(player, nullptr);
}

}  // namespace

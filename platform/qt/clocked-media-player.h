#pragma once
// A media player whose playback runs on the app's clock. The real player loads the address,
// so its answer, its errors and the media's length are real, but it is never let play: the
// position moves with the runtime's time while playing, and the end comes when it reaches
// the length. Offscreen script runs play on it, so that a flow with a preview playing keeps
// the app's clock and skips its waits instead of following the audio in real time.
#include <memory>
#include <string>

#include "platform/native/media-player.h"
#include "platform/runtime/timer.h"

namespace plat {
class Runtime;
}

namespace plat::qt {

class ClockedMediaPlayer final : public MediaPlayer {
public:
    // loading counts the players whose load is under way, outside the app's clock.
    ClockedMediaPlayer(Runtime& runtime, std::unique_ptr<MediaPlayer> loader,
                       std::shared_ptr<int> loading);
    ~ClockedMediaPlayer() override;
    ClockedMediaPlayer(const ClockedMediaPlayer&) = delete;
    ClockedMediaPlayer& operator=(const ClockedMediaPlayer&) = delete;

    void load(const std::string& url) override;
    void play() override;
    void pause() override;
    void seek(double seconds) override;
    double position() const override;
    double length() const override;
    bool isMuted() const override;
    void setMuted(bool muted) override;
    bool isPlaying() const override;

private:
    void setLoading(bool loading);
    void armEnd();

    Runtime& runtime_;
    std::unique_ptr<MediaPlayer> loader_;
    std::shared_ptr<int> loadingCount_;
    bool loading_ = false;
    bool loaded_ = false;
    bool playing_ = false;
    double from_ = 0;       // the position when playback last started, was sought or paused
    double startedAt_ = 0;  // runtime ms at that moment
    TimerHandle end_{};
};

}  // namespace plat::qt

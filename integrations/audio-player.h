#pragma once
// The one shared player of music previews (PLAYER). It wraps the platform's media
// player, made on first use and kept off screen, behind load, play, seek, pause and
// stop, and reports everything to a single listener that each caller sets for itself.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/native/media-event.h"
#include "platform/runtime/timer.h"

namespace plat {
class MediaPlayer;
class Runtime;
}  // namespace plat

namespace vq {

enum class PlayerPhase { Loaded, Started, Progress, Paused, Stopped, Ended, Canceled };

// "loaded", "started", ... as the debug log writes them.
std::string_view phaseName(PlayerPhase phase);

struct PlayerEvent {
    PlayerPhase phase = PlayerPhase::Loaded;
    double currentTime = 0;  // seconds
    double totalTime = 0;    // seconds; 0 while the length is unknown
    bool isMuted = false;
    // Only with Canceled: the media player's error.
    bool isError = false;
    int errorCode = 0;
    std::string errorMessage;
};

class AudioPlayer {
public:
    using Listener = std::function<void(const PlayerEvent&)>;
    using NewMediaPlayer = std::function<std::unique_ptr<plat::MediaPlayer>()>;
    using Print = std::function<void(std::string_view)>;

    static constexpr std::string_view kNoSourceToLoad =
        "kt-audioPlayer: no audio source specified to load";
    static constexpr std::string_view kNoSourceToPlay =
        "kt-audioPlayer: no audio source specified to play";
    static constexpr int kNoMediaPlayerCode = -1;  // errorCode when the device has none
    static constexpr double kProgressMs = 500;
    static constexpr double kContinuationMs = 10;

    // newMediaPlayer is asked on first use and after each release; print is the debug log.
    AudioPlayer(plat::Runtime& runtime, NewMediaPlayer newMediaPlayer, Print print);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // The address whose loading completed last; empty before any. A release keeps it.
    std::string loadedSourceURL;
    // Receives every event; a release clears it.
    Listener listener;

    // Loads a remote source and runs onLoaded 10 ms after "loaded". An empty address is
    // refused: false, and the error text goes to the debug log.
    bool load(std::string url, Listener onLoaded = {});
    // Plays url, loading it first unless the media player holds it ready. Refuses an
    // empty address as load does.
    bool play(std::string url);
    void seek(double seconds);
    // Reports "stopped" when isStop, else "paused". Nothing before the first load.
    void pause(bool isStop = false);
    // Rewinds to 0 and pauses ("stopped"); release also removes the media player and
    // forgets the source being loaded, the continuation and the listener.
    void stop(bool release = false);

    bool hasMediaPlayer() const { return media_ != nullptr; }

private:
    void onMediaEvent(const plat::MediaEvent& event);
    PlayerEvent eventOf(PlayerPhase phase) const;
    void send(const PlayerEvent& event);
    void startProgress(double from);
    void cancelTimers();

    plat::Runtime& runtime_;
    NewMediaPlayer newMediaPlayer_;
    Print print_;

    std::unique_ptr<plat::MediaPlayer> media_;
    std::string loadingURL_;
    // The source the current media player holds ready (empty while it loads another):
    // play starts at once only for this one.
    std::string readyURL_;
    Listener onLoaded_;
    bool ended_ = false;
    plat::TimerHandle progress_;
    plat::TimerHandle continuation_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vq

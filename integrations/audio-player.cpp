/*
 * Turns calls and media player events into one stream of PlayerEvent values for the listener. load
 * notes the address in loadingURL_ and the Ready event copies it to readyURL_; play starts at once
 * when its address matches that, and otherwise loads and has a delayed continuation call play
 * again. Progress reports come from a repeating timer that play starts. play, pause and
 * onMediaEvent send as their last step, because the listener may call back into the player.
 */
#include "integrations/audio-player.h"

#include <cmath>
#include <utility>

#include "platform/native/media-player.h"
#include "platform/runtime/runtime.h"

namespace vq {

namespace {

// Addresses from the service may carry a line break copied from its records.
std::string withoutLineBreaks(std::string url) {
    // Removes "\r\n" pairs; either character alone stays. The search resumes where the pair was,
    // as the following text has moved there.
    for (size_t at = url.find("\r\n"); at != std::string::npos; at = url.find("\r\n", at)) {
        url.erase(at, 2);
    }
    return url;
}

}  // namespace

std::string_view phaseName(PlayerPhase phase) {
    switch (phase) {
        case PlayerPhase::Loaded:
            return "loaded";
        case PlayerPhase::Started:
            return "started";
        case PlayerPhase::Progress:
            return "progress";
        case PlayerPhase::Paused:
            return "paused";
        case PlayerPhase::Stopped:
            return "stopped";
        case PlayerPhase::Ended:
            return "ended";
        case PlayerPhase::Canceled:
            return "canceled";
    }
    return "";
}

AudioPlayer::AudioPlayer(plat::Runtime& runtime, NewMediaPlayer newMediaPlayer, Print print)
    : runtime_(runtime), newMediaPlayer_(std::move(newMediaPlayer)), print_(std::move(print)) {
    // Calling an empty std::function throws, so a missing log is replaced by one that does
    // nothing.
    if (!print_) {
        print_ = [](std::string_view) {};
    }
}

// The progress callback and the continuation made by play both hold a plain pointer to this
// object.
AudioPlayer::~AudioPlayer() {
    cancelTimers();
}

// True means the request was accepted, not that the source is loaded; success or failure follows
// as an event.
bool AudioPlayer::load(std::string url, Listener onLoaded) {
    if (url.empty()) {
        print_(kNoSourceToLoad);
        return false;
    }
    url = withoutLineBreaks(std::move(url));
    // A released player is made again here, and a factory that returned null is asked again on the
    // next load.
    if (!media_ && newMediaPlayer_) {
        media_ = newMediaPlayer_();
        if (media_) {
            media_->onEvent = [this](const plat::MediaEvent& e) { onMediaEvent(e); };
        }
    }
    // A continuation still waiting belongs to the source this load replaces.
    runtime_.cancel(continuation_);
    // All of this is set before the media player is told to load, since the Ready handler reads
    // loadingURL_ and onLoaded_. Clearing readyURL_ makes a play during loading load again instead
    // of starting the old source.
    loadingURL_ = url;
    readyURL_.clear();
    onLoaded_ = std::move(onLoaded);
    ended_ = false;
    if (!media_) {
        // A device without a media player: the caller hears of it as of any load that fails.
        runtime_.post([this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired()) return;
            onMediaEvent({plat::MediaEvent::Type::Error, kNoMediaPlayerCode,
                          "no media player on this device"});
        });
        return true;
    }
    media_->load(url);
    return true;
}

bool AudioPlayer::play(std::string url) {
    if (url.empty()) {
        print_(kNoSourceToPlay);
        return false;
    }
    url = withoutLineBreaks(std::move(url));
    // When the continuation calls play again, Ready has set readyURL_ to this address, so the
    // second call passes this test.
    if (!media_ || readyURL_ != url) {
        return load(url, [this, url](const PlayerEvent&) { play(url); });
    }
    // Read before playback starts, so resuming after a pause at 12 s reports 12.
    double start = media_->position();
    if (ended_) {
        media_->seek(0);
        start = 0;
        ended_ = false;
    }
    media_->play();
    // Without a listener no progress timer is started either.
    if (listener) {
        PlayerEvent started = eventOf(PlayerPhase::Started);
        started.currentTime = start;
        // Comes before the send: a listener that pauses or releases on "started" then cancels this
        // timer. In the other order startProgress could run with no media player.
        startProgress(start);
        send(started);
    }
    return true;
}

void AudioPlayer::seek(double seconds) {
    if (media_) {
        media_->seek(seconds);
    }
}

void AudioPlayer::pause(bool isStop) {
    if (!media_) {
        return;
    }
    media_->pause();
    runtime_.cancel(progress_);
    if (listener) {
        send(eventOf(isStop ? PlayerPhase::Stopped : PlayerPhase::Paused));
    }
}

void AudioPlayer::stop(bool release) {
    if (!media_) {
        return;
    }
    // Rewinding first lets the "stopped" event read the position after the seek.
    media_->seek(0);
    pause(true);
    if (release) {
        // A continuation left waiting could call play and so create a new media player after the
        // release.
        cancelTimers();
        media_.reset();
        loadingURL_.clear();
        readyURL_.clear();
        onLoaded_ = {};
        ended_ = false;
        // Cleared after pause has sent, so the listener still receives "stopped".
        listener = {};
    }
}

void AudioPlayer::onMediaEvent(const plat::MediaEvent& media) {
    PlayerEvent event;
    switch (media.type) {
        case plat::MediaEvent::Type::Error:
            runtime_.cancel(progress_);
            event = eventOf(PlayerPhase::Canceled);
            event.isError = true;
            event.errorCode = media.errorCode;
            event.errorMessage = media.errorMessage;
            print_("kt-audioPlayer: " + loadingURL_ + " canceled: " + media.errorMessage + " (" +
                   std::to_string(media.errorCode) + ")");
            break;
        case plat::MediaEvent::Type::Ended:
            runtime_.cancel(progress_);
            ended_ = true;
            event = eventOf(PlayerPhase::Ended);
            // The end is reported as the full length, whatever position the media player gives.
            event.currentTime = event.totalTime;
            break;
        case plat::MediaEvent::Type::Ready:
            loadedSourceURL = loadingURL_;
            readyURL_ = loadingURL_;
            event = eventOf(PlayerPhase::Loaded);
            if (onLoaded_) {
                // Taking onLoaded_ out leaves it empty, so another Ready does not run it twice.
                // The listener hears "loaded" first, as the send below precedes the timer.
                continuation_ = runtime_.timerPerformWithDelay(
                    kContinuationMs, [then = std::exchange(onLoaded_, {}),
                                      event](const plat::TimerEvent&) { then(event); });
            }
            break;
    }
    // Last: the listener may release the player.
    send(event);
}

// Without a media player the times stay 0 and muted stays false, as in the error for a device that
// has none.
PlayerEvent AudioPlayer::eventOf(PlayerPhase phase) const {
    PlayerEvent event;
    event.phase = phase;
    if (media_) {
        event.currentTime = media_->position();
        event.totalTime = media_->length();
        event.isMuted = media_->isMuted();
    }
    return event;
}

void AudioPlayer::send(const PlayerEvent& event) {
    // A copy: the listener may replace or clear itself.
    if (Listener to = listener) {
        to(event);
    }
}

// Needs a media player. Any earlier progress timer is replaced, so repeated plays do not double
// the reports.
void AudioPlayer::startProgress(double from) {
    runtime_.cancel(progress_);
    const double total = media_->length();
    // One report per half second of what remains, the last one rounded up; with the
    // length unknown the reports run until the end, a pause, a stop or an error.
    int repetitions = plat::Runtime::kForever;
    if (total > 0) {
        // With a length of 30 s and a start at 12.3 s, 17700 / 500 = 35.4 gives 36 reports. A
        // start at or past the end still gives one.
        repetitions = std::max(1, int(std::ceil((total - from) * 1000 / kProgressMs)));
    }
    progress_ = runtime_.timerPerformWithDelay(
        kProgressMs, [this](const plat::TimerEvent&) { send(eventOf(PlayerPhase::Progress)); },
        repetitions);
}

void AudioPlayer::cancelTimers() {
    runtime_.cancel(progress_);
    runtime_.cancel(continuation_);
}

}  // namespace vq

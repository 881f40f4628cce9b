/*
 * Plays media by arithmetic on the runtime's clock, while the wrapped loader fetches it and
 * answers for length and mute. While playing, the position is from_ plus the time since
 * startedAt_, and a runtime timer stands for reaching the end. The loader's Ready event opens the
 * way for play() and seek(), and pause() folds the elapsed time back into from_.
 */
#include "platform/qt/clocked-media-player.h"

#include <algorithm>

#include "platform/runtime/runtime.h"

namespace plat::qt {

ClockedMediaPlayer::ClockedMediaPlayer(Runtime& runtime, std::unique_ptr<MediaPlayer> loader,
                                       std::shared_ptr<int> loading)
    : runtime_(runtime), loader_(std::move(loader)), loadingCount_(std::move(loading)) {
    loader_->onEvent = [this](const MediaEvent& e) {
        // The loader never plays, so an end of its own is not the media's.
        if (e.type == MediaEvent::Type::Ended) return;
        // Lowers the shared count before onEvent runs, so a handler already sees this load as
        // finished.
        setLoading(false);
        loaded_ = e.type == MediaEvent::Type::Ready;
        if (!loaded_) playing_ = false;
        if (onEvent) onEvent(e);
    };
}

ClockedMediaPlayer::~ClockedMediaPlayer() {
    // The timer's callback captures this, so it must not outlive the player.
    runtime_.cancel(end_);
    setLoading(false);
}

void ClockedMediaPlayer::setLoading(bool loading) {
    // Repeated calls change nothing, so one player adds at most 1 to the shared count.
    if (loading == loading_) return;
    loading_ = loading;
    *loadingCount_ += loading ? 1 : -1;
}

void ClockedMediaPlayer::load(const std::string& url) {
    runtime_.cancel(end_);
    playing_ = false;
    loaded_ = false;
    from_ = 0;
    setLoading(true);
    loader_->load(url);
}

void ClockedMediaPlayer::play() {
    // As the real player: nothing before the media is there, and nothing from its end.
    const double total = length();
    if (!loaded_ || playing_ || (total > 0 && from_ >= total)) return;
    playing_ = true;
    startedAt_ = runtime_.now();
    armEnd();
}

void ClockedMediaPlayer::pause() {
    // Must come before playing_ is cleared, or position() would return the old from_.
    from_ = position();
    playing_ = false;
    runtime_.cancel(end_);
}

void ClockedMediaPlayer::seek(double seconds) {
    if (!loaded_) return;
    const double total = length();
    // With a length of 30, 45 becomes 30 and -5 becomes 0.
    from_ = std::max(0.0, total > 0 ? std::min(seconds, total) : seconds);
    startedAt_ = runtime_.now();
    if (playing_) armEnd();
}

double ClockedMediaPlayer::position() const {
    if (!playing_) return from_;
    // From 10, 2500 ms later gives 12.5.
    const double at = from_ + (runtime_.now() - startedAt_) / 1000;
    const double total = length();
    return total > 0 ? std::min(total, at) : at;
}

double ClockedMediaPlayer::length() const {
    return loader_->length();
}

bool ClockedMediaPlayer::isMuted() const {
    return loader_->isMuted();
}

void ClockedMediaPlayer::setMuted(bool muted) {
    loader_->setMuted(muted);
}

bool ClockedMediaPlayer::isPlaying() const {
    return playing_;
}

void ClockedMediaPlayer::armEnd() {
    runtime_.cancel(end_);
    // A length not known yet: played on until a pause, as a stream without an end.
    if (length() <= 0) return;
    end_ = runtime_.timerPerformWithDelay((length() - from_) * 1000, [this](const TimerEvent&) {
        // Resting at the length makes play() refuse until a seek back or a new load.
        from_ = length();
        playing_ = false;
        if (onEvent) onEvent({MediaEvent::Type::Ended, 0, {}});
    });
}

}  // namespace plat::qt

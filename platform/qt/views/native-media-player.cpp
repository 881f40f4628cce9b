/*
 * Plays audio from web addresses through a libmpv handle and turns mpv's events into onEvent
 * calls. A wake-up on an mpv thread posts one drain to the UI thread, where drainEvents() empties
 * the queue and updates the loading, ended and pending-seek state that play(), seek() and
 * position() go by. A load starts paused, and play() and seek() do nothing while it is under way.
 * Queued work shares ownership of the Wake block, so it can outlive the player and learn from the
 * cleared pointer that there is nobody left to tell.
 */
#include "platform/qt/views/native-media-player.h"

#include <mpv/client.h>

#include <clocale>
#include <mutex>

#include "platform/data/decimal.h"
#include "platform/native/url-policy.h"

namespace plat::qt {

// Shared with mpv's wake-up callback, which may fire on any thread until the
// handle is destroyed; the player detaches itself before it goes.
struct MpvPlayer::Wake {
    std::mutex mutex;
    MpvPlayer* player = nullptr;
    Post post;
    bool queued = false;

    static void onWakeup(void* context) {
        auto* wake = static_cast<Wake*>(context);
        std::lock_guard lock(wake->mutex);
        // One drain reads the whole queue, so five wake-ups before it runs post it once.
        if (wake->player == nullptr || wake->queued) {
            return;
        }
        wake->queued = true;
        // The mutex is held here, so post must queue the work: run in place, it would lock the
        // same mutex again.
        wake->post([self = wake->player->wake_] {
            MpvPlayer* player = nullptr;
            {
                std::lock_guard inner(self->mutex);
                // Cleared before the drain, not after: an event arriving while the queue is being
                // read then posts a new drain instead of being left unread.
                self->queued = false;
                player = self->player;
            }
            // Called outside the lock, which emit and the destructor both take. The pointer holds
            // only as long as the player is destroyed on the UI thread.
            if (player != nullptr) {
                player->drainEvents();
            }
        });
    }
};

namespace {

constexpr uint64_t kEofReached = 1;

}  // namespace

MpvPlayer::MpvPlayer(Post post) : wake_(std::make_shared<Wake>()) {
    wake_->post = std::move(post);
    wake_->player = this;
    // libmpv refuses any other numeric locale; the application keeps C already, this
    // covers a host that made its Qt application without settling it.
    std::setlocale(LC_NUMERIC, "C");
    mpv_ = mpv_create();
    if (mpv_ == nullptr) {
        return;
    }
    // Sound where there is a device, silence (still timed) where there is none.
    mpv_set_option_string(mpv_, "ao", "pulse,alsa,null");
    mpv_set_option_string(mpv_, "vid", "no");
    mpv_set_option_string(mpv_, "vo", "null");
    mpv_set_option_string(mpv_, "idle", "yes");
    mpv_set_option_string(mpv_, "pause", "yes");
    // Stay on the last position at the end, so that seek and play work afterwards.
    mpv_set_option_string(mpv_, "keep-open", "yes");
    mpv_set_option_string(mpv_, "terminal", "no");
    mpv_set_option_string(mpv_, "input-default-bindings", "no");
    mpv_set_option_string(mpv_, "ytdl", "no");
    mpv_set_option_string(mpv_, "load-scripts", "no");
    if (mpv_initialize(mpv_) < 0) {
        mpv_terminate_destroy(mpv_);
        // A null handle is the unavailable state: load() reports an error, the other controls do
        // nothing, and reads give 0 or false.
        mpv_ = nullptr;
        return;
    }
    mpv_observe_property(mpv_, kEofReached, "eof-reached", MPV_FORMAT_FLAG);
    // mpv gets a raw pointer and keeps no share in the block; wake_ must therefore last until the
    // handle is destroyed.
    mpv_set_wakeup_callback(mpv_, &Wake::onWakeup, wake_.get());
}

MpvPlayer::~MpvPlayer() {
    {
        // A wake-up holds this lock while it uses the pointer, so this waits for one in flight,
        // and later ones find null.
        std::lock_guard lock(wake_->mutex);
        wake_->player = nullptr;
    }
    if (mpv_ != nullptr) {
        mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
        mpv_terminate_destroy(mpv_);
    }
}

void MpvPlayer::report(MediaEvent event) {
    // Events never arrive inside a call to the player.
    wake_->post([self = wake_, event = std::move(event)] {
        MpvPlayer* player = nullptr;
        {
            std::lock_guard lock(self->mutex);
            player = self->player;
        }
        if (player != nullptr && player->onEvent) {
            player->onEvent(event);
        }
    });
}

void MpvPlayer::load(const std::string& url) {
    if (mpv_ == nullptr) {
        report({MediaEvent::Type::Error, MPV_ERROR_UNINITIALIZED, "media player unavailable"});
        return;
    }
    playing_ = false;
    ended_ = false;
    pendingSeek_.reset();
    // mpv also reads local files and its own protocols; the app plays only remote audio.
    if (!isWebURL(url)) {
        report({MediaEvent::Type::Error, MPV_ERROR_LOADING_FAILED, "not a web address"});
        return;
    }
    int yes = 1;
    // Pause is a player-wide setting: left off by the last play(), it would let the new file start
    // by itself.
    mpv_set_property(mpv_, "pause", MPV_FORMAT_FLAG, &yes);
    const char* command[] = {"loadfile", url.c_str(), "replace", nullptr};
    const int status = mpv_command(mpv_, command);
    if (status < 0) {
        report({MediaEvent::Type::Error, status, mpv_error_string(status)});
        return;
    }
    // Success only means that mpv took the command. The outcome comes later as a file-loaded or
    // end-file event, which clears the flag.
    loading_ = true;
}

void MpvPlayer::play() {
    if (mpv_ == nullptr || loading_) {
        return;
    }
    int no = 0;
    mpv_set_property(mpv_, "pause", MPV_FORMAT_FLAG, &no);
    playing_ = true;
}

void MpvPlayer::pause() {
    if (mpv_ == nullptr) {
        return;
    }
    int yes = 1;
    mpv_set_property(mpv_, "pause", MPV_FORMAT_FLAG, &yes);
    playing_ = false;
}

void MpvPlayer::seek(double seconds) {
    if (mpv_ == nullptr || loading_) {
        return;
    }
    // mpv counts a negative absolute target from the end of the file, so -3 is sent as 0.
    const std::string target = formatDecimal(seconds < 0 ? 0 : seconds, 17);
    const char* command[] = {"seek", target.c_str(), "absolute+exact", nullptr};
    if (mpv_command(mpv_, command) >= 0) {
        // After seek(42.5), position() gives 42.5 at once, until playback restarts there. Clearing
        // ended_ lets the end be reported again.
        pendingSeek_ = seconds < 0 ? 0 : seconds;
        ended_ = false;
    }
}

double MpvPlayer::readDouble(const char* property) const {
    double value = 0;
    if (mpv_ == nullptr || mpv_get_property(mpv_, property, MPV_FORMAT_DOUBLE, &value) < 0) {
        return 0;
    }
    return value;
}

double MpvPlayer::position() const {
    if (pendingSeek_) {
        return *pendingSeek_;
    }
    // Both calls then read the same property, so position and length agree exactly at the end.
    if (ended_) {
        return length();
    }
    return readDouble("time-pos");
}

double MpvPlayer::length() const {
    return readDouble("duration");
}

bool MpvPlayer::isMuted() const {
    int muted = 0;
    if (mpv_ != nullptr) {
        mpv_get_property(mpv_, "mute", MPV_FORMAT_FLAG, &muted);
    }
    return muted != 0;
}

void MpvPlayer::setMuted(bool muted) {
    if (mpv_ == nullptr) {
        return;
    }
    int flag = muted ? 1 : 0;
    mpv_set_property(mpv_, "mute", MPV_FORMAT_FLAG, &flag);
}

bool MpvPlayer::isPlaying() const {
    return playing_;
}

void MpvPlayer::drainEvents() {
    // A listener may destroy the player; stop reading as soon as it has.
    const std::shared_ptr<Wake> wake = wake_;
    // False means the player and its members are gone, so the caller must return without touching
    // them. The check goes through the local wake because wake_ would be gone too.
    const auto emit = [&](MediaEvent e) {
        if (onEvent) {
            onEvent(e);
        }
        std::lock_guard lock(wake->mutex);
        return wake->player != nullptr;
    };
    while (mpv_ != nullptr) {
        // A timeout of 0 never waits; an empty queue gives MPV_EVENT_NONE. The event's data lasts
        // only until the next call.
        mpv_event* event = mpv_wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE) {
            return;
        }
        switch (event->event_id) {
            case MPV_EVENT_FILE_LOADED:
                // Cleared before the listener hears Ready, so that it can call play() or seek()
                // from there.
                loading_ = false;
                if (!emit({MediaEvent::Type::Ready, 0, {}})) {
                    return;
                }
                break;
            case MPV_EVENT_END_FILE: {
                const auto* end = static_cast<mpv_event_end_file*>(event->data);
                // A file replaced by a new load also ends, with another reason; that must neither
                // be reported nor clear the new load's flag.
                if (end->reason == MPV_END_FILE_REASON_ERROR) {
                    loading_ = false;
                    playing_ = false;
                    if (!emit(
                            {MediaEvent::Type::Error, end->error, mpv_error_string(end->error)})) {
                        return;
                    }
                }
                break;
            }
            case MPV_EVENT_PLAYBACK_RESTART:
                pendingSeek_.reset();
                break;
            case MPV_EVENT_PROPERTY_CHANGE: {
                const auto* change = static_cast<mpv_event_property*>(event->data);
                // The format is tested before data is read, as an unavailable property comes
                // without a value. The last two tests drop an end seen while another file loads
                // and a second report of the same end.
                if (event->reply_userdata == kEofReached && change->format == MPV_FORMAT_FLAG &&
                    *static_cast<int*>(change->data) != 0 && !loading_ && !ended_) {
                    ended_ = true;
                    playing_ = false;
                    if (!emit({MediaEvent::Type::Ended, 0, {}})) {
                        return;
                    }
                }
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace plat::qt

#pragma once
// The media player on libmpv. mpv runs its own threads; its wake-ups are handed to
// the UI thread through post, where events are read and reported.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/native/media-player.h"
#include "platform/qt/views/views-module.h"

struct mpv_handle;

namespace plat::qt {

class MpvPlayer final : public plat::MediaPlayer {
public:
    // post runs work on the UI thread later; it must be safe to call from any thread.
    using Post = PostToUi;

    explicit MpvPlayer(Post post);
    ~MpvPlayer() override;
    MpvPlayer(const MpvPlayer&) = delete;
    MpvPlayer& operator=(const MpvPlayer&) = delete;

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
    struct Wake;
    void drainEvents();
    void report(MediaEvent event);
    double readDouble(const char* property) const;

    mpv_handle* mpv_ = nullptr;
    std::shared_ptr<Wake> wake_;
    bool playing_ = false;
    bool loading_ = false;
    bool ended_ = false;
    std::optional<double> pendingSeek_;  // position reads lag a seek until it completes
};

}  // namespace plat::qt

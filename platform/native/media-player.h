#pragma once
// A player for remote audio, kept off screen. Times in seconds. Events arrive on
// the UI thread, never inside a call to the player.
#include <functional>
#include <string>

#include "platform/native/media-event.h"

namespace plat {

class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    // Starts loading; Ready (or Error) follows. Loading does not start playback.
    virtual void load(const std::string& url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(double seconds) = 0;
    virtual double position() const = 0;
    virtual double length() const = 0;  // 0 until known
    virtual bool isMuted() const = 0;
    virtual void setMuted(bool muted) = 0;
    virtual bool isPlaying() const = 0;

    std::function<void(const MediaEvent&)> onEvent;
};

}  // namespace plat

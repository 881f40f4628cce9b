#pragma once
#include <cstdint>

namespace plat {

// Names one timer of a Runtime. Cancelling a fired, cancelled or empty handle is harmless.
struct TimerHandle {
    std::uint64_t id = 0;
    bool valid() const { return id != 0; }
    friend bool operator==(TimerHandle, TimerHandle) = default;
};

// What a timer's function receives on each firing.
struct TimerEvent {
    TimerHandle source;
    int count = 0;    // 1 on the first firing, 2 on the second ...
    double time = 0;  // the firing's scheduled time, ms (also Runtime::now() during the call)
};

// Passed to frame listeners, 60 times per second.
struct FrameEvent {
    std::uint64_t frame = 0;  // frame number, from 1
    double time = 0;          // the frame's time, ms
};

}  // namespace plat

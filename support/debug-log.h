#pragma once
// The debug log: every diagnostic goes through it. Start-up gives it a sink only when debug
// is on, so the shipped app writes no diagnostic line.
#include <functional>
#include <string_view>
#include <utility>

namespace vq {

class DebugLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    void operator()(std::string_view line) const {
        if (sink_) sink_(line);
    }
    void setSink(Sink sink) { sink_ = std::move(sink); }
    bool isOn() const { return static_cast<bool>(sink_); }

private:
    Sink sink_;
};

}  // namespace vq

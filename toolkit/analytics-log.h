#pragma once
// The analytics event log as controls and cards see it: one text per event, fields each
// closed by ";". Silent until start-up gives it the analytics client's sink (never in the
// simulator, nor without a key for the device's store).
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace vq {

class Analytics {
public:
    using Sink = std::function<void(const std::string& text)>;

    Analytics() = default;
    explicit Analytics(Sink sink) : sink_(std::move(sink)) {}

    void logEvent(const std::string& text) const {
        if (sink_) sink_(text);
    }
    bool isSilent() const { return !sink_; }
    void setSink(Sink sink) { sink_ = std::move(sink); }

private:
    Sink sink_;
};

// "view;Notícias;Notícias;": every field followed by ";".
std::string eventText(std::initializer_list<std::string_view> fields);
// The play and stop events end with their last field, without a closing ";".
std::string openEndedEventText(std::initializer_list<std::string_view> fields);

}  // namespace vq

#pragma once
// Usage events: one text per event, fields each closed by ";". Without a client (the
// simulator, or no key for the device's store) logEvent accepts the text and drops it.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace vq {

class Analytics {
public:
    using Sink = std::function<void(const std::string& text)>;

    // The silent record.
    Analytics() = default;
    explicit Analytics(Sink sink) : sink_(std::move(sink)) {}

    void logEvent(const std::string& text) const {
        if (sink_) sink_(text);
    }
    bool isSilent() const { return !sink_; }

private:
    Sink sink_;
};

// "view;Notícias;Notícias;": every field followed by ";".
std::string eventText(std::initializer_list<std::string_view> fields);
// The play and stop events end with their last field, without a closing ";".
std::string openEndedEventText(std::initializer_list<std::string_view> fields);

struct AppConfig;
struct Device;
struct Context;

// The key of the device's store; empty for every other device, Windows Phone included.
std::string analyticsKey(const AppConfig& config, const Device& device);

// Outside the simulator and with a key: the analytics client, initialised with that key.
// Otherwise the silent record.
std::shared_ptr<Analytics> makeAnalytics(Context& ctx);

}  // namespace vq

#pragma once
// Usage events (the log itself is toolkit/analytics-log.h): which key and client the
// device's store gets.
#include "toolkit/analytics-log.h"

namespace vq {

struct AppConfig;
struct Device;
struct Context;

// The key of the device's store; empty for every other device, Windows Phone included.
std::string analyticsKey(const AppConfig& config, const Device& device);

// Outside the simulator and with a key: initialises the analytics client with that key and
// makes ctx.analytics log to it. Otherwise ctx.analytics stays silent.
void startAnalytics(Context& ctx);

}  // namespace vq

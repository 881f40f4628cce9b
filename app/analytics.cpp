/*
 * Picks a key by the device flags and connects the event log to the analytics client; with no
 * client, in the simulator or without a key the log is left with an empty sink.
 */
#include "app/analytics.h"

#include "app/appConfig.h"
#include "app/context.h"
#include "app/kt-device.h"
#include "platform/services/analytics_client.h"

namespace vq {

std::string analyticsKey(const AppConfig& config, const Device& device) {
    if (device.isApple) return config.flurryAppleKey;
    if (device.isGoogle) return config.flurryGoogleKey;
    if (device.isKindleFire) return config.flurryAmazonKey;
    return {};
}

void startAnalytics(Context& ctx) {
    plat::AnalyticsClient* client = ctx.platform.analytics;
    // Cleared first, so the early returns below leave no sink from a previous call.
    ctx.analytics.setSink({});
    if (!client || ctx.DEVICE->isSimulator) return;
    const std::string key = analyticsKey(*ctx.APP_CONFIG, *ctx.DEVICE);
    if (key.empty()) return;
    client->init(key);
    ctx.analytics.setSink([client](const std::string& text) { client->logEvent(text); });
}

}  // namespace vq

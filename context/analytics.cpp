/*
 * Ties the usage log to the platform's analytics client, with the key picked by store flag; the
 * sink is installed only after the client is initialised.
 */
#include "context/analytics.h"

#include "context/app-config.h"
#include "context/context.h"
#include "context/device.h"
#include "platform/services/analytics-client.h"

namespace vq {

std::string analyticsKey(const AppConfig& config, const Device& device) {
    if (device.isApple) return config.flurryAppleKey;
    if (device.isGoogle) return config.flurryGoogleKey;
    if (device.isKindleFire) return config.flurryAmazonKey;
    return {};
}

void startAnalytics(Context& ctx) {
    plat::AnalyticsClient* client = ctx.platform.analytics;
    // Cleared first, so each early return below leaves the log without a sink, even on a repeated
    // call.
    ctx.analytics.setSink({});
    if (!client || ctx.DEVICE->isSimulator) return;
    const std::string key = analyticsKey(*ctx.APP_CONFIG, *ctx.DEVICE);
    if (key.empty()) return;
    client->init(key);
    // The sink holds the raw client pointer, so the client must outlive it.
    ctx.analytics.setSink([client](const std::string& text) { client->logEvent(text); });
}

}  // namespace vq

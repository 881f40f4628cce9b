#include "app/analytics.h"

#include "app/appConfig.h"
#include "app/context.h"
#include "app/kt-device.h"
#include "platform/services/analytics_client.h"

namespace vq {

std::string eventText(std::initializer_list<std::string_view> fields) {
    std::string out;
    for (auto f : fields) {
        out += f;
        out += ';';
    }
    return out;
}

std::string openEndedEventText(std::initializer_list<std::string_view> fields) {
    std::string out = eventText(fields);
    if (!out.empty()) out.pop_back();
    return out;
}

std::string analyticsKey(const AppConfig& config, const Device& device) {
    if (device.isApple) return config.flurryAppleKey;
    if (device.isGoogle) return config.flurryGoogleKey;
    if (device.isKindleFire) return config.flurryAmazonKey;
    return {};
}

std::shared_ptr<Analytics> makeAnalytics(Context& ctx) {
    plat::AnalyticsClient* client = ctx.platform.analytics;
    if (!client || !ctx.APP_CONFIG || !ctx.DEVICE || ctx.DEVICE->isSimulator)
        return std::make_shared<Analytics>();
    const std::string key = analyticsKey(*ctx.APP_CONFIG, *ctx.DEVICE);
    if (key.empty()) return std::make_shared<Analytics>();
    client->init(key);
    return std::make_shared<Analytics>(
        [client](const std::string& text) { client->logEvent(text); });
}

}  // namespace vq

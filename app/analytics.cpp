#include "app/analytics.h"

#include "app/appConfig.h"
#include "app/kt-device.h"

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

}  // namespace vq

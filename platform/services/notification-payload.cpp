#include "platform/services/notification-payload.h"

#include "platform/data/json.h"

namespace plat {

namespace {

// Real notifications nest a level or two; anything deep is not one of ours.
constexpr int kMaxDepth = 64;

}  // namespace

std::optional<PushNotification> parseNotificationPayload(std::string_view text) {
    auto decoded = jsonDecode(text, kMaxDepth);
    if (!decoded || !decoded->is_object()) {
        return std::nullopt;
    }
    PushNotification n;
    const auto data = decoded->find("additionalData");
    if (data != decoded->end() && (data->is_object() || data->is_null())) {
        n.additionalData = *data;
        const auto message = decoded->find("message");
        if (message != decoded->end() && message->is_string()) {
            n.message = message->get<std::string>();
        }
    } else {
        n.additionalData = std::move(*decoded);
    }
    return n;
}

}  // namespace plat

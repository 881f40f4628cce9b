#include "platform/services/notification_payload.h"

#include "platform/data/json.h"

namespace plat {

namespace {

// Copying and freeing a JSON value recurses once per level, so a payload of a few
// kilobytes of brackets would overflow the stack. Real notifications nest a level or two.
constexpr int kMaxDepth = 64;

bool nestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

std::optional<PushNotification> parseNotificationPayload(std::string_view text) {
    if (!nestsWithin(text, kMaxDepth)) {
        return std::nullopt;
    }
    auto decoded = jsonDecode(text);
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

#pragma once
// The text a notification arrives as ("--notify '{json}'"): either the additional
// data itself, or {"message": text, "additionalData": {...}}.
#include <optional>
#include <string_view>

#include "platform/services/push-client.h"

namespace plat {

// Absent when the text is not a JSON object, or nests deeper than a notification would.
std::optional<PushNotification> parseNotificationPayload(std::string_view text);

}  // namespace plat

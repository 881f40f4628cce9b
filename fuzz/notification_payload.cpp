// The text a notification is opened with, as it comes from outside the process.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/data/json.h"
#include "platform/services/notification-payload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using fuzz::require;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const auto n = plat::parseNotificationPayload(text);
    if (!n) {
        // Refused: not an object, or nested deep enough to be refused. Parts past the
        // depth are dropped here so this check itself never holds a deep value.
        int depth = 0;
        const auto shallow = plat::Json::parse(
            text,
            [&depth](int d, plat::Json::parse_event_t, plat::Json&) {
                depth = std::max(depth, d);
                return d < 40;
            },
            false);
        // A raw NUL is never JSON, whatever follows it (the parser stops at one).
        const bool hasNul = text.find('\0') != std::string::npos;
        require(hasNul || shallow.is_discarded() || !shallow.is_object() || depth >= 40,
                "a shallow object is read");
        return 0;
    }
    require(text.find('\0') == std::string::npos, "text with a NUL is refused");
    const auto decoded = plat::jsonDecode(text);
    require(decoded && decoded->is_object(), "read only when an object");

    const plat::Json& data = n->additionalData;
    require(data.is_object() || data.is_null(), "additional data is an object or nothing");
    if (!n->message.empty())
        require(decoded->contains("additionalData"), "a message only beside additional data");
    require(fuzz::isValidUtf8(n->message), "message is UTF-8");

    // Handlers write values back out (a pressed button's id) with the strict writer.
    const std::string written = data.dump();
    require(fuzz::isValidUtf8(written), "written data is UTF-8");
    const auto again = plat::jsonDecode(plat::jsonEncode(data));
    require(again && again->is_object() == data.is_object(), "written data reads back");
    return 0;
}

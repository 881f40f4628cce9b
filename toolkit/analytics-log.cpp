/*
 * Joins an event's fields into one text, and the open-ended form is the closed one minus its last
 * ";".
 */
#include "toolkit/analytics-log.h"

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
    // With no fields the text is empty, and pop_back on an empty string is undefined.
    if (!out.empty()) out.pop_back();
    return out;
}

}  // namespace vq

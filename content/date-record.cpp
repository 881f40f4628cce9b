/*
 * Turns the service's JSON date into its separate parts, or keeps a plain string as it came, and
 * packs the parts into one number for sorting.
 */
#include "content/date-record.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace vq {

namespace {
DatePart readPart(const read::Json& j, std::string_view key) {
    DatePart part;
    const read::Json* v = read::field(j, key);
    if (!v) return part;
    auto n = read::number(*v);
    // The bound keeps the cast to int in range; a larger number leaves the part absent with value
    // 0.
    if (!n || std::fabs(*n) > 1e9) return part;
    part.value = static_cast<int>(*n);
    part.text = read::text(*v);
    part.present = true;
    return part;
}
}  // namespace

DateRecord DateRecord::fromJson(const read::Json& j) {
    DateRecord date;
    if (j.is_string()) {
        date.plainText = j.get<std::string>();
        return date;
    }
    date.day = readPart(j, "day");
    date.month = readPart(j, "month");
    date.year = readPart(j, "year");
    date.hour = readPart(j, "hour");
    date.min = readPart(j, "min");
    return date;
}

// Two decimal digits per part after the year: 5 March 2024 at 20:30 gives 202403052030. The order
// holds while those parts stay within 0 to 99.
long long DateRecord::sortKey() const {
    long long key = year.value;
    key = key * 100 + month.value;
    key = key * 100 + day.value;
    key = key * 100 + hour.value;
    key = key * 100 + min.value;
    return key;
}

}  // namespace vq

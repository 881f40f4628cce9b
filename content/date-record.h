#pragma once
// A calendar date as the service sends it. Each part keeps the text it came as, because
// some screens show "08" where the number would be 8.
#include <string>

#include "content/json-read.h"

namespace vq {

struct DatePart {
    int value = 0;
    std::string text;  // as written by the service; a number in decimal
    bool present = false;
};

struct DateRecord {
    DatePart day, month, year, hour, min;
    std::string plainText;  // a date given as a plain text (photo albums), shown unchanged

    static DateRecord fromJson(const read::Json& j);

    // Orders dates as points in local time; absent parts count as 0.
    long long sortKey() const;
};

}  // namespace vq

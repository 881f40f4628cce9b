#pragma once
// Civil dates for the sample content, whose dates are written relative to today.
#include <string>

namespace vexa {

struct Date {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;
    bool operator==(const Date&) const = default;
};

Date localToday();
int daysInMonth(int year, int month);
Date addDays(Date date, int days);
// "Wed Aug 27 13:08:45 +0000 2008", the form of the Twitter API, for a UTC time.
std::string twitterTimestamp(long long unixSeconds);

}  // namespace vexa

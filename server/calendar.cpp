/*
 * Does date arithmetic through the chrono calendar types and formats UTC times as text. Only
 * localToday() depends on the machine's clock and time zone; the other functions work from their
 * arguments alone.
 */
#include "server/calendar.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace vexa {

namespace chr = std::chrono;

Date localToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int daysInMonth(int year, int month) {
    auto last = chr::year_month_day_last(chr::year(year), chr::month_day_last(chr::month(month)));
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

// Goes through a plain count of days, so months, years and leap days carry over: 2024-03-01 with
// -1 gives 2024-02-29.
Date addDays(Date date, int days) {
    chr::sys_days base =
        chr::year_month_day(chr::year(date.year), chr::month(date.month), chr::day(date.day));
    chr::year_month_day moved(base + chr::days(days));
    return {static_cast<int>(moved.year()), static_cast<int>(static_cast<unsigned>(moved.month())),
            static_cast<int>(static_cast<unsigned>(moved.day()))};
}

std::string twitterTimestamp(long long unixSeconds) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[40];
    // The names come from the tables above, so the text does not change with the locale.
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d +0000 %d", kDays[utc.tm_wday],
                  kMonths[utc.tm_mon], utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  utc.tm_year + 1900);
    return text;
}

}  // namespace vexa

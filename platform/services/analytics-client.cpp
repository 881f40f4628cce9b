/*
 * Keeps analytics events in the native record and, when a log path is set, appends each one to
 * that file with a UTC time. Events that come before a usable key are dropped, not queued.
 */
#include "platform/services/analytics-client.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/native/native-record.h"

namespace plat {

namespace {

std::string isoTimeNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

AnalyticsClient::AnalyticsClient(NativeRecord& record, std::string logFile)
    : record_(record), logFile_(std::move(logFile)) {}

void AnalyticsClient::init(const std::string& key) {
    // Only whether there is a key is kept, so a later init with an empty one switches logging off
    // again.
    hasKey_ = !key.empty();
}

bool AnalyticsClient::isInitialised() const {
    return hasKey_;
}

void AnalyticsClient::logEvent(const std::string& text) {
    if (!hasKey_) {
        return;
    }
    record_.analyticsEvents.push_back(text);
    if (logFile_.empty()) {
        return;
    }
    std::error_code ignored;
    // Failure is not reported; the event then stays in the record alone.
    std::filesystem::create_directories(std::filesystem::path(logFile_).parent_path(), ignored);
    // A line break inside an event would split it into two log lines.
    std::string line = text;
    // Works on a copy: the record above keeps the line breaks.
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    std::ofstream out(logFile_, std::ios::app);
    out << isoTimeNow() << '\t' << line << '\n';
}

}  // namespace plat

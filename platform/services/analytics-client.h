#pragma once
// Stand-in for an analytics service: one line per event, "<ISO time>\t<event>", in a
// log file. Nothing is written before init with a non-empty key.
#include <memory>
#include <string>

namespace plat {

struct NativeRecord;

class AnalyticsClient {
public:
    AnalyticsClient(NativeRecord& record, std::string logFile);

    void init(const std::string& key);
    bool isInitialised() const;
    void logEvent(const std::string& text);

private:
    NativeRecord& record_;
    std::string logFile_;
    bool hasKey_ = false;
};

}  // namespace plat

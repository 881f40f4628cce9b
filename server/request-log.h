#pragma once
// What the server was asked, for the console and for tests. Passwords are masked
// before anything is stored.
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vexa {

struct RequestRecord {
    std::string method;
    std::string path;
    std::string operation;                           // the `type` of a service request, else empty
    std::multimap<std::string, std::string> params;  // secrets already masked
    int status = 0;
    std::string fault;  // the fault injected, empty when none

    std::string line() const;  // one line for the console
};

class RequestLog {
public:
    void add(RequestRecord record);
    std::vector<RequestRecord> records() const;
    void clear();

    static constexpr const char* kMask = "***";
    static bool isSecret(const std::string& name);
    static void mask(RequestRecord& record);

private:
    mutable std::mutex mutex_;
    std::vector<RequestRecord> records_;
};

}  // namespace vexa

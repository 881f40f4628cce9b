#include "server/request-log.h"

namespace vexa {

namespace {
// The log keeps the latest requests only, so a long-running server stays small.
constexpr size_t kMaxRecords = 5000;
}  // namespace

bool RequestLog::isSecret(const std::string& name) {
    return name == "password" || name == "access_token" || name == "client_secret";
}

namespace {
// Values come from clients: control characters are written escaped so that a request
// cannot forge lines of the log.
std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}
}  // namespace

std::string RequestRecord::line() const {
    std::string text = method + " " + printable(path);
    if (!params.empty()) {
        char sep = '?';
        for (const auto& [name, value] : params) {
            text += sep + printable(name) + "=" + printable(value);
            sep = '&';
        }
    }
    text += " -> " + std::to_string(status);
    if (!fault.empty()) text += " [fault " + fault + "]";
    return text;
}

void RequestLog::mask(RequestRecord& record) {
    for (auto& [name, value] : record.params) {
        if (isSecret(name)) value = kMask;
    }
}

void RequestLog::add(RequestRecord record) {
    mask(record);
    std::lock_guard lock(mutex_);
    if (records_.size() >= kMaxRecords) records_.erase(records_.begin());
    records_.push_back(std::move(record));
}

std::vector<RequestRecord> RequestLog::records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

void RequestLog::clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace vexa

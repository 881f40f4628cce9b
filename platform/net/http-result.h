#pragma once
#include <string>

namespace plat {

// What a finished request reports. status is -1 exactly when no connection was made
// (host not found, connection refused, network unreachable); any other failure keeps
// the status it got (0 when no answer arrived) and says why in errorReason.
struct HttpResult {
    bool isError = false;
    int status = -1;
    std::string text;         // the answer's bytes as received, UTF-8 or not
    std::string errorReason;  // one of the HttpError texts, empty on success
};

// The reasons a request can fail, as errorReason texts.
namespace HttpError {
inline constexpr const char* kNoConnection = "no connection";
inline constexpr const char* kTimeout = "timeout";
inline constexpr const char* kBadAddress = "bad address";
inline constexpr const char* kTls = "tls";
inline constexpr const char* kStatus = "status";  // a download answered with a non-2xx status
inline constexpr const char* kTransport = "transport";
inline constexpr const char* kFile = "file";           // a download could not be written
inline constexpr const char* kTooLarge = "too large";  // a download past the client's cap
}  // namespace HttpError

}  // namespace plat

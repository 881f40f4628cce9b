#pragma once
// How a ContentServer is set up. Empty paths take the project's own defaults.
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "server/calendar.h"
#include "server/fault.h"

namespace vexa {

// What one request may take, so that slow or flooding clients cannot hold the workers
// or the memory. Past a limit the request is answered 408, 413, 414 or 431 and its
// connection closed.
struct RequestLimits {
    // A first request counts from the connection's accept (a connection that waited for a
    // worker has waited on its clock); a later one from its first byte. Till its body ends.
    std::chrono::milliseconds deadline{10000};
    // Writing one answer, however slowly the client reads it; a write that makes no
    // progress for 5 s ends sooner. Past either the connection is closed.
    std::chrono::milliseconds answerTime{30000};
    // Connections served at once, each on a thread of its own; more wait their turn.
    size_t maxConnections = 2048;
    size_t maxRequestLine = 8 * 1024;  // else 414
    size_t maxHeaders = 100;
    size_t maxHeadBytes = 16 * 1024;  // request line and headers
    size_t maxBodyBytes = 8 * 1024;   // the largest we take, a token request, is tiny
};

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8470;           // 0: the OS chooses; read it back with port()
    std::string dataDir;       // sample JSON; default the source tree's server/sample
    std::string mediaDir;      // generated pictures and audio; default the build tree's
    std::string settingsPath;  // credentials; default the source tree's config/settings.json
    std::string publicUrl;     // base of content addresses; default from each request's Host
    bool logToStdout = false;
    std::optional<Date> today;            // fixes "today" for the sample dates (tests)
    std::map<std::string, Fault> faults;  // by operation name, "*" for all
    RequestLimits limits;
};

}  // namespace vexa

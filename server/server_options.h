#pragma once
// How a ContentServer is set up. Empty paths take the project's own defaults.
#include <map>
#include <optional>
#include <string>

#include "server/calendar.h"
#include "server/fault.h"

namespace vexa {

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
};

}  // namespace vexa

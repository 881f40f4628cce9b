#pragma once
// Writes the service as static files for an ordinary web server: every answer the app can
// ask for, the media, the pages its links reach, and an nginx.conf that serves them with
// `nginx -p DIR -c nginx.conf` (in the foreground, as any user, everything under DIR).
// The answers are the same for every fan, so one export serves them all from a CDN.
#include <cstddef>
#include <string>

#include "server/server-options.h"

namespace vexa {

struct ExportReport {
    bool ok = false;
    std::string error;
    std::size_t answers = 0, pages = 0, mediaFiles = 0;
};

// options.publicUrl is where the files will be served (http://host:port, no path); its
// port is the one nginx listens on.
ExportReport exportSite(const ServerOptions& options, const std::string& dir);

}  // namespace vexa

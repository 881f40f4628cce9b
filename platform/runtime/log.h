#pragma once
// The platform's debug log: silent unless switched on. Safe from any thread.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace plat {

void setLogEnabled(bool on);
bool logEnabled();
// Where enabled lines go; the default writes them to stderr. nullptr restores the default.
void setLogSink(std::function<void(std::string_view)> sink);
void logLine(std::string_view line);

// log("image missing: ", file) — the parts are only formatted when the log is on.
template <class... Parts>
void log(const Parts&... parts) {
    if (!logEnabled()) return;
    std::ostringstream out;
    (out << ... << parts);
    logLine(out.str());
}

}  // namespace plat

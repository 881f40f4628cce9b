/*
 * Writes each line to stderr, with a newline added.
 */
#include "platform/qt/debug_log.h"

#include <cstdio>

namespace plat::qt {
void debugLog(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }
}  // namespace plat::qt

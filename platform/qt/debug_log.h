/*
 * Declares the function that writes one diagnostic line to stderr.
 */
#pragma once
#include <string>

namespace plat::qt {
void debugLog(const std::string& line);
}

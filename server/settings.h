#pragma once
// The credentials the service accepts: those the app ships with.
#include <optional>
#include <string>

namespace vexa {

struct Settings {
    std::string serverKey;
    std::string serverPass;
    std::string twitterKey;
    std::string twitterPass;
    std::string twitterHandler;
};

// Reads the app's settings file; nullopt (with a reason) when unreadable or incomplete.
std::optional<Settings> loadSettings(const std::string& path, std::string& error);

}  // namespace vexa

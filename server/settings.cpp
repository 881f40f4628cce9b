/*
 * Reads the credentials from a JSON file and checks that the server pair is there, writing error
 * only when it returns nullopt.
 */
#include "server/settings.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace vexa {

std::optional<Settings> loadSettings(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read settings " + path;
        return std::nullopt;
    }
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object,
    // so the next test catches both cases.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
        error = "settings " + path + " is not a JSON object";
        return std::nullopt;
    }
    // A value that is missing or not a string becomes empty, so a numeric serverKEY is reported as
    // lacking.
    auto text = [&](const char* key) {
        auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // The order must follow the field order in Settings.
    Settings settings{text("serverKEY"), text("serverPASS"), text("twitterKEY"),
                      text("twitterPASS"), text("twitterHandler")};
    if (settings.serverKey.empty() || settings.serverPass.empty()) {
        error = "settings " + path + " lack serverKEY or serverPASS";
        return std::nullopt;
    }
    return settings;
}

}  // namespace vexa

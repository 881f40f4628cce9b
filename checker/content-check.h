#pragma once
// The content checker: walks every request the app makes against a live service, as the
// app makes it, and reports what fans would see wrong.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/field-check.h"

namespace vexa {

struct CheckOptions {
    std::string serviceURL;  // as the app's serverURL setting writes it
    std::string user, password;
    std::vector<std::pair<std::string, std::string>> storeOs;  // each pair is walked
    int maxPages = 200;  // a list that never ends is a problem of its own
    std::function<void(const std::string&)> progress;
};

struct CheckRow {
    std::string operation;  // "getDiscography media=dvd"
    std::string page;       // "1", "all", or a lyric key
    std::size_t records = 0;
    std::size_t problems = 0;
};

struct CheckProblem {
    std::string operation, page;
    vq::ContentProblem problem;
};

struct CheckReport {
    std::string service;
    bool unreachable = false;  // the service itself did not answer
    std::string error;
    std::vector<CheckRow> rows;
    std::vector<CheckProblem> problems;
    std::size_t addresses = 0;  // distinct addresses fetched
    bool clean() const { return !unreachable && problems.empty(); }
};

CheckReport checkContent(const CheckOptions& options);

// What the fan would see wrong with the file at one address (kind: PictureURL, AudioURL,
// PageURL or LinkURL), or nothing. Previews are asked for with Range, as the player does.
std::optional<std::string> addressProblem(const std::string& url, vq::fields::Kind kind,
                                          std::optional<plat::PixelSize> declared);

// The report as a table for people, or as JSON.
std::string reportTable(const CheckReport& report);
std::string reportJson(const CheckReport& report);

}  // namespace vexa

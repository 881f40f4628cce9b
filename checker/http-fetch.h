#pragma once
// Plain synchronous GETs for the content checker, over http or https.
#include <map>
#include <string>

namespace vexa {

struct Fetched {
    bool reached = false;  // an answer came, whatever its status
    int status = 0;
    std::string body;
    std::string error;                           // why nothing came
    std::map<std::string, std::string> headers;  // names in lower case

    std::string header(const std::string& lowerName) const {
        auto it = headers.find(lowerName);
        return it == headers.end() ? std::string{} : it->second;
    }
};

// Follows redirects; `range` is sent as the Range header when not empty.
Fetched httpGet(const std::string& url, const std::string& range = {});

}  // namespace vexa

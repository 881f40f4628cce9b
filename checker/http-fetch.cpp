/*
 * Makes one blocking GET and copies the answer into Fetched. An error status still sets reached;
 * error is filled only when no answer came.
 */
#include "checker/http-fetch.h"

#include <httplib.h>

#include <cctype>

namespace vexa {

Fetched httpGet(const std::string& url, const std::string& range) {
    Fetched out;
    // The search for the path's slash starts past "://", so the path begins after the host and
    // keeps the query.
    const size_t scheme = url.find("://");
    const size_t pathAt =
        scheme == std::string::npos ? std::string::npos : url.find('/', scheme + 3);
    const std::string origin = pathAt == std::string::npos ? url : url.substr(0, pathAt);
    const std::string path = pathAt == std::string::npos ? "/" : url.substr(pathAt);
    httplib::Client client(origin);
    if (!client.is_valid()) {
        out.error = "not an address the checker can reach";
        return out;
    }
    client.set_connection_timeout(5);
    client.set_read_timeout(15);
    client.set_follow_location(true);
    httplib::Headers headers;
    if (!range.empty()) headers.emplace("Range", range);
    auto answer = client.Get(path, headers);
    if (!answer) {
        out.error = httplib::to_string(answer.error());
        return out;
    }
    out.reached = true;
    out.status = answer->status;
    out.body = std::move(answer->body);
    for (const auto& [name, value] : answer->headers) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Lower-case keys let Fetched::header find a name however the server spells it; of
        // repeated headers the last stays.
        out.headers[lower] = value;
    }
    return out;
}

}  // namespace vexa

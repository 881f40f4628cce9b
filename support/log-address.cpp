/*
 * Masks an address in two passes: the user and password before the host first, then the query
 * values, one item at a time.
 */
#include "support/log-address.h"

#include <array>

namespace vq {

namespace {

// The match is exact, so "key" is masked but "Key" and "apikey" are not.
bool isCredential(std::string_view name) {
    static constexpr std::array<std::string_view, 5> names = {"password", "pass", "key", "token",
                                                              "secret"};
    for (std::string_view n : names)
        if (name == n) return true;
    return false;
}

}  // namespace

std::string addressForLog(std::string_view url) {
    std::string out(url);
    // user:password@host
    const size_t scheme = out.find("://");
    if (scheme != std::string::npos) {
        const size_t hostEnd = out.find_first_of("/?#", scheme + 3);
        // Searching back from the host's end takes the last @, so a password that holds an @ is
        // masked whole, while an @ in the path is left alone.
        const size_t at = out.rfind('@', hostEnd == std::string::npos ? out.size() : hostEnd);
        if (at != std::string::npos && at > scheme) out.replace(scheme + 3, at - scheme - 3, "***");
    }
    const size_t query = out.find('?');
    if (query == std::string::npos) return out;
    std::string masked = out.substr(0, query + 1);
    size_t start = query + 1;
    while (start <= out.size()) {
        size_t end = out.find_first_of("&#", start);
        if (end == std::string::npos) end = out.size();
        const std::string_view item = std::string_view(out).substr(start, end - start);
        const size_t eq = item.find('=');
        if (eq != std::string_view::npos && isCredential(item.substr(0, eq)))
            masked += std::string(item.substr(0, eq)) + "=***";
        else
            masked += item;
        if (end >= out.size()) break;
        masked += out[end];
        if (out[end] == '#') {
            masked += out.substr(end + 1);
            break;
        }
        start = end + 1;
    }
    return masked;
}

}  // namespace vq

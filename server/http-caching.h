#pragma once
// HTTP caching for what the service sends: validators (ETag, Last-Modified), lifetimes
// (Cache-Control), 304 on revalidation and gzip for JSON when the client asks for it.
// The answers are the same for every fan and change a few times a day, so a cache in
// front (a CDN, a proxy) can serve them; the lifetimes are the same as the export's.
#include <ctime>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace vexa {

inline constexpr int kAnswerMaxAge = 60;             // service answers: a minute
inline constexpr int kPageMaxAge = 300;              // article, video and link pages
inline constexpr int kMediaMaxAge = 30 * 24 * 3600;  // pictures and previews: a month

// A strong validator of the bytes: a 64-bit FNV-1a digest in quotes.
std::string entityTag(std::string_view body);
// An IMF-fixdate ("Thu, 01 Jan 2026 00:00:00 GMT").
std::string httpDate(std::time_t when);

// Whether the request's validators show the client already holds this version:
// If-None-Match when sent (a list, or *), else If-Modified-Since.
bool isNotModified(const httplib::Request& req, const std::string& etag, std::time_t lastModified);

// Sets the validators and the lifetime and then the body, compressed when it is JSON and
// the client takes gzip; a matching revalidation gets 304 with no body instead.
void sendCacheable(const httplib::Request& req, httplib::Response& res, std::string body,
                   const std::string& contentType, int maxAge, std::time_t lastModified);

// gzip of the bytes (RFC 1952), or "" when zlib fails.
std::string gzipped(std::string_view bytes);

}  // namespace vexa

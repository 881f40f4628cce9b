/*
 * Builds the caching side of an HTTP answer. sendCacheable takes a finished body, derives its tag,
 * sets the caching headers, and then either answers 304 through isNotModified or sends the body,
 * packed by gzipped when type, size and client allow. The functions share no mutable state, and
 * the caller supplies the lifetime and modification time.
 */
#include "server/http-caching.h"

#include <httplib.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>

namespace vexa {

namespace {

// Below this a compressed answer saves less than its own header costs.
constexpr size_t kGzipFrom = 256;

// Looks at the list item where "gzip" first appears, up to the next comma. From "gzip;q=0.5, br"
// it cuts "gzip;q=0.5", which contains "q=0" but also "q=0.", so it is accepted.
bool acceptsGzip(const httplib::Request& req) {
    const std::string accepted = req.get_header_value("Accept-Encoding");
    const size_t at = accepted.find("gzip");
    if (at == std::string::npos) return false;
    // "gzip;q=0" refuses it.
    const size_t end = accepted.find(',', at);
    const std::string item = accepted.substr(at, end == std::string::npos ? end : end - at);
    return item.find("q=0") == std::string::npos || item.find("q=0.") != std::string::npos;
}

std::optional<std::time_t> parseHttpDate(const std::string& text) {
    std::tm tm{};
    if (!strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S", &tm)) return std::nullopt;
    // timegm reads the fields as UTC; mktime would shift the result by the server's time zone.
    return timegm(&tm);
}

}  // namespace

std::string entityTag(std::string_view body) {
    std::uint64_t hash = 14695981039346656037ull;
    // The unsigned type matters: a signed char above 127 would be sign-extended and change the
    // upper bits of the hash.
    for (unsigned char c : body) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[24];
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
    return text;
}

std::string httpDate(std::time_t when) {
    std::tm tm{};
    gmtime_r(&when, &tm);
    char text[40];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return text;
}

// When If-None-Match is present it decides alone: a tag that fails to match means a full answer,
// even if the date would have matched. An unreadable date also leads to a full answer.
bool isNotModified(const httplib::Request& req, const std::string& etag, std::time_t lastModified) {
    if (req.has_header("If-None-Match")) {
        const std::string tags = req.get_header_value("If-None-Match");
        if (tags.find('*') != std::string::npos) return true;
        // A weak form of our tag (W/"...") names the same bytes for a GET.
        return tags.find(etag) != std::string::npos;
    }
    if (req.has_header("If-Modified-Since")) {
        auto since = parseHttpDate(req.get_header_value("If-Modified-Since"));
        return since && lastModified <= *since;
    }
    return false;
}

void sendCacheable(const httplib::Request& req, httplib::Response& res, std::string body,
                   const std::string& contentType, int maxAge, std::time_t lastModified) {
    const std::string etag = entityTag(body);
    const bool compressible = contentType.starts_with("application/json");
    // The headers are set before the 304 check so that a revalidated client receives the tag and a
    // renewed lifetime too.
    res.set_header("ETag", etag);
    res.set_header("Last-Modified", httpDate(lastModified));
    res.set_header("Cache-Control", "public, max-age=" + std::to_string(maxAge));
    // Set even when this answer goes out unpacked; otherwise a shared cache could hand a gzip copy
    // to a client that did not ask for it.
    if (compressible) res.set_header("Vary", "Accept-Encoding");
    // A handler's answer has no status yet (-1) until the library makes it 200, or 206 for a
    // Range.
    const bool whole = res.status == 200 || res.status == -1;
    // An error status set earlier by the handler is kept and never turned into 304.
    if (whole && isNotModified(req, etag, lastModified)) {
        res.status = 304;
        return;
    }
    if (compressible && body.size() >= kGzipFrom && acceptsGzip(req)) {
        std::string packed = gzipped(body);
        // If packing failed, the plain body goes out without the encoding header.
        if (!packed.empty()) {
            res.set_header("Content-Encoding", "gzip");
            body = std::move(packed);
        }
    }
    res.set_content(std::move(body), contentType);
}

std::string gzipped(std::string_view bytes) {
    z_stream stream{};
    // 15 + 16: a gzip wrapper rather than zlib's own.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete;
    // the string is cut to the real length afterwards.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // Released before the result is examined, so the failing path frees the stream as well.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return {};
    out.resize(stream.total_out);
    return out;
}

}  // namespace vexa

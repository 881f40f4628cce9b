/*
 * Carries out requests and downloads as blocking HTTP calls, then posts each completion to the
 * runtime instead of calling it directly. The URL is recorded before anything else, so a test can
 * see attempts made while offline or stalled. Those switches replace the outcome with a failure
 * that the caller receives by the same posted route.
 */
#include "tests/content/loopback-http.h"

#include <fstream>

#include <httplib.h>

namespace vq::test {

namespace {

// The defaults describe a failed connection, so an empty Fetched serves both for offline mode and
// for a URL with no slash after its host.
struct Fetched {
    bool connected = false;
    int status = -1;
    std::string body;
};

Fetched fetch(const std::string& method, const std::string& url, const plat::HttpHeaders& headers,
              const std::string& body, int timeoutMs) {
    auto schemeEnd = url.find("://");
    auto pathStart =
        schemeEnd == std::string::npos ? std::string::npos : url.find('/', schemeEnd + 3);
    if (pathStart == std::string::npos) return {};
    httplib::Client client(url.substr(0, pathStart));
    client.set_url_encode(false);
    if (timeoutMs > 0) {
        // The client takes seconds and microseconds: 1500 ms becomes 1 and 500000. Zero or less
        // leaves its default timeouts in place.
        client.set_read_timeout(timeoutMs / 1000, (timeoutMs % 1000) * 1000);
        client.set_connection_timeout(timeoutMs / 1000, (timeoutMs % 1000) * 1000);
    }
    httplib::Headers h(headers.begin(), headers.end());
    std::string path = url.substr(pathStart);
    auto result = method == "POST" ? client.Post(path, h, body, "application/octet-stream")
                                   : client.Get(path, h);
    if (!result) {
        Fetched f;
        f.connected = result.error() != httplib::Error::Connection;
        f.status = f.connected ? 0 : -1;
        return f;
    }
    return {true, result->status, result->body};
}

}  // namespace

void LoopbackHttp::request(const std::string& method, const std::string& url,
                           const plat::HttpHeaders& headers, const std::string& body, int timeoutMs,
                           Completion onComplete) {
    requested.push_back(url);
    sent.push_back({method, url, headers, body, timeoutMs});
    Fetched f = offline ? Fetched{} : fetch(method, url, headers, body, timeoutMs);
    plat::HttpResult r;
    r.status = f.status;
    r.text = f.body;
    r.isError = !f.connected;
    if (!f.connected)
        r.errorReason =
            f.status == -1 ? plat::HttpError::kNoConnection : plat::HttpError::kTransport;
    // Replaces the result after the fetch, so unless offline the request has still gone out; a
    // stalled download returns before any fetch.
    if (requestsStall) r = {true, 200, {}, plat::HttpError::kTimeout};
    runtime_.post([onComplete, r] { onComplete(r); });
}

void LoopbackHttp::download(const std::string& url, const std::filesystem::path& dir,
                            const std::string& fileName, DownloadCompletion onComplete) {
    requested.push_back(url);
    if (downloadsStall) {
        runtime_.post([onComplete] { onComplete({true, 0, {}, plat::HttpError::kTimeout}); });
        return;
    }
    Fetched f = offline ? Fetched{} : fetch("GET", url, {}, {}, 30000);
    // The file appears when the download is reported finished, as with the backend.
    runtime_.post([onComplete, f, target = dir / fileName] {
        plat::DownloadResult r;
        r.status = f.status;
        // Integer division accepts 200 to 299. A 404 writes no file and is reported as kStatus.
        if (f.connected && f.status / 100 == 2) {
            // The stream is a temporary that closes at the end of this statement, so its contents
            // are flushed before onComplete can open the file.
            std::ofstream(target, std::ios::binary) << f.body;
            r.path = target;
        } else {
            r.isError = true;
            r.errorReason = f.connected ? plat::HttpError::kStatus : plat::HttpError::kNoConnection;
        }
        onComplete(r);
    });
}

}  // namespace vq::test

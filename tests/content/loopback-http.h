#pragma once
// A plat::Http for tests that talks real HTTP to the local content server. Each request
// runs at once on the calling thread; its completion is queued on the runtime, like the
// backend's. Refused connections report status -1, as a missing network does.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/net/http.h"
#include "platform/runtime/runtime.h"

namespace vq::test {

class LoopbackHttp final : public plat::Http {
public:
    explicit LoopbackHttp(plat::Runtime& runtime) : runtime_(runtime) {}

    void request(const std::string& method, const std::string& url,
                 const plat::HttpHeaders& headers, const std::string& body, int timeoutMs,
                 Completion onComplete) override;
    void download(const std::string& url, const std::filesystem::path& dir,
                  const std::string& fileName, DownloadCompletion onComplete) override;

    // Every address asked for, in order.
    std::vector<std::string> requested;
    // Every request (not download) as it was asked for, in order.
    struct Sent {
        std::string method, url;
        plat::HttpHeaders headers;
        std::string body;
        int timeoutMs = 0;
    };
    std::vector<Sent> sent;
    // While set, every request fails as if the device had no network.
    bool offline = false;
    // While set, every download fails as one whose host stalled past the timeout.
    bool downloadsStall = false;
    // While set, every request fails as an answer that stalled past its timeout does.
    bool requestsStall = false;

private:
    plat::Runtime& runtime_;
};

}  // namespace vq::test

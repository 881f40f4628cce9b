#pragma once
// The HTTP client on QNetworkAccessManager. Lives on the UI thread; completions are
// handed to post so they run through the runtime's queue in arrival order.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/net/http.h"

class QNetworkAccessManager;

namespace plat::qt {

// A download unfinished after timeoutMs fails as a timeout; one bigger than maxBytes
// (announced or as it arrives) fails as too large. No picture of ours comes near it.
struct DownloadLimits {
    int timeoutMs = 30000;
    std::int64_t maxBytes = 32 * 1024 * 1024;
};

class NetHttp final : public Http {
public:
    using Post = std::function<void(std::function<void()>)>;

    explicit NetHttp(Post post, DownloadLimits limits = {});
    ~NetHttp() override;

    void request(const std::string& method, const std::string& url, const HttpHeaders& headers,
                 const std::string& body, int timeoutMs, Completion onComplete) override;
    void download(const std::string& url, const std::filesystem::path& dir,
                  const std::string& fileName, DownloadCompletion onComplete) override;
    // Requests and downloads sent and not yet finished.
    int inFlight() const { return inFlight_; }

private:
    Post post_;
    DownloadLimits limits_;
    int inFlight_ = 0;
    std::unique_ptr<QNetworkAccessManager> manager_;
};

}  // namespace plat::qt

#pragma once
// The HTTP client on QNetworkAccessManager. Lives on the UI thread; completions are
// handed to post so they run through the runtime's queue in arrival order.
#include <functional>
#include <memory>

#include "platform/net/http.h"

class QNetworkAccessManager;

namespace plat::qt {

class NetHttp final : public Http {
public:
    using Post = std::function<void(std::function<void()>)>;

    // A download that has not finished within downloadTimeoutMs fails as a timeout.
    static constexpr int kDownloadTimeoutMs = 30000;

    explicit NetHttp(Post post, int downloadTimeoutMs = kDownloadTimeoutMs);
    ~NetHttp() override;

    void request(const std::string& method, const std::string& url, const HttpHeaders& headers,
                 const std::string& body, int timeoutMs, Completion onComplete) override;
    void download(const std::string& url, const std::filesystem::path& dir,
                  const std::string& fileName, DownloadCompletion onComplete) override;

private:
    Post post_;
    int downloadTimeoutMs_;
    std::unique_ptr<QNetworkAccessManager> manager_;
};

}  // namespace plat::qt

#pragma once
// Asynchronous HTTP. Every completion runs later on the UI thread, through the
// runtime's queue, never inside the call that started the request.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/net/http-result.h"

namespace plat {

using HttpHeaders = std::map<std::string, std::string>;

// A finished download: path is the file written, set only on success.
struct DownloadResult {
    bool isError = false;
    int status = -1;
    std::filesystem::path path;
    std::string errorReason;
};

class Http {
public:
    using Completion = std::function<void(const HttpResult&)>;
    using DownloadCompletion = std::function<void(const DownloadResult&)>;

    virtual ~Http() = default;

    // GET follows redirects; a body is sent as given. A timeout of 0 means none.
    virtual void request(const std::string& method, const std::string& url,
                         const HttpHeaders& headers, const std::string& body, int timeoutMs,
                         Completion onComplete) = 0;

    // Fetches url into dir/fileName, whole or not at all: an interrupted or failed
    // download leaves no file of that name behind. The entry dir/fileName itself is
    // replaced (a link found there is replaced, never written through). A download
    // that has not finished in time (30 s) fails with HttpError::kTimeout.
    virtual void download(const std::string& url, const std::filesystem::path& dir,
                          const std::string& fileName, DownloadCompletion onComplete) = 0;
};

}  // namespace plat

#pragma once
// A minimal Twitter API client with application-only authentication: one token request
// with the app's consumer credentials, then calls that carry the bearer token.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/data/json.h"
#include "platform/net/http.h"
#include "platform/platform.h"
#include "service/debug-log.h"

namespace vq {

// What the Twitter client needs of the app's settings.
struct TwitterSettings {
    std::string api;  // the API's base address, ending in "/"
    std::string consumerKey, consumerSecret;
    std::string handler;     // the artist's account name
    std::string artistName;  // shown until the account has arrived
};

struct TwitterAnswer {
    // Absent after a transport error, a status other than 200 or a text that is not JSON.
    std::optional<plat::Json> decoded;
    std::string text;     // the answer as received
    std::string message;  // why nothing was sent; empty when the call went out
};

class TwitterClient {
public:
    // Names and values as texts (flags "true" or "false"); both are percent-encoded
    // when sent, so a value cannot add parameters of its own.
    using Parameters = std::map<std::string, std::string>;
    using Callback = std::function<void(const TwitterAnswer&)>;

    struct Call {
        std::string endpoint;  // such as "users/show"
        std::string method = "GET";
        Parameters parameters;
        Callback callback;
    };

    static constexpr const char* kNoTokenMessage =
        "You need to call 'init' before using 'getTweets'";
    static constexpr int kTimeoutMs = 30000;

    // apiBase is the twitterAPI setting.
    TwitterClient(plat::Platform& platform, const DebugLog& print, std::string apiBase);
    ~TwitterClient();
    TwitterClient(const TwitterClient&) = delete;
    TwitterClient& operator=(const TwitterClient&) = delete;

    // Asks for a bearer token; onDone(true) once one is kept. Until then, and after a
    // failure, the client has none.
    void init(const std::string& consumerKey, const std::string& consumerSecret,
              std::function<void(bool)> onDone);

    // An authenticated call to "1.1/" + endpoint + ".json". Without a token the callback
    // gets kNoTokenMessage at once and nothing is sent.
    void request(Call call);

    bool hasToken() const { return token_.has_value(); }

private:
    void send(const std::string& path, const std::string& method, const Parameters& parameters,
              plat::HttpHeaders headers, Callback callback);

    plat::Platform& platform_;
    const DebugLog& print_;
    std::string apiBase_;
    std::optional<std::string> token_;
    std::shared_ptr<bool> alive_;  // completions check it: the client may go first
};

}  // namespace vq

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
#include "support/debug-log.h"
#include "support/lifetime.h"

namespace plat {
struct Platform;
}

namespace vq {

// The settings the Twitter module reads: the API's base address (twitterAPI), the app's
// consumer credentials, the artist's handle and name.
struct TwitterSettings {
    std::string apiURL;
    std::string consumerKey, consumerSecret;
    std::string handle;
    std::string artistName;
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

    // apiURL: the API's base address (the twitterAPI setting).
    TwitterClient(plat::Platform& platform, std::string apiURL, const DebugLog& print);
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
    std::string apiURL_;
    const DebugLog& print_;
    std::optional<std::string> token_;
    Lifetime lifetime_;  // completions that outlive the client do nothing
};

}  // namespace vq

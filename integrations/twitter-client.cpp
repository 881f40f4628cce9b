/*
 * Sends Twitter requests through the platform's HTTP service and hands each result back as a
 * TwitterAnswer. init() trades the consumer credentials for the bearer token kept in token_, and
 * request() needs that token, so init() has to succeed first. Both go through send(), which
 * encodes the parameters, decodes the JSON and logs failed calls by path and status.
 */
#include "integrations/twitter-client.h"

#include "integrations/twitter-answers.h"
#include "platform/data/encoding.h"
#include "platform/platform.h"
#include "platform/runtime/runtime.h"

namespace vq {

namespace {

std::string parameterText(const TwitterClient::Parameters& parameters) {
    std::string text;
    for (const auto& [name, value] : parameters) {
        if (!text.empty()) text += '&';
        text += plat::urlEscape(name) + '=' + plat::urlEscape(value);
    }
    return text;
}

}  // namespace

TwitterClient::TwitterClient(plat::Platform& platform, std::string apiURL, const DebugLog& print)
    : platform_(platform), apiURL_(std::move(apiURL)), print_(print) {}

void TwitterClient::init(const std::string& consumerKey, const std::string& consumerSecret,
                         std::function<void(bool)> onDone) {
    // Dropped first, so that a call made during a renewal gets the no-token answer instead of
    // using the old token.
    token_.reset();
    // Key and secret are escaped separately, then joined by one ':' and encoded in Base64, the
    // form HTTP Basic authentication takes.
    std::string credentials =
        plat::base64Encode(plat::urlEscape(consumerKey) + ':' + plat::urlEscape(consumerSecret));
    send("oauth2/token", "POST", {{"grant_type", "client_credentials"}},
         {{"Authorization", "Basic " + credentials}},
         lifetime_.bind([this, onDone](const TwitterAnswer& answer) {
             if (answer.decoded) token_ = twitter::bearerToken(*answer.decoded);
             // The token is a credential: the log says only whether one came.
             if (!token_) print_("Twitter: no bearer token");
             if (onDone) onDone(token_.has_value());
         }));
}

void TwitterClient::request(Call call) {
    if (!token_) {
        // The callback is posted, not called from within request(), and the task owns it without
        // holding the client.
        platform_.runtime->post([callback = std::move(call.callback)] {
            if (callback) callback({std::nullopt, {}, kNoTokenMessage});
        });
        return;
    }
    send("1.1/" + call.endpoint + ".json", call.method.empty() ? "GET" : call.method,
         call.parameters, {{"Authorization", "Bearer " + *token_}}, std::move(call.callback));
}

void TwitterClient::send(const std::string& path, const std::string& method,
                         const Parameters& parameters, plat::HttpHeaders headers,
                         Callback callback) {
    // No slash is added here, so apiURL_ has to end with one: "1.1/users/show.json" is appended as
    // it is.
    std::string url = apiURL_ + path;
    std::string query = parameterText(parameters);
    std::string body;
    if (method == "POST")
        body = std::move(query);
    else if (!query.empty())
        url += '?' + query;
    headers["Content-Type"] = "application/x-www-form-urlencoded";

    platform_.http->request(
        method, url, headers, body, kTimeoutMs,
        lifetime_.bind([this, path, callback = std::move(callback)](const plat::HttpResult& r) {
            TwitterAnswer answer;
            answer.text = r.text;
            if (!r.isError && r.status == 200)
                answer.decoded = plat::jsonDecode(r.text);
            else
                print_("Twitter: " + path + " failed, status " + std::to_string(r.status));
            if (callback) callback(answer);
        }));
}

}  // namespace vq

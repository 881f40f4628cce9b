#pragma once
// A stand-in for the parts of the Twitter REST API the app reads: application-only
// token, the account's profile and its timeline.
#include <string>

#include "server/content.h"
#include "server/http-answer.h"
#include "server/operations.h"
#include "server/settings.h"

namespace vexa {

class TwitterApi {
public:
    TwitterApi(const Content& content, const Settings& settings, std::string bearerToken);

    // POST oauth2/token: Basic credentials of the app's consumer key and secret.
    HttpAnswer token(const std::string& authorization, const Params& params) const;
    // GET 1.1/users/show.json
    HttpAnswer usersShow(const std::string& authorization, const Params& params) const;
    // GET 1.1/statuses/user_timeline.json; tweet times are counted back from `nowSeconds`.
    HttpAnswer userTimeline(const std::string& authorization, const Params& params,
                            long long nowSeconds) const;

private:
    bool authorized(const std::string& authorization) const;
    bool isArtist(const Params& params) const;

    const Content& content_;
    const Settings& settings_;
    std::string bearerToken_;
};

}  // namespace vexa

#pragma once
// The artist's Twitter account: loading authenticates and reads the account into
// artistInfo; the timeline is read page by page into the app's social-post form.
#include <functional>
#include <memory>

#include "integrations/twitter-answers.h"
#include "integrations/twitter-client.h"
#include "support/owned-listeners.h"

namespace vq {

class Twitter {
public:
    static constexpr int kPageSize = 3;
    using OnPage = std::function<void(const TwitterPostList&)>;

    // artistInfo starts as the configured artist name and Twitter handle.
    Twitter(plat::Platform& platform, TwitterSettings settings, const DebugLog& print);
    Twitter(const Twitter&) = delete;
    Twitter& operator=(const Twitter&) = delete;

    // Where the account stands: not asked for or on its way, read into artistInfo, or
    // failed (the token refused, the account's answer missing or not a JSON object).
    enum class Account { Waiting, Arrived, Failed };

    // The first load in a run asks for the token, then for the account; later calls do
    // nothing. Until the account has arrived, and when either request fails, artistInfo
    // keeps its initial values.
    void load();

    TwitterArtistInfo artistInfo;
    Account account() const { return account_; }
    // Calls fn once the account has arrived or failed, for as long as `owner` lives.
    void onAccountSettled(const Lifetime& owner, std::function<void()> fn);

    // Reads the next page (the first when reset or when nothing was read yet) and calls
    // onPage with its posts, none of them read before: an empty list when the answer is
    // missing or does not decode.
    void getFeedTwitter(bool reset, OnPage onPage);

    const TwitterPostList& postsRead() const { return posts_; }
    const TwitterPostList& lastPage() const { return lastPage_; }
    TwitterClient& client() { return client_; }

private:
    void readAccount();
    void settle(Account account);

    TwitterSettings settings_;
    TwitterClient client_;
    TwitterPostList posts_, lastPage_;
    bool loaded_ = false;
    Account account_ = Account::Waiting;
    OwnedListeners settledListeners_;
    Lifetime lifetime_;
};

}  // namespace vq

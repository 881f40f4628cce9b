/*
 * Loads one Twitter account through two chained requests, the token first and the account's
 * details second, and reads its timeline in small pages. load() ends in settle() whether it
 * succeeds or fails. Posts are stamped with artistInfo as it stands when their page arrives, so
 * pages read before the account carry the configured name and handle.
 */
#include "integrations/twitter-account.h"

#include <set>

namespace vq {

namespace {

TwitterArtistInfo initialArtistInfo(const TwitterSettings& settings) {
    TwitterArtistInfo info;
    info.profileName = settings.artistName;
    info.profileHandler = settings.handle;
    return info;
}

}  // namespace

// artistInfo is declared before settings_, so it is filled from the parameter before the move
// empties it; client_ follows because it reads the address from settings_.
Twitter::Twitter(plat::Platform& platform, TwitterSettings settings, const DebugLog& print)
    : artistInfo(initialArtistInfo(settings)),
      settings_(std::move(settings)),
      client_(platform, settings_.apiURL, print) {}

void Twitter::load() {
    if (loaded_) return;
    loaded_ = true;
    client_.init(settings_.consumerKey, settings_.consumerSecret, lifetime_.bind([this](bool ok) {
        if (ok)
            readAccount();
        else
            settle(Account::Failed);
    }));
}

void Twitter::settle(Account account) {
    // Stored before the listeners run, so that account() already gives them the outcome.
    account_ = account;
    settledListeners_.tell();
}

void Twitter::onAccountSettled(const Lifetime& owner, std::function<void()> fn) {
    settledListeners_.add(owner, std::move(fn));
}

void Twitter::readAccount() {
    client_.request({"users/show",
                     "GET",
                     {{"screen_name", settings_.handle}, {"include_entities", "false"}},
                     lifetime_.bind([this](const TwitterAnswer& answer) {
                         if (!answer.decoded || !answer.decoded->is_object())
                             return settle(Account::Failed);
                         twitter::readAccount(*answer.decoded, artistInfo);
                         settle(Account::Arrived);
                     })});
}

void Twitter::getFeedTwitter(bool reset, OnPage onPage) {
    if (reset) {
        posts_.clear();
        lastPage_.clear();
    }
    TwitterClient::Parameters parameters{{"screen_name", settings_.handle},
                                         {"include_rts", "1"},
                                         {"trim_user", "1"},
                                         {"count", std::to_string(kPageSize)}};
    if (!posts_.empty()) {
        // max_id is inclusive: one tweet more, and the one already read is dropped.
        parameters["max_id"] = posts_.back().id;
        parameters["count"] = std::to_string(kPageSize + 1);
    }
    client_.request(
        {"statuses/user_timeline", "GET", std::move(parameters),
         lifetime_.bind([this, onPage = std::move(onPage)](const TwitterAnswer& answer) {
             TwitterPostList page;
             if (answer.decoded) {
                 // Built when the answer arrives, not when the request left, so it also covers
                 // pages that landed in between.
                 std::set<std::string> read;
                 for (const TwitterPost& p : posts_) read.insert(p.id);
                 for (TwitterPost& post : twitter::readTimeline(*answer.decoded, artistInfo)) {
                     // With posts already read, four are asked for: one repeat and three new. If
                     // the repeat does not come, the fourth new post is left for the next page.
                     if (static_cast<int>(page.size()) == kPageSize) break;
                     if (read.insert(post.id).second) page.push_back(std::move(post));
                 }
             }
             posts_.insert(posts_.end(), page.begin(), page.end());
             lastPage_ = page;
             if (onPage) onPage(page);
         })});
}

}  // namespace vq

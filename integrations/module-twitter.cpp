/*
 * Holds the artist's Twitter account details and the timeline posts read so far. load asks for a
 * token and, once it is granted, reads the account into artistInfo; getFeedTwitter adds one page
 * at a time to posts_, whose last id marks where the next page begins. Callbacks hold a weak_ptr
 * to alive_ and test it before touching the object, since answers may arrive after it is gone.
 */
#include "integrations/module-twitter.h"

#include <set>

#include "app/appConfig.h"
#include "app/context.h"
#include "service/server.h"

namespace vq {

namespace {

// Gives the screen a name and handle to show before the account arrives; without settings the
// fields keep their defaults.
TwitterArtistInfo initialArtistInfo(const AppConfig* config) {
    TwitterArtistInfo info;
    if (!config) return info;
    info.profileName = config->artistName.first + " " + config->artistName.last;
    info.profileHandler = config->twitterHandler;
    return info;
}

}  // namespace

Twitter::Twitter(Context& ctx)
    : artistInfo(initialArtistInfo(ctx.APP_CONFIG.get())),
      ctx_(ctx),
      client_(ctx),
      alive_(std::make_shared<bool>(true)) {}

Twitter::~Twitter() {
    *alive_ = false;
}

void Twitter::load() {
    // loaded_ is set only once settings exist, so a call made too early can be repeated, while
    // later calls do nothing.
    if (loaded_ || !ctx_.APP_CONFIG) return;
    loaded_ = true;
    // The server gets a function, not a number, so each call sees the count as it is then, and
    // nothing once this object is gone.
    if (ctx_.SERVER)
        ctx_.SERVER->twitterFollowers = [this, alive = std::weak_ptr<bool>(alive_)] {
            return alive.expired() ? std::nullopt : artistInfo.followersCount;
        };
    client_.init(ctx_.APP_CONFIG->twitterKEY, ctx_.APP_CONFIG->twitterPASS,
                 [this, alive = std::weak_ptr<bool>(alive_)](bool ok) {
                     if (ok && !alive.expired()) readAccount();
                 });
}

// Reads APP_CONFIG without a test: load, which leads here, has already required it.
void Twitter::readAccount() {
    client_.request(
        {"users/show",
         "GET",
         {{"screen_name", ctx_.APP_CONFIG->twitterHandler}, {"include_entities", "false"}},
         [this, alive = std::weak_ptr<bool>(alive_)](const TwitterAnswer& answer) {
             // A failed answer leaves the details as they were.
             if (alive.expired() || !answer.decoded) return;
             twitter::readAccount(*answer.decoded, artistInfo);
         }});
}

// Without reset the next older page is read; with it, reading starts again from the newest post.
void Twitter::getFeedTwitter(bool reset, OnPage onPage) {
    if (reset) {
        posts_.clear();
        lastPage_.clear();
    }
    TwitterClient::Parameters parameters{
        {"screen_name", ctx_.APP_CONFIG ? ctx_.APP_CONFIG->twitterHandler : std::string{}},
        {"include_rts", "1"},
        {"trim_user", "1"},
        {"count", std::to_string(kPageSize)}};
    if (!posts_.empty()) {
        // max_id is inclusive: one tweet more, and the one already read is dropped.
        parameters["max_id"] = posts_.back().id;
        // With a page size of 10 this asks for 11: the known post and 10 older ones.
        parameters["count"] = std::to_string(kPageSize + 1);
    }
    client_.request({"statuses/user_timeline", "GET", std::move(parameters),
                     [this, alive = std::weak_ptr<bool>(alive_),
                      onPage = std::move(onPage)](const TwitterAnswer& answer) {
                         if (alive.expired()) return;
                         TwitterPostList page;
                         if (answer.decoded) {
                             // Starts with the ids already held, so the post repeated by max_id is
                             // skipped, as is a duplicate within the answer.
                             std::set<std::string> read;
                             for (const TwitterPost& p : posts_) read.insert(p.id);
                             for (TwitterPost& post :
                                  twitter::readTimeline(*answer.decoded, artistInfo)) {
                                 // If the known post is absent from the answer, one post too many
                                 // may arrive. It is left out here and comes with the next page.
                                 if (static_cast<int>(page.size()) == kPageSize) break;
                                 if (read.insert(post.id).second) page.push_back(std::move(post));
                             }
                         }
                         // Stored before onPage runs, so a callback that asks for more continues
                         // after this page. A failed call also reaches onPage, with an empty page.
                         posts_.insert(posts_.end(), page.begin(), page.end());
                         lastPage_ = page;
                         if (onPage) onPage(page);
                     }});
}

}  // namespace vq

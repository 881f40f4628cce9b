#include "integrations/twitter-account.h"

#include <gtest/gtest.h>

#include "tests/integrations/twitter-fixture.h"

namespace vq::test {
namespace {

using TwitterModule = TwitterTest;

TEST_F(TwitterModule, LoadingAuthenticatesOnceAndFillsArtistInfoFromTheAccount) {
    Twitter twitter(platform, twitterSettings(*config), ctx->print);
    int told = 0;
    Lifetime listener;
    twitter.onAccountSettled(listener, [&] { ++told; });
    twitter.load();
    // Until the answers arrive, readers see the configured name and handler.
    EXPECT_EQ(twitter.artistInfo.profileName, "Velimar Quostra");
    EXPECT_EQ(twitter.artistInfo.profileHandler, config->twitterHandler);
    EXPECT_EQ(twitter.artistInfo.profileAvatarURL, "");
    EXPECT_FALSE(twitter.artistInfo.followersCount);
    // load() returns before an answer is handled, so the account is still Waiting here; settle()
    // then moves it to Arrived or, in the next test, to Failed.
    EXPECT_EQ(twitter.account(), Twitter::Account::Waiting);
    settle();
    // A load() after the account has arrived must send nothing and tell nobody: below, the log
    // still holds two requests and the listener's count is still 1.
    twitter.load();
    settle();
    EXPECT_EQ(twitter.account(), Twitter::Account::Arrived);
    EXPECT_EQ(told, 1);

    EXPECT_EQ(twitter.artistInfo.profileName, "Velimar Quostra");
    EXPECT_EQ(twitter.artistInfo.profileHandler, "VelimarQuostra1");
    EXPECT_EQ(twitter.artistInfo.profileAvatarURL,
              content->baseUrl() + "/media/img/avatar-twitter-96x96.png");
    EXPECT_EQ(twitter.artistInfo.followersCount, 482317);
    auto calls = twitterCalls();
    ASSERT_EQ(calls.size(), 2u) << "one token request, one account request";
    EXPECT_EQ(calls[0].path, "/twitter/oauth2/token");
    EXPECT_EQ(calls[1].path, "/twitter/1.1/users/show.json");
    EXPECT_EQ(calls[1].params.find("screen_name")->second, config->twitterHandler);
    EXPECT_EQ(calls[1].params.find("include_entities")->second, "false");
}

TEST_F(TwitterModule, AFailedTokenOrAccountAnswerLeavesArtistInfoAsItWas) {
    // calls is how many requests reach the service. Refused credentials end the load at the token
    // request, giving 1; an unknown account gets its token and fails on the request after it,
    // giving 2; a stopped service logs nothing, giving 0.
    struct Case {
        const char* what;
        std::string secret, handler;
        bool serviceDown;
        size_t calls;
    } cases[] = {
        {"refused credentials", "not the secret", "VelimarQuostra1", false, 1},
        {"unknown account", config->twitterPASS, "NinguemAqui", false, 2},
        {"a handler that would add a parameter", config->twitterPASS, "VelimarQuostra1&x=1", false,
         2},
        {"no service", config->twitterPASS, "VelimarQuostra1", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config->twitterPASS = c.secret;
        // The handler with "&x=1" has to travel as one screen_name value. Sent unescaped, it would
        // read as screen_name=VelimarQuostra1 plus x=1, the account would be found and the load
        // would not fail.
        config->twitterHandler = c.handler;
        content->clearRequestLog();
        // The loop does not start the service again, so the case that stops it must stay last in
        // the table.
        if (c.serviceDown) content->stop();

        Twitter twitter(platform, twitterSettings(*config), ctx->print);
        int told = 0;
        Lifetime listener;
        twitter.onAccountSettled(listener, [&] { ++told; });
        twitter.load();
        settle();
        EXPECT_EQ(twitter.account(), Twitter::Account::Failed) << "not taken for an account";
        EXPECT_EQ(told, 1) << "a screen waiting for the account hears of the failure";
        EXPECT_EQ(twitter.artistInfo.profileName, "Velimar Quostra");
        EXPECT_EQ(twitter.artistInfo.profileHandler, c.handler);
        EXPECT_EQ(twitter.artistInfo.profileAvatarURL, "");
        EXPECT_FALSE(twitter.artistInfo.followersCount);
        EXPECT_EQ(twitterCalls().size(), c.calls);
    }
}

TEST_F(TwitterModule, TheTimelinePagesByMaxIdAndStartsOverOnReset) {
    Twitter twitter(platform, twitterSettings(*config), ctx->print);
    twitter.load();
    settle();
    // Drops the token and account requests, so that calls[0] below is the first timeline request.
    content->clearRequestLog();

    std::vector<TwitterPostList> pages;
    auto readPage = [&](bool reset) {
        twitter.getFeedTwitter(reset, [&](const TwitterPostList& p) { pages.push_back(p); });
        settle();
    };
    // A missing parameter reads as "<absent>", which keeps it apart from one sent with an empty
    // value.
    auto param = [](const vexa::RequestRecord& r, const char* name) {
        auto it = r.params.find(name);
        return it == r.params.end() ? std::string("<absent>") : it->second;
    };
    auto ids = [](const TwitterPostList& posts) {
        std::vector<std::string> out;
        for (const TwitterPost& p : posts) out.push_back(p.id);
        return out;
    };

    // The first page, the page after it, then a reset that must go back to the first.
    readPage(false);
    readPage(false);
    readPage(true);
    ASSERT_EQ(pages.size(), 3u);
    auto calls = twitterCalls();
    ASSERT_EQ(calls.size(), 3u);

    ASSERT_EQ(pages[0].size(), 3u);
    EXPECT_EQ(param(calls[0], "count"), "3");
    EXPECT_EQ(param(calls[0], "max_id"), "<absent>");
    EXPECT_EQ(param(calls[0], "include_rts"), "1");
    EXPECT_EQ(param(calls[0], "trim_user"), "1");
    EXPECT_EQ(param(calls[0], "screen_name"), config->twitterHandler);

    // The second page starts at the last post read and leaves it out.
    EXPECT_EQ(param(calls[1], "count"), "4");
    EXPECT_EQ(param(calls[1], "max_id"), pages[0].back().id);
    // The second request asks for 4 to get 3 new posts: max_id is inclusive, so the answer begins
    // with the last post of page one, which is dropped before the page is delivered.
    ASSERT_EQ(pages[1].size(), 3u);
    for (const std::string& id : ids(pages[1])) {
        auto first = ids(pages[0]);
        EXPECT_EQ(std::find(first.begin(), first.end(), id), first.end()) << id;
    }

    EXPECT_EQ(param(calls[2], "count"), "3");
    EXPECT_EQ(param(calls[2], "max_id"), "<absent>");
    EXPECT_EQ(ids(pages[2]), ids(pages[0]));
    // The reset replaces what was read instead of adding to it. Had the three reads piled up,
    // postsRead() would hold 9 posts, with the first page in it twice.
    EXPECT_EQ(ids(twitter.postsRead()), ids(pages[0]));
    EXPECT_EQ(ids(twitter.lastPage()), ids(pages[0]));

    const TwitterPost& post = pages[0][0];
    EXPECT_EQ(post.name, "twitter");
    EXPECT_EQ(post.content, "Obrigado, Manaus! Que noite.");
    // The requests set trim_user, which leaves the profile out of the tweets, so the handler and
    // avatar of a post come from artistInfo as load() filled it.
    EXPECT_EQ(post.profileHandler, twitter.artistInfo.profileHandler);
    EXPECT_EQ(post.profileAvatarURL, twitter.artistInfo.profileAvatarURL);
    EXPECT_TRUE(post.datetime.day.present && post.datetime.month.present &&
                post.datetime.year.present && post.datetime.min.present);
}

TEST_F(TwitterModule, AMissingTimelineAnswerGivesAnEmptyPageAndKeepsWhatWasRead) {
    Twitter twitter(platform, twitterSettings(*config), ctx->print);
    std::optional<TwitterPostList> page;
    auto readPage = [&] {
        // Emptied before each read, so that a callback that never ran (no value) differs from one
        // that delivered an empty page.
        page.reset();
        twitter.getFeedTwitter(false, [&](const TwitterPostList& p) { page = p; });
        settle();
    };
    // Without a token the callback still runs, with an empty page, and no request goes out; a
    // screen waiting for the page is not left hanging.
    readPage();  // no token yet
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->empty());
    EXPECT_TRUE(twitterCalls().empty());

    twitter.load();
    settle();
    readPage();
    ASSERT_EQ(page->size(), 3u);
    // Stopped only after a good page, so the failed read has three earlier posts that it could
    // wrongly clear.
    content->stop();
    readPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->empty());
    EXPECT_EQ(twitter.postsRead().size(), 3u);
}

}  // namespace
}  // namespace vq::test

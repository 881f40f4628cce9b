#include "integrations/twitter-client.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/data/encoding.h"
#include "tests/integrations/twitter-fixture.h"

namespace vq::test {
namespace {

using TwitterClientTest = TwitterTest;

// Keys and secrets with characters that mean something in the credentials: only
// escaping each before joining them lets the service split and read them back.
TEST_F(TwitterClientTest, BasicCredentialsAreBuiltFromTheEscapedKeyAndSecret) {
    // The server pair is what the service is configured with, the app pair what the client sends.
    // In the last case both join to k3y:a:b9Z when left unescaped, so a wrong pair would pass;
    // escaped first, they are k3y:a%3Ab9Z and k3y%3Aa:b9Z, and the service can tell them apart.
    struct Case {
        const char *serverKey, *serverSecret, *appKey, *appSecret;
        bool accepted;
    } cases[] = {
        {"k:e%41y+1", "s&e:c=ret/é", "k:e%41y+1", "s&e:c=ret/é", true},
        {"vQ7tK2mX9pL4", "Zr5Tq8Wm2Kx7", "vQ7tK2mX9pL4", "Zr5Tq8Wm2Kx7", true},
        {"vQ7tK2mX9pL4", "Zr5Tq8Wm2Kx7", "vQ7tK2mX9pL4", "wrong", false},
        {"k3y", "a:b9Z", "k3y:a", "b9Z", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appKey + std::string(" / ") + c.appSecret);
        std::filesystem::create_directories(root);
        auto settings = root / "settings.json";
        // The stream is a temporary that closes at the end of this statement, so the settings are
        // fully written before the service starts and reads them.
        std::ofstream(settings) << plat::Json{
            {"serverKEY", "u"},
            {"serverPASS", "p"},
            {"twitterKEY", c.serverKey},
            {"twitterPASS", c.serverSecret},
            {"twitterHandler",
             "VelimarQuostra1"}}.dump();
        vexa::ServerOptions options;
        // Port 0 lets the system pick a free port, which is why baseUrl() is read only after
        // start() has succeeded.
        options.port = 0;
        options.settingsPath = settings.string();
        vexa::ContentServer service(options);
        ASSERT_TRUE(service.start()) << service.error();
        config->twitterAPI = service.baseUrl() + "/twitter/";

        std::vector<std::string> log;
        ctx->DEBUG = true;
        // Collects what is printed through ctx->print, the same printer the client gets, for the
        // search for leaked credentials below.
        ctx->print.setSink([&](std::string_view line) { log.emplace_back(line); });
        TwitterClient client(platform, config->twitterAPI, ctx->print);
        // Three states: no value if the callback never ran, otherwise whether the token was
        // granted.
        std::optional<bool> done;
        client.init(c.appKey, c.appSecret, [&](bool ok) { done = ok; });
        settle();
        ASSERT_TRUE(done);
        EXPECT_EQ(*done, c.accepted);
        EXPECT_EQ(client.hasToken(), c.accepted);

        // The credentials reach the service and nothing else.
        std::string basic =
            plat::base64Encode(plat::urlEscape(c.appKey) + ':' + plat::urlEscape(c.appSecret));
        // The joined form is searched for as well, since base64 can be decoded by anyone and would
        // give away both the key and the secret.
        for (const std::string& line : log) {
            EXPECT_EQ(line.find(c.appKey), std::string::npos) << line;
            EXPECT_EQ(line.find(c.appSecret), std::string::npos) << line;
            EXPECT_EQ(line.find(basic), std::string::npos) << line;
        }
        // In a URL the secret would appear escaped, so that is the form to look for.
        for (const std::string& url : http.requested)
            EXPECT_EQ(url.find(plat::urlEscape(c.appSecret)), std::string::npos) << url;
    }
}

TEST_F(TwitterClientTest, CallsCarryTheBearerTokenAndEncodeTheirParameters) {
    TwitterClient client(platform, config->twitterAPI, ctx->print);
    std::optional<bool> done;
    client.init(config->twitterKEY, config->twitterPASS, [&](bool ok) { done = ok; });
    settle();
    ASSERT_EQ(done, true);

    std::optional<TwitterAnswer> got;
    client.request({"users/show",
                    "GET",
                    {{"screen_name", config->twitterHandler}, {"include_entities", "false"}},
                    [&](const TwitterAnswer& a) { got = a; }});
    settle();
    ASSERT_TRUE(got);
    ASSERT_TRUE(got->decoded) << got->text;
    EXPECT_EQ((*got->decoded)["screen_name"], config->twitterHandler);
    EXPECT_TRUE(got->message.empty());

    // A value with "&" and "=" stays one value; the failed answer decodes to nothing.
    got.reset();
    // Leaves only the coming request in the log, so the count of 1 below does not include the
    // token request or the first call.
    content->clearRequestLog();
    client.request(
        {"users/show",
         "",
         {{"screen_name", "VelimarQuostra1&include_entities=true"}, {"include_entities", "false"}},
         [&](const TwitterAnswer& a) { got = a; }});
    settle();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->decoded);
    // The body of a failed answer stays readable in text although decoded is empty.
    EXPECT_NE(got->text.find("User not found"), std::string::npos) << got->text;
    auto calls = twitterCalls();
    ASSERT_EQ(calls.size(), 1u);
    // The call gave an empty method, which is sent as GET.
    EXPECT_EQ(calls[0].method, "GET");
    // The caller names only "users/show"; the client adds the version in front and ".json" behind.
    EXPECT_EQ(calls[0].path, "/twitter/1.1/users/show.json");
    // Had the "&" gone out unescaped, the service would have seen include_entities twice, once as
    // "true".
    EXPECT_EQ(calls[0].params.count("include_entities"), 1u);
    EXPECT_EQ(calls[0].params.find("include_entities")->second, "false");
    EXPECT_EQ(calls[0].params.find("screen_name")->second, "VelimarQuostra1&include_entities=true");
}

TEST_F(TwitterClientTest, ACallWithoutATokenReportsItsMessageAndSendsNothing) {
    // The two ways to have no token, never asked for and refused, must look the same to the
    // caller.
    for (bool triedInit : {false, true}) {
        SCOPED_TRACE(triedInit ? "after a refused token request" : "before init");
        http.requested.clear();
        TwitterClient client(platform, config->twitterAPI, ctx->print);
        if (triedInit) {
            client.init(config->twitterKEY, "not the secret", {});
            settle();
            // The refused token request was a real one; it is cleared so that the final check
            // covers request() alone.
            http.requested.clear();
        }
        std::optional<TwitterAnswer> got;
        client.request({"statuses/user_timeline",
                        "GET",
                        {{"screen_name", config->twitterHandler}},
                        [&](const TwitterAnswer& a) { got = a; }});
        // Even though the outcome is known at once, it is delivered later, so callers can rely on
        // request() returning before their callback runs.
        EXPECT_FALSE(got) << "the callback runs later, not inside the call";
        settle();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->message, TwitterClient::kNoTokenMessage);
        EXPECT_TRUE(got->text.empty());
        EXPECT_FALSE(got->decoded);
        EXPECT_TRUE(http.requested.empty());
    }
}

}  // namespace
}  // namespace vq::test

// nginx serving the service's export, started as this test's own process: the checker
// finds it clean, and it speaks HTTP as fans' caches need.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "checker/content-check.h"
#include "server/content-server.h"
#include "server/http-caching.h"
#include "tests/nginx/nginx-process.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One export and one nginx process serve the whole suite through the static members, while each
// test has its own client and settings.
class NginxServing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp writes the final name over the six X's, so it needs a string it may change. Each
        // run gets a folder of its own.
        std::string pattern = (fs::temp_directory_path() / "vexa-nginx-XXXXXX").string();
        prefix = new std::string(mkdtemp(pattern.data()));
        nginx = new NginxExport;
        // A failed start is only noted here. SetUp() reports it for each test, along with the
        // reason.
        started = nginx->start(*prefix);
    }
    static void TearDownTestSuite() {
        // Goes before the folder is removed, since that folder is what nginx was started on.
        delete nginx;
        // With an error code remove_all reports trouble there instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(*prefix, ec);
        delete prefix;
    }
    void SetUp() override {
        ASSERT_TRUE(started) << nginx->error();
        client = std::make_unique<httplib::Client>("127.0.0.1", nginx->port());
        // Leaves bodies as they were sent; the client would otherwise unpack the gzip answers
        // itself.
        client->set_decompress(false);
        std::string error;
        // Comes before the line below, which must not dereference an empty result.
        ASSERT_TRUE(loadSettings(ContentServer::defaultSettingsPath(), error)) << error;
        settings = *loadSettings(ContentServer::defaultSettingsPath(), error);
    }
    // Adds the key, password, store and system to a request. The query is put in as it is, so it
    // must already be fit for a URL.
    std::string service(const std::string& query) const {
        return "/json/?" + query + "&user=" + settings.serverKey +
               "&password=" + settings.serverPass + "&store=google&os=android";
    }

    static std::string* prefix;
    static NginxExport* nginx;
    static bool started;
    std::unique_ptr<httplib::Client> client;
    Settings settings;
};

std::string* NginxServing::prefix = nullptr;
NginxExport* NginxServing::nginx = nullptr;
bool NginxServing::started = false;

TEST_F(NginxServing, TheCheckerFindsItClean) {
    CheckOptions o;
    o.serviceURL = nginx->serviceUrl();
    o.user = settings.serverKey;
    o.password = settings.serverPass;
    // Both stores are checked, each with its own system.
    o.storeOs = {{"apple", "ios"}, {"google", "android"}};
    const CheckReport report = checkContent(o);
    std::string problems;
    for (const auto& p : report.problems)
        problems += p.operation + " " + p.problem.field + " " + p.problem.fanSees + "\n";
    EXPECT_TRUE(report.clean()) << report.error << problems;
    // A clean report means little if hardly anything was looked at, so a minimum of rows is asked
    // for too.
    EXPECT_GT(report.rows.size(), 100u);
}

// The same answers as our service for what the app asks and for what it should not.
TEST_F(NginxServing, AnswersAsOurServiceDoes) {
    ServerOptions options;
    // Port 0 lets the system choose a free one, which port() gives after the start.
    options.port = 0;
    // Our service names nginx's address as its own, so that links inside the two answers are equal
    // and the bodies can be compared.
    options.publicUrl = nginx->baseUrl();
    ContentServer ours(options);
    ASSERT_TRUE(ours.start()) << ours.error();
    httplib::Client direct("127.0.0.1", ours.port());
    struct Case {
        std::string query;
        int status;
    } cases[] = {
        {service("type=getNews&num=10&page=2"), 200},
        {service("type=getNews&num=10&page=99"), 200},  // past the end: an empty page
        {service("type=getDiscography&media=dvd&num=10&page=1"), 200},
        {service("type=getLyric&musicid=7891234500107-1"), 200},
        {service("type=getLyric&musicid=0000-1"), 200},  // no such lyric: false
        {service("type=getProfile"), 200},
        {service("type=getSomethingElse"), 200},  // unknown: no envelope
        {"/json/?type=getNews&num=10&page=1&user=x&password=y", 403},
    };
    // Each status is held against the expected one, not just against the other server's, so the
    // two cannot agree on a wrong answer.
    for (const Case& c : cases) {
        auto a = client->Get(c.query), b = direct.Get(c.query);
        ASSERT_TRUE(a && b) << c.query;
        EXPECT_EQ(a->status, c.status) << c.query;
        EXPECT_EQ(b->status, c.status) << c.query;
        // The bodies are compared as parsed JSON, where spacing and the order of keys do not
        // count. For the refused request the status is enough.
        if (c.status == 200) {
            EXPECT_EQ(json::parse(a->body), json::parse(b->body)) << c.query;
        }
    }
}

TEST_F(NginxServing, CachesCanKeepWhatItServes) {
    const std::string path = service("type=getNews&num=10&page=1");
    auto first = client->Get(path, {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(first->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(first->get_header_value("Cache-Control"),
              "public, max-age=" + std::to_string(kAnswerMaxAge));
    EXPECT_NE(first->get_header_value("Content-Type").find("application/json"), std::string::npos);
    // Sends back the tag just received, as a cache does to ask whether its copy still holds; 304
    // says yes without sending the body again.
    auto again = client->Get(path, {{"If-None-Match", first->get_header_value("ETag")}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);

    // Both ends of a byte range are included, so 0-99 is 100 bytes, and 206 marks a partial
    // answer.
    auto audio = client->Get("/media/audio/7891234500107-1.wav", {{"Range", "bytes=0-99"}});
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->status, 206);
    EXPECT_EQ(audio->body.size(), 100u);
    // Media may be kept for 30 days: 30 times 86400 seconds is 2592000.
    EXPECT_NE(audio->get_header_value("Cache-Control").find("max-age=2592000"), std::string::npos);
    auto page = client->Get("/news/1", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Encoding"), "gzip");
}

}  // namespace
}  // namespace vexa

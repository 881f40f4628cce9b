// The server over HTTP on 127.0.0.1 with a port chosen by the OS.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "server/content-server.h"
#include "server/text-codec.h"

namespace vexa {
namespace {

using nlohmann::json;

// Each test gets a server and client of its own, so faults, log records and a stopped server do
// not carry over into the next one.
class Http : public ::testing::Test {
protected:
    void SetUp() override {
        ServerOptions options;
        options.port = 0;
        server = std::make_unique<ContentServer>(options);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // server and client without checking them.
        ASSERT_TRUE(server->start()) << server->error();
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    }

    // Adds the credentials, store and system after the query, so callers write just the part that
    // matters to them. The values go in unescaped.
    std::string service(const std::string& query) {
        const Settings& s = server->settings();
        return "/json/?" + query + "&user=" + s.serverKey + "&password=" + s.serverPass +
               "&store=google&os=android";
    }

    std::unique_ptr<ContentServer> server;
    std::unique_ptr<httplib::Client> client;
};

// The same server is asked under its numeric address, under localhost and under a malformed name.
// The first two must come back in the addresses it writes; the third must leave no trace, yet
// still be answered with 200.
TEST_F(Http, ContentAddressesUseTheHostTheClientReached) {
    auto res = client->Get(service("type=getFeaturedAlbum"));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    std::string url = json::parse(res->body)["getFeaturedAlbum"]["image"]["@2x"]["url"];
    EXPECT_EQ(url, server->baseUrl() + "/media/img/featured-mare-alta-1080x1080.jpg");

    // Setting Host by hand changes the name the server sees, while the connection still goes to
    // 127.0.0.1.
    httplib::Headers viaName = {{"Host", "localhost:" + std::to_string(server->port())}};
    res = client->Get(service("type=getProfile"), viaName);
    ASSERT_TRUE(res);
    EXPECT_TRUE(json::parse(res->body)["getProfile"]["image"]["url"].get<std::string>().starts_with(
        "http://localhost:" + std::to_string(server->port()) + "/media/"));

    // A Host header that is not a plain host name is not copied into answers.
    res = client->Get(service("type=getProfile"), {{"Host", "evil\"host"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body.find("evil"), std::string::npos);
}

// Width and height from a PNG header or a JPEG start-of-frame segment.
std::pair<int, int> pictureSize(const std::string& bytes) {
    // The cast matters where char is signed: a byte such as 0x80 would turn negative and spoil the
    // shifts below. Reading past the end throws, which fails the test.
    auto at = [&](size_t i) { return static_cast<unsigned char>(bytes.at(i)); };
    if (bytes.starts_with("\x89PNG")) {
        // PNG keeps width in bytes 16 to 19 and height in 20 to 23, high byte first. Reading the
        // low two of each is enough up to 65535: 1080 is stored as 00 00 04 38, and 4 * 256 + 56 =
        // 1080.
        return {(at(18) << 8) | at(19), (at(22) << 8) | at(23)};
    }
    // FF C0 starts the frame header of a baseline JPEG. After the two marker bytes come two of
    // length and one of precision, so height lies at offset 5 and width at 7, the reverse of PNG's
    // order. A progressive JPEG uses another marker; with no FF C0 found the size is 0 by 0, which
    // matches no real picture.
    size_t sof = bytes.find("\xff\xc0");
    if (sof == std::string::npos) return {0, 0};
    return {(at(sof + 7) << 8) | at(sof + 8), (at(sof + 5) << 8) | at(sof + 6)};
}

// Accepts a size written either as a number or as a string, so 600 and "600" compare equal. Text
// that does not start with a number makes stoi throw.
int asNumber(const json& v) {
    return v.is_string() ? std::stoi(v.get<std::string>()) : v.get<int>();
}

// Walks the whole answer depth first and appends to both lists, so one pair of lists can gather
// several answers. An object that counts as a picture is still searched for more inside it.
void collectAddresses(const json& v, std::vector<json>& images, std::vector<std::string>& links) {
    if (v.is_object()) {
        // All three keys are required because the caller compares the served picture with its
        // declared width and height.
        if (v.contains("url") && v.contains("width") && v.contains("height")) images.push_back(v);
        for (const char* key : {"imageURL", "profileAvatarURL", "previewURL", "webURL", "videoURL",
                                "appURL", "buyDiscURL", "buyDigitalAlbumURL", "buyMusicURL"}) {
            // An address that is absent, null or empty is passed over; only non-empty strings
            // become links to fetch.
            auto it = v.find(key);
            if (it != v.end() && it->is_string() && !it->get<std::string>().empty())
                links.push_back(*it);
        }
        for (const auto& [key, child] : v.items()) collectAddresses(child, images, links);
    } else if (v.is_array()) {
        for (const json& child : v) collectAddresses(child, images, links);
    }
}

// Gathers addresses from nine operations first, then fetches them. Pictures are checked for status
// and real size, other links for status alone.
TEST_F(Http, EveryAddressTheContentNamesIsServedPicturesAtTheirDeclaredSize) {
    std::vector<json> images;
    std::vector<std::string> links;
    for (const char* query :
         {"type=getNews&num=-1", "type=getVideos&num=-1", "type=getEvents&num=-1",
          "type=getPhotos&num=-1", "type=getDiscography&num=-1", "type=getSocialFeed&num=-1",
          "type=getOtherArtists", "type=getProfile", "type=getFeaturedAlbum"}) {
        auto res = client->Get(service(query));
        // The result is tested before its status is read, because a failed request leaves no
        // response to look into.
        ASSERT_TRUE(res && res->status == 200) << query;
        collectAddresses(json::parse(res->body), images, links);
    }
    // Guards against a hollow pass: if the answers or the collecting came up empty, the loops
    // below would have nothing to check and succeed.
    EXPECT_GT(images.size(), 250u);
    const std::string base = server->baseUrl();
    for (const json& image : images) {
        std::string url = image["url"];
        // Has to hold before the next step cuts the base off by its length; with another prefix
        // the cut would give a meaningless path.
        ASSERT_TRUE(url.starts_with(base)) << url;
        auto pic = client->Get(url.substr(base.size()));
        ASSERT_TRUE(pic && pic->status == 200) << url;
        EXPECT_EQ(pictureSize(pic->body),
                  std::make_pair(asNumber(image["width"]), asNumber(image["height"])))
            << url;
    }
    // Links repeat across answers, so each is fetched once. Pictures are not thinned out this way,
    // since one address could be declared with different sizes.
    std::set<std::string> distinct(links.begin(), links.end());
    for (const std::string& link : distinct) {
        ASSERT_TRUE(link.starts_with(base)) << link;
        auto res = client->Get(link.substr(base.size()));
        ASSERT_TRUE(res) << link;
        EXPECT_EQ(res->status, 200) << link;
    }
}

// The whole file is fetched first and serves as the reference: each partial body must equal the
// same slice of it.
TEST_F(Http, AudioPreviewsAnswerRangeRequests) {
    auto res = client->Get(service("type=getPreviewAlbums&num=1&page=1"));
    ASSERT_TRUE(res);
    std::string url = json::parse(res->body)["getPreviewAlbums"][0]["musics"][0]["previewURL"];
    std::string path = url.substr(server->baseUrl().size());

    auto whole = client->Get(path);
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->status, 200);
    EXPECT_EQ(whole->get_header_value("Accept-Ranges"), "bytes");
    EXPECT_EQ(whole->body.substr(0, 4), "RIFF");
    EXPECT_EQ(whole->body.substr(8, 4), "WAVE");
    const size_t size = whole->body.size();
    // A little under the full length, to leave slack: 16000 samples of 2 bytes for 29 seconds are
    // 928000 bytes, while thirty seconds take 960000.
    EXPECT_GT(size, 16000u * 2 * 29);  // thirty seconds of 16-bit samples

    struct Case {
        std::string range;
        size_t from, length;
    };
    // Range ends are inclusive, so 0-99 is 100 bytes. An open range runs to the end of the file,
    // and one with only a number after the dash counts from the end: -16 is the last sixteen
    // bytes.
    const Case cases[] = {
        {"bytes=0-99", 0, 100},
        {"bytes=1000-1999", 1000, 1000},
        {"bytes=" + std::to_string(size - 10) + "-", size - 10, 10},
        {"bytes=-16", size - 16, 16},
    };
    for (const Case& c : cases) {
        auto part = client->Get(path, {{"Range", c.range}});
        ASSERT_TRUE(part) << c.range;
        EXPECT_EQ(part->status, 206) << c.range;
        EXPECT_EQ(part->body, whole->body.substr(c.from, c.length)) << c.range;
        // The part after the slash is the size of the whole file, not of the part sent.
        EXPECT_TRUE(part->get_header_value("Content-Range").ends_with("/" + std::to_string(size)));
    }
    // A range that starts past the last byte has nothing to send, so it is refused with 416
    // instead of being answered with an empty part.
    auto beyond = client->Get(path, {{"Range", "bytes=" + std::to_string(size + 10) + "-"}});
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->status, 416);
}

// Asks for several ranges in one header. Those that overlap or are too many are answered with 200
// and the plain file, so the reply cannot grow far beyond the file's own size.
TEST_F(Http, RangesThatWouldMultiplyAnAnswerGetItWholeOnce) {
    const std::string path = "/media/audio/7891234500107-1.wav";
    auto whole = client->Get(path);
    ASSERT_TRUE(whole);
    const size_t size = whole->body.size();
    // 1024 ranges, each covering the whole file; honoured literally, they would make an answer
    // about 1024 times its size.
    std::string manyOpen = "bytes=0-";
    for (int i = 1; i < 1024; ++i) manyOpen += ",0-";
    // Forty single bytes, 0-0, 10-10 and so on up to 390-390. They neither overlap nor touch, so
    // their number alone is the reason to send the file whole.
    std::string manyApart = "bytes=0-0";
    for (int i = 1; i < 40; ++i)
        manyApart += "," + std::to_string(i * 10) + "-" + std::to_string(i * 10);
    struct Case {
        std::string range;
        int status;
    } const cases[] = {
        {manyOpen, 200},
        {"bytes=0-99,50-149", 200},                              // overlapping
        {"bytes=-100," + std::to_string(size - 50) + "-", 200},  // a suffix over a tail
        {manyApart, 200},                                        // more parts than served
        {"bytes=0-9,20-29", 206},                                // apart: served as asked
    };
    for (const Case& c : cases) {
        auto res = client->Get(path, {{"Range", c.range}});
        ASSERT_TRUE(res) << c.range.substr(0, 40);
        EXPECT_EQ(res->status, c.status) << c.range.substr(0, 40);
        // A 206 with two ranges wraps its parts in multipart framing, so its body is not compared
        // with the file; only the size limit below applies to it.
        if (c.status == 200) {
            EXPECT_EQ(res->body, whole->body) << c.range.substr(0, 40);
        }
        // The extra 1000 bytes leave room for multipart framing but not for a second copy of the
        // file.
        EXPECT_LT(res->body.size(), size + 1000) << c.range.substr(0, 40);
    }
}

TEST_F(Http, EachFaultModeBreaksTheAnswerItsWay) {
    struct Case {
        std::string fault;
        // Takes the whole Result instead of a response, because a dropped connection yields no
        // response and the check has to be able to say so.
        std::function<void(const httplib::Result&)> check;
    };
    const Case cases[] = {
        {"500",
         [](const httplib::Result& r) {
             // Within a lambda a failed ASSERT leaves just the lambda. That is enough to protect
             // the lines after it, and the loop goes on to the next fault.
             ASSERT_TRUE(r);
             EXPECT_EQ(r->status, 500);
         }},
        {"not-json",
         [](const httplib::Result& r) {
             ASSERT_TRUE(r);
             EXPECT_EQ(r->status, 200);
             // With exceptions turned off the parser marks bad input as discarded instead of
             // throwing, so broken JSON can be asserted as the wanted outcome.
             EXPECT_TRUE(json::parse(r->body, nullptr, false).is_discarded());
         }},
        {"no-envelope",
         [](const httplib::Result& r) {
             ASSERT_TRUE(r);
             json body = json::parse(r->body);
             EXPECT_TRUE(body.is_object());
             EXPECT_FALSE(body.contains("getNews"));
         }},
        {"drop", [](const httplib::Result& r) { EXPECT_FALSE(r); }},
        {"delay:20",
         [](const httplib::Result& r) {
             ASSERT_TRUE(r);
             EXPECT_TRUE(json::parse(r->body).contains("getNews"));
             EXPECT_EQ(r->get_header_value("X-Vexa-Fault"), "delay:20");
         }},
    };
    for (const Case& c : cases) {
        // The checks are shared code, so a failure would not show which mode it belongs to without
        // this trace.
        SCOPED_TRACE(c.fault);
        // Each round sets a new fault on the same operation without clearing the last one, relying
        // on the new one to take its place. The parsed value is dereferenced unchecked, so a new
        // case must name a mode that parseFault accepts.
        server->setFault("getNews", *parseFault(c.fault));
        c.check(client->Get(service("type=getNews&num=10&page=1")));
        // other operations are untouched
        auto other = client->Get(service("type=getVideos&num=10&page=1"));
        ASSERT_TRUE(other);
        EXPECT_TRUE(json::parse(other->body).contains("getVideos"));
    }
    // Cleared first so that "*" stands alone: getVideos has no fault of its own, and a 500 can
    // come only from the wildcard.
    server->clearFaults();
    server->setFault("*", *parseFault("500"));
    auto all = client->Get(service("type=getVideos&num=10&page=1"));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->status, 500);
}

TEST_F(Http, MediaFaultsBreakPicturesAndPreviewsOnly) {
    auto res = client->Get(service("type=getPreviewAlbums&num=1&page=1"));
    ASSERT_TRUE(res);
    const json album = json::parse(res->body)["getPreviewAlbums"][0];
    const std::string base = server->baseUrl();
    const std::string audio =
        album["musics"][0]["previewURL"].get<std::string>().substr(base.size());
    const std::string picture = album["image"]["url"].get<std::string>().substr(base.size());
    // Measured before any fault is set, as the ranged reads at the end need the true length.
    const size_t audioSize = client->Get(audio)->body.size();

    struct Case {
        std::string key, fault, path;
        int status;          // 0: no whole answer arrives
        std::string prefix;  // the body's start, when it arrives
    };
    const Case cases[] = {
        {"media:audio", "404", audio, 404, "Not Found"},
        {"media:audio", "500", audio, 500, "Internal"},
        {"media:audio", "not-media", audio, 200, "<html>"},
        {"media:audio", "drop", audio, 0, ""},
        {"media:audio", "delay:20", audio, 200, "RIFF"},
        {"media:img", "404", picture, 404, "Not Found"},
        {"media:img", "not-media", picture, 200, "<html>"},
        {"media:img", "drop", picture, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + "=" + c.fault);
        server->setFault(c.key, *parseFault(c.fault));
        auto r = client->Get(c.path);
        // No response at all is the expected result of a drop, so there is no status, body or
        // header to compare in this branch.
        if (c.status == 0) {
            EXPECT_FALSE(r);
        } else {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->status, c.status);
            EXPECT_TRUE(r->body.starts_with(c.prefix)) << r->body.substr(0, 40);
            // The header repeats the fault as it was written, including its argument, as in
            // delay:20, so a reader can tell a planned failure from a real one.
            EXPECT_EQ(r->get_header_value("X-Vexa-Fault"), c.fault);
        }
        // The other kind of media and the operations are untouched.
        const std::string& other = c.path == audio ? picture : audio;
        ASSERT_TRUE(client->Get(other));
        EXPECT_EQ(client->Get(other)->status, 200);
        EXPECT_EQ(client->Get(service("type=getNews&num=1&page=1"))->status, 200);
        // Needed between rounds because the keys differ: an audio fault left in place would break
        // the check of the other kind once the cases move on to pictures.
        server->clearFaults();
    }

    // A ranged read breaks at the same byte: past the middle nothing comes.
    server->setFault("media:audio", *parseFault("drop"));
    // The two ranges lie on either side of the break: the first hundred bytes come before the
    // middle and arrive as a normal 206, while the last hundred lie past it and bring no answer.
    const std::string head = "bytes=0-99";
    const std::string tail = "bytes=" + std::to_string(audioSize - 100) + "-";
    auto early = client->Get(audio, {{"Range", head}});
    ASSERT_TRUE(early);
    EXPECT_EQ(early->status, 206);
    EXPECT_EQ(early->body.substr(0, 4), "RIFF");
    EXPECT_FALSE(client->Get(audio, {{"Range", tail}}));

    // "*" is for the operations.
    server->clearFaults();
    server->setFault("*", *parseFault("500"));
    auto whole = client->Get(audio);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
}

// Looks at a stall from both ends: a reader with a short timeout must get out by itself, and the
// server must be able to stop while another reader is still held.
TEST_F(Http, AStalledPreviewHoldsItsConnectionUntilTheServerStops) {
    auto res = client->Get(service("type=getPreviewAlbums&num=1&page=1"));
    ASSERT_TRUE(res);
    const std::string url =
        json::parse(res->body)["getPreviewAlbums"][0]["musics"][0]["previewURL"];
    const std::string path = url.substr(server->baseUrl().size());
    server->setFault("media:audio", *parseFault("stall"));

    // The first half arrives, then nothing: the reader gives up on its own deadline.
    size_t received = 0;
    httplib::Client slow("127.0.0.1", server->port());
    // Seconds and microseconds: 300000 is 0.3 s. It is set on a separate client, so the fixture's
    // own keeps its normal timeout.
    slow.set_read_timeout(0, 300000);
    // Counts the bytes as they arrive, because a failed request returns no body to measure.
    // Returning true asks for more, so the request is not ended from this side and its failure
    // comes from the silence.
    auto r = slow.Get(path, [&](const char*, size_t n) {
        received += n;
        return true;
    });
    EXPECT_FALSE(r);
    EXPECT_GT(received, 0u);

    // A stall in progress does not hold stop().
    std::thread reader([&] { httplib::Client("127.0.0.1", server->port()).Get(path); });
    // Gives the thread time to connect and run into the stall; stopping sooner could miss the case
    // under test.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The order matters: the reader is let go by the server stopping, so joining it first would
    // mean waiting on the stall itself.
    server->stop();
    reader.join();
}

// Sets a fault through the admin address instead of by a direct call, sees it take effect, then
// checks that the request is logged with its password masked.
TEST_F(Http, AdminSetsFaultsAndShowsTheLogWithoutThePassword) {
    auto set = client->Post("/admin/faults?op=getPhotos&fault=no-envelope", "", "text/plain");
    ASSERT_TRUE(set);
    // The answer lists the faults now in force, as an object from operation to mode.
    EXPECT_EQ(json::parse(set->body), json({{"getPhotos", "no-envelope"}}));
    auto res = client->Get(service("type=getPhotos&num=10&page=1"));
    ASSERT_TRUE(res);
    EXPECT_FALSE(json::parse(res->body).contains("getPhotos"));
    EXPECT_EQ(client->Post("/admin/faults?op=getPhotos&fault=bogus", "", "text/plain")->status,
              400);
    EXPECT_EQ(client->Delete("/admin/faults")->body, "{}");

    auto log = client->Get("/admin/log");
    ASSERT_TRUE(log);
    std::string text = log->body;
    EXPECT_NE(text.find("type=getPhotos"), std::string::npos);
    EXPECT_NE(text.find("password=***"), std::string::npos);
    // The mask alone would not prove much, so the real password is searched for as well, here in
    // the served text and below in each record's own line.
    EXPECT_EQ(text.find(server->settings().serverPass), std::string::npos);
    for (const RequestRecord& r : server->requestLog()) {
        EXPECT_EQ(r.line().find(server->settings().serverPass), std::string::npos);
    }
    // Kept in a local so that begin and end belong to the same container.
    auto records = server->requestLog();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const RequestRecord& r) {
        return r.operation == "getPhotos" && r.fault == "no-envelope";
    }));
}

TEST_F(Http, AdminRefusesPagesOfOtherOrigins) {
    // An origin is scheme, host and port together, so the port chosen at start has to be part of
    // it.
    const std::string own = "http://127.0.0.1:" + std::to_string(server->port());
    struct Case {
        const char* what;
        httplib::Headers headers;
        int status;
    } const cases[] = {
        {"curl: no origin", {}, 200},
        {"its own origin", {{"Origin", own}}, 200},
        {"a fetch from its own page", {{"Sec-Fetch-Site", "same-origin"}}, 200},
        {"a form of another site", {{"Origin", "http://evil.example"}}, 403},
        {"a sandboxed page", {{"Origin", "null"}}, 403},
        {"a cross-site fetch without origin", {{"Sec-Fetch-Site", "cross-site"}}, 403},
        {"a rebound name", {{"Host", "evil.example:8470"}}, 403},
    };
    // Each round sends the same post with other headers, so the status depends on them alone. The
    // rebound case carries no Origin: its Host is the only thing that can get it refused.
    for (const Case& c : cases) {
        auto res = client->Post("/admin/faults?op=getNews&fault=500", c.headers, "", "text/plain");
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what;
        // Sent without special headers, so it is accepted like the first case and removes the
        // fault before the next round. Its status is read from the newest log record.
        client->Delete("/admin/faults");
        EXPECT_EQ(server->requestLog().back().status, 200) << c.what << ": the clearing";
    }
}

TEST_F(Http, ASecondServerCannotTakeAPortInUse) {
    // Asks for the exact port the fixture's server is listening on, where the other tests let the
    // system choose. Sharing it would split clients between two servers, so start() has to fail
    // and leave a reason in error().
    ServerOptions options;
    options.port = server->port();
    ContentServer second(options);
    EXPECT_FALSE(second.start());
    EXPECT_FALSE(second.error().empty());
}

TEST_F(Http, BadRequestsGetClearRefusals) {
    struct Case {
        std::string path;
        int status;
    };
    // The codes tell the reasons apart: 403 for wrong credentials, 400 for a missing or malformed
    // value or a path that climbs out of its directory, plain or escaped, and 404 for a
    // well-formed name that does not exist.
    const Case cases[] = {
        {"/json/?type=getNews&num=10&user=x&password=y", 403},
        {service("type=getNews"), 400},
        {service("type=getNews&num=abc"), 400},
        {service("type=getNews&num=10&page=-1"), 400},
        {"/nowhere", 404},
        {"/media/img/missing-10x10.png", 404},
        {"/media/img/../../config/settings.json", 400},
        {"/media/audio/..%2f..%2fsettings.json", 400},
        {"/news/9999", 404},
        {"/news/abc", 404},
    };
    for (const Case& c : cases) {
        auto res = client->Get(c.path);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
    }
    // escaped values are read like plain ones
    auto escaped = client->Get(service("type=get%4Eews&num=%31%30&page=1"));
    ASSERT_TRUE(escaped);
    EXPECT_EQ(json::parse(escaped->body)["getNews"].size(), 10u);
}

// Fetches one example of each kind of page and then reads an article, whose links must use the
// server's base address while its frames use other hosts.
TEST_F(Http, PagesExistForEveryOutsideLink) {
    const char* paths[] = {"/ping",
                           "/site/",
                           "/vexa/",
                           "/shop/",
                           "/booklet/",
                           "/social/twitter/",
                           "/social/facebook/",
                           "/news/1?param_app=1",
                           "/videos/3",
                           "/embed/social/post-1",
                           "/store/album/1",
                           "/radio/spotify/raiz",
                           "/apps/iara-montenegro"};
    for (const char* path : paths) {
        auto res = client->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
    }
    // The article links out and embeds frames from host names of their own.
    std::string article = client->Get("/news/1")->body;
    EXPECT_NE(article.find("href=\"" + server->baseUrl() + "/site/"), std::string::npos);
    // The frames stand under names such as social.localhost, which makes them another origin than
    // the article although the same server port answers; the port has to be written into each
    // address.
    const std::string port = std::to_string(server->port());
    for (const char* host : {"social", "ads", "files"})
        EXPECT_NE(
            article.find("src=\"http://" + std::string(host) + ".localhost:" + port + "/embed/"),
            std::string::npos)
            << host;
}

TEST_F(Http, TwitterFlowNeedsTheAppCredentialsThenTheBearerToken) {
    const Settings& s = server->settings();
    // Basic authorization is the key and secret joined by a colon and encoded in base64; a colon
    // inside the key would shift the split.
    auto basic = [](const std::string& key, const std::string& secret) {
        return httplib::Headers{{"Authorization", "Basic " + encodeBase64(key + ":" + secret)}};
    };
    const char* form = "application/x-www-form-urlencoded";
    auto refused = client->Post("/twitter/oauth2/token", basic(s.twitterKey, "wrong"),
                                "grant_type=client_credentials", form);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    auto token = client->Post("/twitter/oauth2/token", basic(s.twitterKey, s.twitterPass),
                              "grant_type=client_credentials", form);
    ASSERT_TRUE(token);
    ASSERT_EQ(token->status, 200);
    json t = json::parse(token->body);
    EXPECT_EQ(t["token_type"], "bearer");
    httplib::Headers bearer = {{"Authorization", "Bearer " + t["access_token"].get<std::string>()}};

    const std::string user =
        "/twitter/1.1/users/show.json?screen_name=" + s.twitterHandler + "&include_entities=false";
    // The same address without the header must be refused, which shows that the token, not the
    // address, opens it.
    EXPECT_EQ(client->Get(user)->status, 401);
    auto show = client->Get(user, bearer);
    ASSERT_TRUE(show);
    json profile = json::parse(show->body);
    EXPECT_EQ(profile["screen_name"], s.twitterHandler);
    EXPECT_TRUE(profile["followers_count"].is_number());
    EXPECT_TRUE(profile.contains("name") && profile.contains("profile_image_url"));

    const std::string timeline =
        "/twitter/1.1/statuses/user_timeline.json?screen_name=" + s.twitterHandler +
        "&include_rts=1&trim_user=1&count=";
    json first = json::parse(client->Get(timeline + "3", bearer)->body);
    ASSERT_EQ(first.size(), 3u);
    // The app pages by asking for one more from the last id it read, then skipping it.
    std::string last = first[2]["id_str"];
    // max_id includes the named post, so the page overlaps by one. If the first page was A, B, C,
    // asking for four from C gives C, D, E, F: the first repeats, and the three after it are new.
    json second = json::parse(client->Get(timeline + "4&max_id=" + last, bearer)->body);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[0]["id_str"], last);
    EXPECT_NE(second[1]["id_str"], first[2]["id_str"]);
    for (const json& tweet : first) {
        std::string when = tweet["created_at"];  // "Wed Aug 27 13:08:45 +0000 2008"
        // The positions follow the sample date: 19 characters up to the seconds, then the offset
        // with its leading space, then the year, 30 in all. Index 13 is the colon after the hour,
        // so a day of one digit has to be padded to keep it there.
        ASSERT_EQ(when.size(), 30u) << when;
        EXPECT_EQ(when.substr(19, 6), " +0000");
        EXPECT_EQ(when[13], ':');
    }
}

// Stops and starts the same server object, as opposed to making a new one, and checks what a
// client relies on afterwards: the port and a token handed out before.
TEST_F(Http, StoppingMakesNoConnectionAndARestartComesBackOnThePort) {
    const Settings& s = server->settings();
    auto token = client->Post(
        "/twitter/oauth2/token",
        {{"Authorization", "Basic " + encodeBase64(s.twitterKey + ":" + s.twitterPass)}},
        "grant_type=client_credentials", "application/x-www-form-urlencoded");
    ASSERT_TRUE(token && token->status == 200);
    const std::string bearer =
        "Bearer " + json::parse(token->body)["access_token"].get<std::string>();
    // Read before stopping, since the server was set up with port 0 and a fresh choice could fall
    // on another number.
    const int port = server->port();
    server->stop();
    // The same client is used after the restart too: its refused request must not keep it from
    // connecting once the server is back.
    httplib::Client gone("127.0.0.1", port);
    EXPECT_FALSE(gone.Get("/ping"));
    ASSERT_TRUE(server->start()) << server->error();
    EXPECT_EQ(server->port(), port);
    auto back = gone.Get("/ping");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->status, 200);
    // the token the app got before still works
    auto show = gone.Get("/twitter/1.1/users/show.json?screen_name=" + s.twitterHandler,
                         {{"Authorization", bearer}});
    ASSERT_TRUE(show);
    EXPECT_EQ(show->status, 200);
}

TEST_F(Http, ManyClientsAtOnce) {
    std::vector<std::future<int>> answers;
    for (int i = 0; i < 24; ++i) {
        // The launch policy is essential: by default a task may be put off until get(), and the
        // requests would then run one after another. The number is captured by value because the
        // loop variable changes while the threads run.
        answers.push_back(std::async(std::launch::async, [&, i] {
            httplib::Client c("127.0.0.1", server->port());
            // Spreads the clients over pages 1 to 4, six on each, so equal and different requests
            // meet at the same time.
            auto res = c.Get(service("type=getNews&num=10&page=" + std::to_string(i % 4 + 1)));
            return res ? res->status : -1;
        }));
    }
    // Waiting here for each answer also keeps the server alive until the last thread that refers
    // to it is done.
    for (auto& a : answers) EXPECT_EQ(a.get(), 200);
}

}  // namespace
}  // namespace vexa

namespace vexa {
namespace {

TEST(ContentServerStart, RefusesToStartWithoutWhatItServes) {
    const std::string tmp = ::testing::TempDir() + "/vexa-start";
    std::filesystem::create_directories(tmp);
    // Holds a key but no password, so the file can be read and parsed and start() has to fail on
    // its contents.
    std::ofstream(tmp + "/settings.json") << R"({"serverKEY": "abc123"})";
    struct Case {
        std::function<void(ServerOptions&)> change;
        std::string reason;
    };
    const Case cases[] = {
        {[&](ServerOptions& o) { o.settingsPath = tmp + "/none.json"; }, "cannot read settings"},
        {[&](ServerOptions& o) { o.settingsPath = tmp + "/settings.json"; },
         "lack serverKEY or serverPASS"},
        {[&](ServerOptions& o) { o.dataDir = tmp; }, "cannot read"},
        {[](ServerOptions& o) { o.publicUrl = "http://x\"y"; }, "public URL"},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, with a single thing changed, so the error can be blamed on
        // that change.
        ServerOptions options;
        options.port = 0;
        c.change(options);
        ContentServer server(options);
        EXPECT_FALSE(server.start());
        // Looks for a part of the message, so its wording may grow as long as the reason stays in
        // it.
        EXPECT_NE(server.error().find(c.reason), std::string::npos) << server.error();
    }
}

TEST(ContentServerStart, PublicUrlIsTheBaseOfContentAddresses) {
    ServerOptions options;
    options.port = 0;
    // Ends in a slash on purpose: the addresses below must read 9000/media with one slash, so the
    // base has to lose its own before a path is added.
    options.publicUrl = "http://vexa.example:9000/";
    ContentServer server(options);
    ASSERT_TRUE(server.start()) << server.error();
    httplib::Client client("127.0.0.1", server.port());
    auto res = client.Get("/json/?type=getProfile&user=" + server.settings().serverKey +
                          "&password=" + server.settings().serverPass);
    ASSERT_TRUE(res);
    EXPECT_NE(res->body.find("\"http://vexa.example:9000/media/img/profile-"), std::string::npos);
}

}  // namespace
}  // namespace vexa

// Our service speaks HTTP caching: gzip when asked, validators, lifetimes, 304.
#include "server/http-caching.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include "server/content-server.h"

namespace vexa {
namespace {

using nlohmann::json;

// Unpacks the whole stream in one call into a fixed buffer of 1 MiB. Input that is not gzip, is
// cut short or unpacks to more than that does not reach the end of the stream and gives the marker
// text, which then fails the comparison with the plain body.
std::string gunzip(const std::string& packed) {
    z_stream stream{};
    // 15 is the largest window; adding 16 makes zlib expect a gzip header and trailer instead of
    // its own format.
    inflateInit2(&stream, 15 + 16);
    std::string out(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    if (result != Z_STREAM_END) return "(not gzip)";
    // The buffer was sized for the worst case, so it is cut to the bytes really written before it
    // can be compared.
    out.resize(stream.total_out);
    return out;
}

// The server is not started in SetUp: each test calls start() itself, so that it can pass options
// first. Until then both pointers are null.
class Caching : public ::testing::Test {
protected:
    void start(ServerOptions options = {}) {
        // The options are a copy, so forcing port 0, which lets the system choose a free one,
        // leaves the caller's unchanged.
        options.port = 0;
        server = std::make_unique<ContentServer>(options);
        ASSERT_TRUE(server->start()) << server->error();
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        client->set_decompress(false);  // we look at the bytes as sent
    }
    // Needs start() to have run, since the key and password come from the running server's
    // settings.
    std::string service(const std::string& query) {
        const Settings& s = server->settings();
        return "/json/?" + query + "&user=" + s.serverKey + "&password=" + s.serverPass +
               "&store=apple&os=ios";
    }
    std::unique_ptr<ContentServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(Caching, AGzipAnswerDecodesToThePlainOne) {
    start();
    const std::string path = service("type=getNews&num=10&page=1");
    auto plain = client->Get(path);
    auto packed = client->Get(path, {{"Accept-Encoding", "gzip, deflate"}});
    ASSERT_TRUE(plain && packed);
    EXPECT_FALSE(plain->has_header("Content-Encoding"));
    EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(packed->get_header_value("Vary"), "Accept-Encoding");
    // The bound proves that packing really shrank the answer: a plain body of 9000 bytes must
    // arrive in fewer than 3000.
    EXPECT_LT(packed->body.size(), plain->body.size() / 3);
    EXPECT_EQ(gunzip(packed->body), plain->body);
    // A quality of 0 means "not acceptable" in HTTP, so finding the word gzip in the header is not
    // enough to pack the answer.
    auto refused = client->Get(path, {{"Accept-Encoding", "gzip;q=0"}});
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->has_header("Content-Encoding"));
}

TEST_F(Caching, RevalidationWithTheTagGets304) {
    start();
    // One path for each kind of content: a service answer, a media file and a page.
    for (const std::string& path :
         {service("type=getProfile"), std::string("/media/img/profile-velimar-600x800.jpg"),
          std::string("/news/1")}) {
        auto first = client->Get(path);
        ASSERT_TRUE(first) << path;
        ASSERT_EQ(first->status, 200) << path;
        const std::string tag = first->get_header_value("ETag");
        EXPECT_FALSE(tag.empty()) << path;
        EXPECT_FALSE(first->get_header_value("Last-Modified").empty()) << path;
        EXPECT_NE(first->get_header_value("Cache-Control").find("max-age="), std::string::npos)
            << path;
        auto again = client->Get(path, {{"If-None-Match", tag}});
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 304) << path;
        EXPECT_TRUE(again->body.empty()) << path;
        // A well-formed tag that does not match must bring the full answer; a server giving 304 to
        // whatever tag it gets would fail here.
        auto other = client->Get(path, {{"If-None-Match", "\"0000000000000000\""}});
        ASSERT_TRUE(other);
        EXPECT_EQ(other->status, 200) << path;
        // Sends back the very date the server gave, so an equal date has to count as not modified.
        auto since =
            client->Get(path, {{"If-Modified-Since", first->get_header_value("Last-Modified")}});
        ASSERT_TRUE(since);
        EXPECT_EQ(since->status, 304) << path;
    }
    // Media live long, answers a short while; refusals are not kept at all.
    auto media = client->Get("/media/img/profile-velimar-600x800.jpg");
    auto answer = client->Get(service("type=getNews&num=10&page=1"));
    auto refused = client->Get("/json/?type=getNews&user=x&password=y");
    ASSERT_TRUE(media && answer && refused);
    EXPECT_EQ(media->get_header_value("Cache-Control"),
              "public, max-age=" + std::to_string(kMediaMaxAge));
    EXPECT_EQ(answer->get_header_value("Cache-Control"),
              "public, max-age=" + std::to_string(kAnswerMaxAge));
    EXPECT_EQ(refused->status, 403);
    EXPECT_EQ(refused->get_header_value("Cache-Control"), "no-store");
    EXPECT_FALSE(refused->has_header("ETag"));
}

// Both a service answer and a page are fetched under the forged name, since each builds addresses
// into its body.
TEST_F(Caching, WithAPublicUrlAForgedHostChangesNoAddress) {
    ServerOptions options;
    options.publicUrl = "http://cdn.vexa.example:8080";
    start(options);
    const httplib::Headers forged = {{"Host", "attacker.example:666"}};
    auto answer = client->Get(service("type=getFeaturedAlbum"), forged);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body.find("attacker"), std::string::npos);
    EXPECT_NE(answer->body.find("http://cdn.vexa.example:8080/media/"), std::string::npos);
    auto page = client->Get("/news/1", forged);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body.find("666"), std::string::npos) << "embedded frames use the public port";
    EXPECT_EQ(page->body.find("attacker"), std::string::npos);
    EXPECT_NE(page->body.find(".localhost:8080/embed/"), std::string::npos);
}

TEST(HttpCaching, TagsFollowTheBytes) {
    EXPECT_EQ(entityTag("abc"), entityTag("abc"));
    EXPECT_NE(entityTag("abc"), entityTag("abd"));
    // Even empty input gives a full tag: sixteen characters and two quotes, the form of the
    // made-up tag in the revalidation test.
    EXPECT_EQ(entityTag("").size(), 18u);
    EXPECT_EQ(httpDate(0), "Thu, 01 Jan 1970 00:00:00 GMT");
}

}  // namespace
}  // namespace vexa

// The checker against our own service: clean on the sample content, and each fault or
// broken piece of content named where the fan would meet it.
#include "checker/content-check.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "server/content-server.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Takes the address and credentials from the server itself, so a server started on port 0 is
// reached on whichever port it was given. It also works on a stopped server, which the unreachable
// case below relies on.
CheckOptions optionsFor(const ContentServer& server) {
    CheckOptions o;
    o.serviceURL = server.serviceUrl();
    o.user = server.settings().serverKey;
    o.password = server.settings().serverPass;
    o.storeOs = {{"apple", "ios"}};
    return o;
}

// "operation | field | fan sees" of every problem, for messages.
std::string listed(const CheckReport& report) {
    // Each line also carries the record and the offending value, in the order operation, record,
    // field = value, what the fan sees. A clean report gives an empty text.
    std::string text;
    for (const auto& p : report.problems)
        text += p.operation + " | " + p.problem.record + " | " + p.problem.field + " = " +
                p.problem.value + " | " + p.problem.fanSees + "\n";
    return text;
}

// The operation matches by its beginning, so "getDiscography" also finds "getDiscography
// media=album". The field must be equal, and fanSees may be any part of the message.
bool has(const CheckReport& report, const std::string& operation, const std::string& field,
         const std::string& fanSees) {
    for (const auto& p : report.problems)
        if (p.operation.starts_with(operation) && p.problem.field == field &&
            p.problem.fanSees.find(fanSees) != std::string::npos)
            return true;
    return false;
}

TEST(ContentCheck, TheSampleServiceIsClean) {
    ServerOptions options;
    // Port 0 lets the system pick a free port, so tests running side by side do not collide.
    options.port = 0;
    ContentServer server(options);
    ASSERT_TRUE(server.start()) << server.error();
    const CheckReport report = checkContent(optionsFor(server));
    EXPECT_TRUE(report.clean()) << listed(report);
    // Every list was paged to its empty page, and every track's lyric was asked for.
    std::set<std::string> walked;
    // A paged operation has a row for each page asked, and the set folds them into one name.
    for (const auto& row : report.rows) walked.insert(row.operation);
    for (const char* op :
         {"getFeaturedAlbum", "getProfile", "getNews", "getEvents num=-1", "getVideos", "getPhotos",
          "getDiscography media=album", "getDiscography media=dvd", "getDiscography media=single",
          "getDiscography media=album num=-1", "getPreviewAlbums", "getSocialFeed",
          "getOtherArtists", "getLyric"})
        EXPECT_TRUE(walked.count(op)) << op;
    // Searching from the back finds the last page of news that was asked for.
    const auto lastNews = std::find_if(report.rows.rbegin(), report.rows.rend(),
                                       [](const CheckRow& r) { return r.operation == "getNews"; });
    EXPECT_EQ(lastNews->records, 0u) << "paging stops at the first empty page";
    // A floor rather than an exact count, so adding sample content does not break the test.
    EXPECT_GT(report.addresses, 100u);
}

TEST(ContentCheck, EachFaultIsNamed) {
    // op is where the fault is set and operation is where it must be reported. They differ for
    // media: a fault on "media:img" shows up under getFeaturedAlbum, whose picture address meets
    // it. An answer that is not JSON has no field to name, so its field is empty.
    struct Case {
        const char* op;
        const char* fault;
        const char* operation;
        const char* field;
        const char* fanSees;
    } cases[] = {
        {"getNews", "500", "getNews", "status", "loading animation"},
        {"getVideos", "not-json", "getVideos", "", "Oopps"},
        {"getPhotos", "no-envelope", "getPhotos", "getPhotos", "envelope"},
        {"media:img", "not-media", "getFeaturedAlbum", "image.thumbnail.url", "not a picture"},
        {"media:img", "404", "getFeaturedAlbum", "image.thumbnail.url", "status 404"},
        {"media:audio", "500", "getDiscography", "musics[1].previewURL", "status 500"},
        {"media:audio", "not-media", "getDiscography", "musics[1].previewURL", "not audio"},
    };
    ServerOptions options;
    options.port = 0;
    ContentServer server(options);
    ASSERT_TRUE(server.start()) << server.error();
    for (const Case& c : cases) {
        // One server serves all the cases, so a fault left from the previous case would add its
        // own problems to this report.
        server.clearFaults();
        // The parsed fault is dereferenced unchecked, so each name in the table must be one that
        // parseFault knows.
        server.setFault(c.op, *parseFault(c.fault));
        const CheckReport report = checkContent(optionsFor(server));
        // The problem needs to be among those listed, not alone: one media fault breaks many
        // addresses at once.
        EXPECT_TRUE(has(report, c.operation, c.field, c.fanSees)) << c.op << "=" << c.fault << ":\n"
                                                                  << listed(report);
    }
}

TEST(ContentCheck, WrongCredentialsAndNoServiceAreToldApart) {
    ServerOptions options;
    options.port = 0;
    ContentServer server(options);
    ASSERT_TRUE(server.start()) << server.error();
    CheckOptions o = optionsFor(server);
    o.password = "wrong";
    CheckReport report = checkContent(o);
    // A refused password is still an answer, so the service counts as reached and the refusal is
    // reported as a problem of the operation.
    EXPECT_FALSE(report.unreachable);
    EXPECT_TRUE(has(report, "getFeaturedAlbum", "status", "credentials")) << listed(report);
    server.stop();
    // The options are built afresh with the right password, leaving the stopped server as the one
    // thing wrong.
    report = checkContent(optionsFor(server));
    EXPECT_TRUE(report.unreachable);
    EXPECT_FALSE(report.error.empty());
}

// Sample content broken in the ways a content editor might: each one named.
TEST(ContentCheck, BrokenSampleContentIsNamed) {
    const fs::path data = fs::path(testing::TempDir()) / "broken-sample";
    // A copy left by an earlier run has to go first, because fs::copy fails on files that already
    // exist.
    fs::remove_all(data);
    fs::copy(ContentServer::defaultDataDir(), data);
    // Both streams are temporaries that close at the end of their statement, so the file is fully
    // written before the next edit or the server reads it.
    auto edit = [&](const char* file, auto change) {
        json j;
        std::ifstream(data / file) >> j;
        change(j);
        std::ofstream(data / file) << j.dump(1);
    };
    edit("news.json", [](json& news) {
        news[0]["date"] = {{"day", 3}, {"month", 13}, {"year", 2026}};
        // A well-formed address with no picture behind it, which has to show up as a 404.
        news[1]["image"]["url"] = "{base}/media/img/missing-640x360.jpg";
        // Declares half the height as the width, say 180 by 360, while the picture file itself
        // keeps its shape.
        news[2]["image"]["width"] = news[2]["image"]["height"].get<int>() / 2;  // portrait
    });
    edit("social.json", [](json& social) {
        // The minute is the number 7, not the text "07", so joined to the hour it reads "11:7".
        social["posts"][0]["datetime"] = {
            {"day", 2}, {"month", 3}, {"year", 2026}, {"hour", 11}, {"min", 7}};
    });
    // Index 0 here is reported as musics[1], since the report counts songs from one.
    edit("discography.json", [](json& d) { d["album"][0]["musics"][0]["duration"]["sec"] = "7"; });
    // The song still says it has a lyric, but asking for it now finds none.
    edit("lyrics.json", [](json& lyrics) { lyrics.erase(lyrics.begin()); });

    ServerOptions options;
    options.port = 0;
    options.dataDir = data.string();
    ContentServer server(options);
    ASSERT_TRUE(server.start()) << server.error();
    const CheckReport report = checkContent(optionsFor(server));
    const std::string all = listed(report);
    EXPECT_TRUE(has(report, "getNews", "date.month", "1 to 12")) << all;
    EXPECT_TRUE(has(report, "getNews", "image.url", "status 404")) << all;
    // This shares its operation and field with the check above. The message is what tells the two
    // news items apart.
    EXPECT_TRUE(has(report, "getNews", "image.url", "a shrunk picture")) << all;
    EXPECT_TRUE(has(report, "getSocialFeed", "datetime.min", "\"11:7\"")) << all;
    EXPECT_TRUE(has(report, "getDiscography", "musics[1].duration.sec", "two digits")) << all;
    EXPECT_TRUE(has(report, "getLyric", "getLyric", "LETRA")) << all;
}

// The program's exit status: 0 clean, 1 problems, 2 no service or bad arguments.
TEST(ContentCheck, ExitStatus) {
    ServerOptions options;
    options.port = 0;
    ContentServer server(options);
    ASSERT_TRUE(server.start()) << server.error();
    // The trailing space matters, as the arguments are appended directly.
    const std::string program = std::string(VQ_BUILD_DIR) + "/vexa-content-check --quiet ";
    // std::system returns a wait status, not an exit code, so the code has to be unpacked. A
    // program ended by a signal gives -1, which matches none of the expected codes.
    auto run = [&](const std::string& args) {
        const int status = std::system((program + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const std::string url = server.serviceUrl();
    EXPECT_EQ(run(url), 0);
    EXPECT_EQ(run(url + " --json"), 0);
    // The fault is set in this process and the program meets it over HTTP, as it would a real one.
    server.setFault("getProfile", *parseFault("no-envelope"));
    EXPECT_EQ(run(url), 1);
    EXPECT_EQ(run("--bogus"), 2);
    // The address is good, but --user lacks its value, which counts as a bad argument and not as a
    // problem in the content.
    EXPECT_EQ(run(url + " --user"), 2);
    server.stop();
    EXPECT_EQ(run(url), 2);
}

}  // namespace
}  // namespace vexa

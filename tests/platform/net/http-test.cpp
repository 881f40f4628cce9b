/*
 * Runs the Qt HTTP client against local servers and checks statuses, bodies, failure reasons and
 * the files that downloads leave behind. The fixture's routes answer, redirect, break off, stall
 * or stream without end. The client hands its completions to a queue owned by the fixture; drain()
 * pumps Qt until something is queued and then runs it on the test's thread, so a test must drain
 * before it reads a result. Handlers run on the server's threads and watch released_, which lets
 * stalled answers go when the test ends.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "platform/qt/application.h"
#include "platform/qt/net-http.h"
#include "server/content-server.h"
#include "tests/harness/loopback-server.h"

namespace plat::qt {
namespace {

namespace fs = std::filesystem;

QCoreApplication& qtApp() {
    // The one application of the process, the same the other Qt tests use.
    ensureApplication(true);
    return *QCoreApplication::instance();
}

// A content server on 127.0.0.1 with an OS-chosen port.
class HttpTest : public ::testing::Test {
protected:
    HttpTest() {
        httplib::Server& r = server_;
        r.Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
            // A request without X-Probe gets an empty value, so the body is then "ok " with its
            // trailing space, as the link test expects.
            res.set_content("ok " + req.get_header_value("X-Probe"), "text/plain");
        });
        r.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the text holds a zero byte: without it the string would
            // end after two bytes instead of four.
            res.set_content(std::string("\xff\xfe\x00z", 4), "application/octet-stream");
        });
        r.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        r.Get("/missing",
              [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        r.Get("/moved",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        r.Post("/moved",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        r.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        });
        r.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            res.set_content("late", "text/plain");
        });
        // Announces 1000 bytes, sends 100, then drops the connection.
        r.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "image/jpeg",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The provider is called again with the offset reached:
                                         // at 0 it writes 100 bytes, at 100 it returns false,
                                         // which ends the answer 900 bytes short of its announced
                                         // length.
                                         if (offset > 0) return false;
                                         sink.write(std::string(100, 'x').data(), 100);
                                         return true;
                                     });
        });
        // Accept and never answer; answer the headers and a part of the body, then stall.
        r.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            waitForRelease();
            res.set_content("late", "text/plain");
        });
        r.Get("/half", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "image/jpeg",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The comma expression waits first and then yields false,
                                         // so the stalled answer ends as a cut one after the
                                         // release.
                                         if (offset > 0) return waitForRelease(), false;
                                         sink.write(std::string(100, 'x').data(), 100);
                                         return true;
                                     });
        });
        // Past a small cap: with its length announced, and streamed without one.
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "image/jpeg");
        });
        // Streams until the client gives up (or the test ends).
        r.Get("/big-stream", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("image/jpeg", [this](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                // Two ways out: the fixture's release, or a write that fails because the client
                // has closed the connection.
                return !released_ && sink.write(std::string(1000, 'x').data(), 1000);
            });
        });
        // Process id and test name keep tests that run side by side apart; clearing the folder
        // first drops leftovers of an earlier process with the same id.
        dir_ = fs::temp_directory_path() /
               ("vq-net-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~HttpTest() override {
        // Set before the members are destroyed, so that handlers still waiting return and do not
        // hold up the server's end.
        released_ = true;
        fs::remove_all(dir_);
    }
    // The server starts here rather than in the constructor because a fatal assertion returns from
    // its function, which a constructor does not allow.
    void SetUp() override { ASSERT_TRUE(server_.serve()); }

    // Holds a stalling answer until the test ends (bounded, so nothing can hang).
    void waitForRelease() {
        for (int i = 0; i < 500 && !released_; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // Pumps Qt until a completion is queued, then runs the queue as the UI thread would.
    // The bound only keeps a broken build from hanging; nothing is asserted on time.
    void drain() {
        QElapsedTimer guard;
        guard.start();
        while (queue_.empty() && guard.elapsed() < 20000) QCoreApplication::processEvents();
        // A fatal failure leaves only drain(), not the test, so loops around it also ask
        // HasFatalFailure() to know when to stop.
        ASSERT_FALSE(queue_.empty()) << "no completion arrived";
        while (!queue_.empty()) {
            // Taken off the queue before it runs, because a completion may queue more work; the
            // loop then runs that too.
            auto f = std::move(queue_.front());
            queue_.pop_front();
            f();
        }
    }

    HttpResult get(const std::string& url, int timeoutMs = 5000, HttpHeaders headers = {}) {
        std::optional<HttpResult> got;
        http_.request("GET", url, headers, "", timeoutMs, [&](const HttpResult& r) { got = r; });
        EXPECT_FALSE(got) << "completion ran inside the call";
        drain();
        return got.value_or(HttpResult{});
    }

    DownloadResult download(const std::string& url, const fs::path& dir, const std::string& name,
                            Http* http = nullptr) {
        std::optional<DownloadResult> got;
        (http ? *http : http_).download(url, dir, name, [&](const DownloadResult& r) { got = r; });
        drain();
        return got.value_or(DownloadResult{});
    }

    std::vector<fs::path> filesIn(const fs::path& dir) {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
        return out;
    }

    QCoreApplication& app_ = qtApp();  // before the client: its manager needs the application
    // Atomic because the test's thread sets it while handlers read it on the server's; declared
    // before server_, so it is destroyed after it.
    std::atomic<bool> released_{false};
    plat::test::LoopbackServer server_;
    std::deque<std::function<void()>> queue_;
    // Declared after queue_ and so destroyed before it: the posting lambda has a valid queue for
    // the client's whole life.
    NetHttp http_{[this](std::function<void()> f) { queue_.push_back(std::move(f)); }};
    fs::path dir_;
};

TEST_F(HttpTest, AnswersReportTheirStatusAndBytes) {
    struct Case {
        const char* path;
        int status;
        std::string text;
    };
    // A status of 404 or 500 is still an answer here, not an error; a download treats the same
    // statuses as failures. The text of /moved also shows that the header travels with the
    // redirect.
    const Case cases[] = {
        {"/ok", 200, "ok probe"},
        {"/fail", 500, "broken"},
        {"/missing", 404, ""},
        {"/moved", 200, "ok probe"},                       // GET follows the redirect
        {"/bytes", 200, std::string("\xff\xfe\x00z", 4)},  // not UTF-8: passed on as is
    };
    for (const auto& c : cases) {
        const HttpResult r = get(server_.url(c.path), 5000, {{"X-Probe", "probe"}});
        EXPECT_FALSE(r.isError) << c.path;
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.text, c.text) << c.path;
    }
}

TEST_F(HttpTest, OtherMethodsSendTheirBodyAndDoNotFollowRedirects) {
    std::vector<HttpResult> got;
    http_.request("POST", server_.url("/echo"), {{"Content-Type", "text/plain"}}, "corpo", 5000,
                  [&](const HttpResult& r) { got.push_back(r); });
    http_.request("POST", server_.url("/moved"), {}, "x", 5000,
                  [&](const HttpResult& r) { got.push_back(r); });
    while (got.size() < 2 && !HasFatalFailure()) drain();
    ASSERT_EQ(got.size(), 2u);
    // The two answers may arrive in either order, so they are sorted by status, 200 ahead of 302,
    // before the checks.
    std::sort(got.begin(), got.end(), [](auto& a, auto& b) { return a.status < b.status; });
    EXPECT_EQ(got[0].status, 200);
    EXPECT_EQ(got[0].text, "corpo");
    EXPECT_EQ(got[1].status, 302);
}

TEST_F(HttpTest, TransportFailuresAreErrorsWithTheirOwnReason) {
    const HttpResult slow = get(server_.url("/slow"), 50);
    EXPECT_TRUE(slow.isError);
    EXPECT_EQ(slow.errorReason, HttpError::kTimeout);
    // A status of -1 is kept for a connection that could not be made or was lost, so timeouts and
    // bad addresses must report something else.
    EXPECT_NE(slow.status, -1);

    for (const char* bad : {"", "not an address", "ftp://127.0.0.1/x", "http://"}) {
        const HttpResult r = get(bad);
        EXPECT_TRUE(r.isError) << bad;
        EXPECT_EQ(r.errorReason, HttpError::kBadAddress) << bad;
        EXPECT_NE(r.status, -1) << bad;
    }

    const std::string refused = server_.url("/ok");
    server_.close();
    const HttpResult r = get(refused);
    EXPECT_TRUE(r.isError);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.errorReason, HttpError::kNoConnection);
}

// The service goes away and comes back on its port (a phone's outage): the connections
// the client kept open from before are dead, and the first request afterwards must not
// be lost on one of them.
TEST_F(HttpTest, TheFirstRequestAfterTheServiceCameBackIsAnswered) {
    vexa::ServerOptions options;
    options.port = 0;
    vexa::ContentServer service(options);
    ASSERT_TRUE(service.start()) << service.error();
    // Fixed once for all rounds, so the service must return on the same port after each stop for
    // the later requests to reach it.
    const std::string ping = service.baseUrl() + "/ping";
    const struct {
        int keptOpen;            // connections opened together before the outage
        bool askedDuringOutage;  // a request meets the outage (as the app's lost connection)
    } cases[] = {{1, true}, {4, true}, {1, false}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.keptOpen) + (c.askedDuringOutage ? " asked" : " quiet"));
        std::vector<HttpResult> before;
        // The requests start without a drain between them, so they overlap and the client can open
        // several connections when keptOpen is 4.
        for (int i = 0; i < c.keptOpen; ++i)
            http_.request("GET", ping, {}, "", 5000,
                          [&](const HttpResult& r) { before.push_back(r); });
        while (before.size() < std::size_t(c.keptOpen) && !HasFatalFailure()) drain();
        for (const HttpResult& r : before) ASSERT_EQ(r.status, 200);

        service.stop();
        // In the quiet rounds the test does not pump Qt between stop and restart, so the client
        // has had no chance to notice the closed connections before its next request.
        if (c.askedDuringOutage) {
            const HttpResult lost = get(ping);
            EXPECT_TRUE(lost.isError);
            EXPECT_EQ(lost.status, -1) << lost.errorReason;
        }
        ASSERT_TRUE(service.start()) << service.error();
        const HttpResult first = get(ping);
        EXPECT_FALSE(first.isError) << first.errorReason;
        EXPECT_EQ(first.status, 200);
    }
}

TEST_F(HttpTest, CompletionsRunOnlyWhenTheQueueRunsThem) {
    bool ran = false;
    http_.request("GET", server_.url("/ok"), {}, "", 5000, [&](const HttpResult&) { ran = true; });
    QElapsedTimer guard;
    guard.start();
    while (queue_.empty() && guard.elapsed() < 20000) QCoreApplication::processEvents();
    EXPECT_FALSE(ran);  // queued, not run from inside the network stack
    const auto uiThread = std::this_thread::get_id();
    std::thread::id ranOn;
    http_.request("GET", server_.url("/ok"), {}, "", 5000,
                  [&](const HttpResult&) { ranOn = std::this_thread::get_id(); });
    // The first completion is queued already, so this may return before the second arrives; the
    // loop below waits for that one.
    drain();
    EXPECT_TRUE(ran);
    while (ranOn == std::thread::id() && !HasFatalFailure()) drain();
    EXPECT_EQ(ranOn, uiThread);
}

TEST_F(HttpTest, DownloadsAreWrittenWholeOrNotAtAll) {
    const DownloadResult ok = download(server_.url("/ok"), dir_, "a.txt");
    ASSERT_FALSE(ok.isError) << ok.errorReason;
    EXPECT_EQ(ok.path, dir_ / "a.txt");
    EXPECT_EQ(filesIn(dir_), std::vector<fs::path>{dir_ / "a.txt"});

    struct Case {
        const char* path;
        fs::path dir;
        const char* name;
        const char* reason;
    };
    // The last three rows ask for /ok, which would answer well, so their failure comes from the
    // folder or the name alone. a.txt stays in place throughout, and the listing at the end must
    // hold it and nothing else.
    const Case failures[] = {
        {"/cut", dir_, "cut.jpg", HttpError::kTransport},
        {"/missing", dir_, "missing.jpg", HttpError::kStatus},
        {"/fail", dir_, "fail.jpg", HttpError::kStatus},
        {"/ok", dir_ / "no-such-dir", "x.txt", HttpError::kFile},
        {"/ok", dir_, "../escape.txt", HttpError::kFile},
        {"/ok", dir_, "", HttpError::kFile},
    };
    for (const auto& c : failures) {
        const DownloadResult r = download(server_.url(c.path), c.dir, c.name);
        EXPECT_TRUE(r.isError) << c.path << " " << c.name;
        EXPECT_EQ(r.errorReason, c.reason) << c.path << " " << c.name;
        EXPECT_TRUE(r.path.empty());
    }
    EXPECT_EQ(filesIn(dir_), std::vector<fs::path>{dir_ / "a.txt"});  // nothing half-written
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "escape.txt"));
}

TEST_F(HttpTest, ADownloadReplacesTheFolderEntryAndNeverWritesThroughALink) {
    // Files outside the cache folder that links inside it point to.
    const fs::path outside = dir_.parent_path() / (dir_.filename().string() + "-outside");
    fs::create_directories(outside);
    struct Case {
        const char* name;
        std::function<void(const fs::path& entry)> plant;
    } cases[] = {
        {"link.jpg", [&](const fs::path& e) { fs::create_symlink(outside / "victim", e); }},
        {"dangling.jpg", [&](const fs::path& e) { fs::create_symlink(outside / "new", e); }},
        {"hard.jpg", [&](const fs::path& e) { fs::create_hard_link(outside / "victim", e); }},
        {"dir-link.jpg", [&](const fs::path& e) { fs::create_directory_symlink(outside, e); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewritten in every round. The temporary stream closes at the end of the statement, so
        // the text is in the file before the entry is planted, and the hard link has a file to
        // join.
        std::ofstream(outside / "victim") << "keep";
        c.plant(dir_ / c.name);
        const DownloadResult r = download(server_.url("/ok"), dir_, c.name);
        // symlink_status looks at the entry itself: a link left in place would not count as a
        // regular file even if its target is one.
        const bool replaced = !r.isError && fs::is_regular_file(fs::symlink_status(dir_ / c.name));
        // Either the entry itself now holds the picture, or the download failed: the
        // files outside stay as they were.
        if (!r.isError) {
            EXPECT_TRUE(replaced);
            std::ifstream in(dir_ / c.name);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "ok ");
        }
        std::ifstream victim(outside / "victim");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep");
    }
    // A file created through the dangling link, or inside the linked folder, would show up in this
    // listing.
    EXPECT_EQ(filesIn(outside), std::vector<fs::path>{outside / "victim"});
    // Nothing but the entries named: no temporary file is left behind.
    std::set<fs::path> names;
    for (const fs::path& p : filesIn(dir_)) names.insert(p.filename());
    EXPECT_EQ(names, (std::set<fs::path>{"link.jpg", "dangling.jpg", "hard.jpg", "dir-link.jpg"}));
    // This folder lies beside dir_, not in it, so the fixture's destructor would not remove it.
    fs::remove_all(outside);
}

TEST_F(HttpTest, ADownloadPastItsCapFailsAndLeavesNothing) {
    // Both routes go past 1000 bytes: /big announces 5000, while /big-stream gives no length, so
    // there the cap can only be noticed by counting what arrives.
    NetHttp capped([this](std::function<void()> f) { queue_.push_back(std::move(f)); },
                   {.timeoutMs = 5000, .maxBytes = 1000});
    for (const char* path : {"/big", "/big-stream"}) {
        const DownloadResult r = download(server_.url(path), dir_, "pic.jpg", &capped);
        EXPECT_TRUE(r.isError) << path;
        EXPECT_EQ(r.errorReason, HttpError::kTooLarge) << path;
        EXPECT_TRUE(filesIn(dir_).empty()) << path;
    }
    // The three bytes of this answer fit, and the client still works after two refused downloads.
    EXPECT_FALSE(download(server_.url("/ok"), dir_, "small.txt", &capped).isError);
}

TEST_F(HttpTest, AStalledDownloadTimesOutAsAFailure) {
    NetHttp quick([this](std::function<void()> f) { queue_.push_back(std::move(f)); },
                  {.timeoutMs = 300});
    // /stall sends nothing, while /half first sends its headers and 100 of 1000 bytes, so the 300
    // ms limit must also hold once data has begun to come.
    for (const char* path : {"/stall", "/half"}) {
        const DownloadResult r = download(server_.url(path), dir_, "pic.jpg", &quick);
        EXPECT_TRUE(r.isError) << path;
        EXPECT_EQ(r.errorReason, HttpError::kTimeout) << path;
        EXPECT_TRUE(filesIn(dir_).empty()) << path;
    }
}

}  // namespace
}  // namespace plat::qt

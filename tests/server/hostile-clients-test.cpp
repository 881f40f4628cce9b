// The server under clients that are slow, flood it, pipeline or write to its log at once,
// spoken to over raw sockets on 127.0.0.1. Every client here gives up by itself.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "server/content-server.h"

namespace vexa {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// A raw connection: writes what it is given, reads answers one at a time.
class RawClient {
public:
    RawClient(int port, std::chrono::milliseconds readTimeout = 5000ms, int receiveBuffer = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0)
            setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval tv{static_cast<time_t>(readTimeout.count() / 1000),
                   static_cast<suseconds_t>(readTimeout.count() % 1000 * 1000)};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }

    // False once the server has closed the connection.
    bool send(const std::string& text) {
        size_t done = 0;
        while (done < text.size()) {
            ssize_t n = ::send(fd_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    // The status of the next answer, its body read by Content-Length; 0 when none came.
    int readAnswer(std::string* body = nullptr) {
        size_t end;
        while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!fill()) return 0;
        std::string head = buffer_.substr(0, end + 4);
        std::smatch m;
        size_t length = 0;
        if (std::regex_search(head, m, std::regex("Content-Length: *([0-9]+)", std::regex::icase)))
            length = std::stoul(m[1]);
        while (buffer_.size() < end + 4 + length)
            if (!fill()) return 0;
        if (body) *body = buffer_.substr(end + 4, length);
        buffer_.erase(0, end + 4 + length);
        if (!std::regex_search(head, m, std::regex("^HTTP/1\\.[01] ([0-9]{3})"))) return 0;
        return std::stoi(m[1]);
    }

    // Reads what has come, up to 64 KiB; 0 once the connection ends.
    size_t drain() {
        char chunk[65536];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        return n > 0 ? static_cast<size_t>(n) : 0;
    }

    // Whether the server closed the connection (rather than leaving it open).
    bool closedByServer() {
        char byte;
        return ::recv(fd_, &byte, 1, 0) == 0;
    }

private:
    bool fill() {
        char chunk[4096];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }

    int fd_ = -1;
    bool connected_ = false;
    std::string buffer_;
};

std::string get(const std::string& path) {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

class HostileClients : public ::testing::Test {
protected:
    void start(ServerOptions options = {}) {
        options.port = 0;
        server = std::make_unique<ContentServer>(options);
        ASSERT_TRUE(server->start()) << server->error();
    }

    std::unique_ptr<ContentServer> server;
};

TEST_F(HostileClients, SlowClientsAreDroppedAndOthersStillAnswered) {
    ServerOptions options;
    options.limits.deadline = 400ms;
    start(options);
    // As many trickling clients as the server has workers, each sending a header line
    // every 100 ms; without a deadline they hold every worker as long as they go on.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 64; ++i) {
        slow.push_back(std::make_unique<RawClient>(server->port()));
        ASSERT_TRUE(slow.back()->send("GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    }
    std::this_thread::sleep_for(100ms);
    auto ping = std::async(std::launch::async, [port = server->port()] {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(20, 0);
        auto res = client.Get("/ping");
        return res ? res->status : -1;
    });
    int stillSending = 0;
    for (int round = 0; round < 60 && ping.wait_for(100ms) != std::future_status::ready; ++round) {
        stillSending = 0;
        for (auto& client : slow) stillSending += client->send("X-Slow: 1\r\n");
    }
    const bool answeredDuringTheAttack = ping.wait_for(0ms) == std::future_status::ready;
    // A dropped client finds out at its next write or the one after.
    for (int round = 0; round < 10 && stillSending > 0; ++round) {
        std::this_thread::sleep_for(100ms);
        stillSending = 0;
        for (auto& client : slow) stillSending += client->send("X-Slow: 1\r\n");
    }
    slow.clear();  // ends the attack either way, so the ping comes back
    EXPECT_TRUE(answeredDuringTheAttack);
    EXPECT_EQ(ping.get(), 200);
    EXPECT_EQ(stillSending, 0) << "slow clients the server kept";
}

TEST_F(HostileClients, SlowClientsHoldOnlyTheirOwnConnections) {
    ServerOptions options;
    options.limits.deadline = 60s;  // longer than this test: no slow client is cut
    start(options);
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 96; ++i) {
        slow.push_back(std::make_unique<RawClient>(server->port()));
        ASSERT_TRUE(slow.back()->send("GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    }
    httplib::Client client("127.0.0.1", server->port());
    client.set_read_timeout(20, 0);
    for (const char* path : {"/ping", "/json/?type=getNews&num=10&page=1"}) {
        auto res = client.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_NE(res->status, 408) << path;
    }
    int held = 0;
    for (auto& c : slow) held += c->send("X-Slow: 1\r\n");
    EXPECT_EQ(held, 96) << "the answers came while every slow client still held on";
}

TEST_F(HostileClients, AWaitingConnectionsDeadlineCountsFromItsAccept) {
    ServerOptions options;
    options.limits.deadline = 300ms;
    options.limits.maxConnections = 1;
    start(options);
    RawClient first(server->port());
    first.send("GET /ping HTTP/1.1\r\n");  // holds the one thread until its deadline
    RawClient waiting(server->port());
    waiting.send("GET /ping HTTP/1.1\r\n");
    std::this_thread::sleep_for(400ms);  // past its deadline before a thread takes it
    waiting.send("Host: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(first.readAnswer(), 408);
    EXPECT_EQ(waiting.readAnswer(), 408);
}

TEST_F(HostileClients, AReaderTooSlowForItsAnswerIsCutOff) {
    ServerOptions options;
    options.limits.answerTime = 300ms;
    start(options);
    // A small window and no reading: the answer cannot leave in its time.
    const std::string preview = "/media/audio/7891234500107-1.wav";
    RawClient reader(server->port(), 3000ms, 4096);
    std::string pipelined;
    for (int i = 0; i < 8; ++i) pipelined += get(preview);
    reader.send(pipelined);
    std::this_thread::sleep_for(1000ms);
    size_t got = 0;
    while (const size_t n = reader.drain()) got += n;
    EXPECT_LT(got, 8u * 960000u);
    EXPECT_TRUE(reader.closedByServer());
}

TEST_F(HostileClients, RequestsPastTheCapsAreRefusedAndClosed) {
    ServerOptions options;
    start(options);
    const RequestLimits& limits = options.limits;
    std::string manyHeaders = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (size_t i = 0; i <= limits.maxHeaders; ++i)
        manyHeaders += "X-" + std::to_string(i) + ": 1\r\n";
    const std::string token = "POST /twitter/oauth2/token HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    std::string chunks;
    for (size_t sent = 0; sent <= limits.maxBodyBytes; sent += 1000)
        chunks += "3e8\r\n" + std::string(1000, 'a') + "\r\n";
    struct Case {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"too many headers", manyHeaders + "\r\n", 431},
        {"one huge header",
         "GET /ping HTTP/1.1\r\nX-Big: " + std::string(limits.maxHeadBytes, 'h') + "\r\n\r\n", 431},
        // Only the head is sent: the refusal comes from the declared length, at once.
        {"declared body too big", token + "Content-Length: 300000000\r\n\r\n", 413},
        {"a request line past 16 KiB", get("/ping?q=" + std::string(limits.maxHeadBytes, 'q')),
         431},
        {"a request line of 8 to 16 KiB", get("/ping?q=" + std::string(12000, 'q')), 414},
        {"chunked body too big", token + "Transfer-Encoding: chunked\r\n\r\n" + chunks, 413},
    };
    for (const Case& c : cases) {
        RawClient client(server->port());
        client.send(c.request);
        EXPECT_EQ(client.readAnswer(), c.status) << c.what;
        EXPECT_TRUE(client.closedByServer()) << c.what;
    }
    // Right at the caps is still served.
    RawClient client(server->port());
    std::string atCaps = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (size_t i = 1; i < limits.maxHeaders; ++i) atCaps += "X-" + std::to_string(i) + ": 1\r\n";
    client.send(atCaps + "\r\n");
    EXPECT_EQ(client.readAnswer(), 200);
}

TEST_F(HostileClients, APostWithoutABodyIsTakenAtOnce) {
    start();
    RawClient client(server->port(), 3000ms);
    client.send("POST /admin/faults?op=getNews&fault=500 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    std::string body;
    EXPECT_EQ(client.readAnswer(&body), 200);
    EXPECT_EQ(body, R"({"getNews":"500"})");
    client.send("DELETE /admin/faults HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(client.readAnswer(&body), 200);
    EXPECT_EQ(body, "{}");
}

TEST_F(HostileClients, PipelinedRequestsAreAnsweredInOrder) {
    start();
    RawClient client(server->port(), 3000ms);
    client.send(get("/ping") +
                "POST /admin/faults?op=getNews&fault=drop HTTP/1.1\r\nContent-Length: 0\r\n\r\n" +
                get("/admin/faults") + get("/no/such/page"));
    std::string body;
    EXPECT_EQ(client.readAnswer(&body), 200);
    EXPECT_EQ(body, "ok\n");
    EXPECT_EQ(client.readAnswer(), 200);
    EXPECT_EQ(client.readAnswer(&body), 200);
    EXPECT_EQ(body, R"({"getNews":"drop"})");
    EXPECT_EQ(client.readAnswer(), 404);
}

// Connections that come at once, while others sit idle between requests, each get a
// worker: none waits for an idle one to give up its keep-alive (closing that one first).
TEST_F(HostileClients, ABurstOfConnectionsIsServedBesideIdleOnes) {
    start();
    {
        // Workers left waiting for work by connections that have ended.
        std::vector<std::unique_ptr<RawClient>> ended;
        for (int i = 0; i < 8; ++i) ended.push_back(std::make_unique<RawClient>(server->port()));
        for (auto& c : ended) {
            ASSERT_TRUE(c->send(get("/ping")));
            ASSERT_EQ(c->readAnswer(), 200);
        }
    }
    std::this_thread::sleep_for(100ms);  // their workers back to waiting
    RawClient kept(server->port(), 20s);
    ASSERT_TRUE(kept.send(get("/ping")));
    ASSERT_EQ(kept.readAnswer(), 200);
    std::vector<std::unique_ptr<RawClient>> burst;
    for (int i = 0; i < 32; ++i) burst.push_back(std::make_unique<RawClient>(server->port(), 20s));
    for (auto& c : burst) ASSERT_TRUE(c->send(get("/ping")));
    for (auto& c : burst) EXPECT_EQ(c->readAnswer(), 200);
    // A burst connection left waiting is served only once the kept one has gone idle too long.
    ASSERT_TRUE(kept.send(get("/ping")));
    EXPECT_EQ(kept.readAnswer(), 200) << "closed for a connection that waited for a worker";
}

// Standard output, caught in a file for as long as it lives.
class CapturedStdout {
public:
    CapturedStdout() {
        std::cout.flush();
        std::fflush(stdout);
        saved_ = ::dup(1);
        int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::close(fd);
    }
    ~CapturedStdout() { restore(); }
    std::string restore() {
        if (saved_ >= 0) {
            std::cout.flush();
            std::fflush(stdout);
            ::dup2(saved_, 1);
            ::close(saved_);
            saved_ = -1;
        }
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string path_ = ::testing::TempDir() + "stdout-" + std::to_string(::getpid());
    int saved_ = -1;
};

TEST_F(HostileClients, LogLinesStayWholeUnderConcurrentRequests) {
    ServerOptions options;
    options.logToStdout = true;
    start(options);
    constexpr int kClients = 16, kEach = 40;
    CapturedStdout out;
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([c, port = server->port()] {
            httplib::Client client("127.0.0.1", port);
            for (int i = 0; i < kEach; ++i) client.Get("/ping?client=" + std::to_string(c));
        });
    for (auto& t : clients) t.join();
    std::istringstream lines(out.restore());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_TRUE(std::regex_match(line, std::regex(R"(GET /ping\?client=[0-9]+ -> 200)")))
            << line;
    EXPECT_EQ(count, kClients * kEach);
}

}  // namespace
}  // namespace vexa

#include "server/bounded-server.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

namespace vexa {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kSlice{50};  // how often a wait looks whether the server stops
constexpr milliseconds kWriteTimeout{5000};
constexpr size_t kMaxRanges = 16;     // parts of one Range request served as asked
constexpr milliseconds kLinger{200};  // reading what a refused client still sends, so it
                                      // gets the answer rather than a reset

thread_local int currentRefusal = 0;
// When the connection this thread serves was accepted.
thread_local Clock::time_point acceptedAt;

const char* statusText(int status) {
    switch (status) {
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 414:
            return "URI Too Long";
        default:
            return "Request Header Fields Too Large";
    }
}

// A thread per connection, made when none is idle, up to a cap; past it connections wait
// in order, on the clock of their first request's deadline.
class ConnectionThreads final : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(size_t limit) : limit_(std::max<size_t>(limit, 1)) {}
    ~ConnectionThreads() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(fn), Clock::now()});
        // A woken worker counts as idle until it takes its job: only jobs beyond the idle
        // workers need a new thread, or a burst's last jobs would wait for a busy one.
        if (jobs_.size() > idle_ && threads_.size() < limit_) {
            threads_.emplace_back([this] { work(); });
        } else {
            wake_.notify_one();
        }
    }

    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            if (t.joinable()) t.join();
    }

private:
    struct Job {
        std::function<void()> fn;
        Clock::time_point accepted;
    };

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (jobs_.empty()) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            acceptedAt = job.accepted;
            job.fn();
            lock.lock();
        }
    }

    const size_t limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;
    bool stopping_ = false;
};

std::string lowercase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// One client connection, read through a buffer that outlives each request, so that
// bytes of a request sent right behind the previous one are not lost with it.
class Connection final : public httplib::Stream {
public:
    Connection(socket_t sock, const RequestLimits& limits, const std::atomic<socket_t>& listening)
        : sock_(sock),
          limits_(limits),
          listening_(listening),
          firstDeadline_(acceptedAt + limits.deadline) {}

    // Waits up to idle for the next request (the first only until its deadline); false
    // when none comes or the server stops.
    bool awaitRequest(milliseconds idle) const {
        if (begin_ < end_) return true;
        if (!first_) return waitFor(POLLIN, Clock::now() + idle) > 0;
        // A first request that came too late, or waited too long for a thread, is refused.
        pollfd p{sock_, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0 || waitFor(POLLIN, firstDeadline_) > 0;
    }

    void beginRequest() {
        deadline_ = first_ ? firstDeadline_ : Clock::now() + limits_.deadline;
        first_ = false;
        part_ = Part::Head;
        line_.clear();
        headBytes_ = headLines_ = bodyBytes_ = 0;
        declaresBody_ = false;
        refusal_ = currentRefusal = 0;
        answerStarted_ = false;
        held_.clear();
    }

    // What the library did not say itself: the refusal of a request it could not read.
    void answerRefusal() {
        if (!refusal_ || answerStarted_) return;
        const std::string body = BoundedServer::refusalBody(refusal_);
        const std::string answer = "HTTP/1.1 " + std::to_string(refusal_) + " " +
                                   statusText(refusal_) +
                                   "\r\nContent-Type: application/json; charset=utf-8"
                                   "\r\nConnection: close\r\nContent-Length: " +
                                   std::to_string(body.size()) + "\r\n\r\n" + body;
        write(answer.data(), answer.size());
    }

    // Sends what is held back: the end of an answer.
    bool flush() {
        if (held_.empty()) return true;
        const bool sent = sendAll(held_.data(), held_.size(), nullptr, 0);
        held_.clear();
        return sent;
    }

    bool refused() const { return refusal_ != 0; }

    void close() {
        flush();
        ::shutdown(sock_, SHUT_WR);
        const auto until = Clock::now() + kLinger;
        char scratch[4096];
        while (waitFor(POLLIN, until) > 0 && ::recv(sock_, scratch, sizeof scratch, 0) > 0) {
        }
        ::close(sock_);
    }

    bool is_readable() const override { return begin_ < end_ || waitFor(POLLIN, deadline_) > 0; }
    bool is_writable() const override { return waitFor(POLLOUT, writeUntil()) > 0; }

    ssize_t read(char* ptr, size_t size) override {
        if (refusal_) return -1;
        // A request that declares no body has none; the library would wait for one.
        if (part_ == Part::NoBody) return 0;
        if (begin_ == end_) {
            const ssize_t got = fill();
            if (got <= 0) return got;
        }
        size_t n = 0;
        while (n < size && begin_ + n < end_) {
            const Part before = part_;
            if (!take(buffer_[begin_ + n])) return -1;
            ++n;
            if (part_ != before) break;  // the head ended: what follows is read as body
        }
        std::memcpy(ptr, buffer_ + begin_, n);
        begin_ += n;
        return static_cast<ssize_t>(n);
    }

    // The head of an answer is held until its body comes, so both leave in one segment.
    ssize_t write(const char* ptr, size_t size) override {
        if (!answerStarted_) {
            answerStarted_ = true;
            answerDeadline_ = Clock::now() + limits_.answerTime;
        }
        if (!headDone_) {
            held_.append(ptr, size);
            headDone_ = held_.find("\r\n\r\n") != std::string::npos;
            // An interim "100 Continue" is awaited before the body is sent: it goes at once.
            if (headDone_ && held_.starts_with("HTTP/1.1 100")) {
                headDone_ = false;
                return flush() ? static_cast<ssize_t>(size) : -1;
            }
            return static_cast<ssize_t>(size);
        }
        const bool sent = sendAll(held_.data(), held_.size(), ptr, size);
        held_.clear();
        return sent ? static_cast<ssize_t>(size) : -1;
    }

    void endAnswer() {
        flush();
        headDone_ = false;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        address(true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        address(false, ip, port);
    }
    socket_t socket() const override { return sock_; }

private:
    enum class Part { Head, Body, NoBody };

    // 1 when the socket is ready, 0 past until, -1 on an error or when the server stops.
    int waitFor(short events, Clock::time_point until) const {
        for (;;) {
            if (listening_ == INVALID_SOCKET) return -1;
            const auto left = std::chrono::ceil<milliseconds>(until - Clock::now());
            if (left <= milliseconds::zero()) return 0;
            pollfd p{sock_, events, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(std::min(left, kSlice).count()));
            if (ready > 0) return 1;
            if (ready < 0 && errno != EINTR) return -1;
        }
    }

    // A write waits this long for room, and never past the answer's time.
    Clock::time_point writeUntil() const {
        return std::min(Clock::now() + kWriteTimeout, answerDeadline_);
    }

    // Both pieces whole, however slowly the client takes them, or false.
    bool sendAll(const char* a, size_t an, const char* b, size_t bn) {
        iovec parts[2] = {{const_cast<char*>(a), an}, {const_cast<char*>(b), bn}};
        iovec* at = parts;
        size_t count = 2;
        auto skipEmpty = [&] {
            while (count > 0 && at->iov_len == 0) ++at, --count;
        };
        skipEmpty();
        while (count > 0) {
            msghdr m{};
            m.msg_iov = at;
            m.msg_iovlen = count;
            const ssize_t n = ::sendmsg(sock_, &m, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EINTR) continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
                if (waitFor(POLLOUT, writeUntil()) <= 0) return false;
                continue;
            }
            auto sent = static_cast<size_t>(n);
            while (count > 0 && sent >= at->iov_len) sent -= at->iov_len, ++at, --count;
            if (count > 0) {
                at->iov_base = static_cast<char*>(at->iov_base) + sent;
                at->iov_len -= sent;
            }
            skipEmpty();
        }
        return true;
    }

    ssize_t fill() {
        const int ready = waitFor(POLLIN, deadline_);
        if (ready == 0) refuse(408);
        if (ready <= 0) return -1;
        ssize_t n;
        do {
            n = ::recv(sock_, buffer_, sizeof buffer_, 0);
        } while (n < 0 && errno == EINTR);
        begin_ = 0;
        end_ = n > 0 ? static_cast<size_t>(n) : 0;
        return n;
    }

    // Counts one byte handed to the library; false when it breaks a limit.
    bool take(char c) {
        if (part_ == Part::Body) {
            if (++bodyBytes_ > limits_.maxBodyBytes) return refuse(413);
            return true;
        }
        if (++headBytes_ > limits_.maxHeadBytes) return refuse(431);
        if (c != '\n') {
            line_.push_back(c);
            return true;
        }
        if (!line_.empty() && line_.back() == '\r') line_.pop_back();
        if (headLines_ == 0 && line_.size() > limits_.maxRequestLine) return refuse(414);
        if (line_.empty()) {
            part_ = declaresBody_ ? Part::Body : Part::NoBody;
            return true;
        }
        // The first line is the request line; the others are headers.
        if (headLines_++ > 0 && !header(line_)) return false;
        line_.clear();
        return true;
    }

    bool header(std::string_view line) {
        if (headLines_ - 1 > limits_.maxHeaders) return refuse(431);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) return true;
        const std::string name = lowercase(line.substr(0, colon));
        if (name == "transfer-encoding") declaresBody_ = true;
        if (name != "content-length") return true;
        declaresBody_ = true;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        // A declared length past the cap is refused before a byte of it is read.
        size_t digits = 0, length = 0;
        for (char c : value) {
            if (c < '0' || c > '9') break;
            if (++digits > 18) return refuse(413);
            length = length * 10 + static_cast<size_t>(c - '0');
        }
        return length > limits_.maxBodyBytes ? refuse(413) : true;
    }

    bool refuse(int status) {
        refusal_ = currentRefusal = status;
        return false;
    }

    void address(bool peer, std::string& ip, int& port) const {
        sockaddr_storage a{};
        socklen_t length = sizeof a;
        auto* at = reinterpret_cast<sockaddr*>(&a);
        if ((peer ? ::getpeername(sock_, at, &length) : ::getsockname(sock_, at, &length)) != 0)
            return;
        char host[NI_MAXHOST], service[NI_MAXSERV];
        if (::getnameinfo(at, length, host, sizeof host, service, sizeof service,
                          NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
            ip = host;
            port = std::atoi(service);
        }
    }

    socket_t sock_;
    const RequestLimits& limits_;
    const std::atomic<socket_t>& listening_;
    char buffer_[4096];
    size_t begin_ = 0, end_ = 0;
    Clock::time_point firstDeadline_;
    Clock::time_point deadline_ = Clock::now();
    Clock::time_point answerDeadline_ = Clock::now();
    bool first_ = true;
    bool answerStarted_ = false;
    bool headDone_ = false;
    std::string held_;
    Part part_ = Part::Head;
    std::string line_;
    size_t headBytes_ = 0, headLines_ = 0, bodyBytes_ = 0;
    bool declaresBody_ = false;
    int refusal_ = 0;
};

}  // namespace

BoundedServer::BoundedServer(RequestLimits limits) : limits_(limits) {
    set_payload_max_length(limits_.maxBodyBytes);
    new_task_queue = [this] { return new ConnectionThreads(limits_.maxConnections); };
}

void BoundedServer::limitRanges(const httplib::Request& req) {
    if (req.ranges.size() <= 1) return;
    // Before the answer is made its length is unknown: an open part ("500-") and a suffix
    // ("-500") both count as reaching the end.
    constexpr size_t kEnd = std::numeric_limits<size_t>::max();
    bool sound = req.ranges.size() <= kMaxRanges;
    std::vector<std::pair<size_t, size_t>> spans;  // first and last byte
    for (const auto& [first, last] : req.ranges) {
        if (first < 0)
            spans.emplace_back(kEnd - 1, kEnd);
        else
            spans.emplace_back(static_cast<size_t>(first),
                               last < 0 ? kEnd : static_cast<size_t>(last));
    }
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; sound && i < spans.size(); ++i) sound = spans[i].first > spans[i - 1].second;
    // The library would answer every part, however often they cover the same bytes; a
    // request it cannot serve soundly gets the whole answer, once. The request is the
    // library's own object, made for this exchange: only its parsed ranges are dropped.
    if (!sound) const_cast<httplib::Request&>(req).ranges.clear();
}

int BoundedServer::refusal() {
    return currentRefusal;
}

std::string BoundedServer::refusalBody(int status) {
    const char* reason = status == 408   ? "request not received in time"
                         : status == 413 ? "request body too large"
                         : status == 414 ? "request line too long"
                                         : "request headers too large";
    return nlohmann::json{{"error", reason}}.dump();
}

bool BoundedServer::process_and_close_socket(socket_t sock) {
    // Answers go out whole in one write: Nagle's delay would only hold them back.
    int yes = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    Connection connection(sock, limits_, svr_sock_);
    const milliseconds idle = std::chrono::seconds(keep_alive_timeout_sec_);
    for (size_t left = keep_alive_max_count_; left > 0 && connection.awaitRequest(idle); --left) {
        connection.beginRequest();
        const bool last = left == 1 || svr_sock_ == INVALID_SOCKET;
        bool clientCloses = false;
        const bool answered = process_request(connection, last, clientCloses, nullptr);
        connection.answerRefusal();
        connection.endAnswer();
        if (!answered || clientCloses || last || connection.refused()) break;
    }
    connection.close();
    return true;
}

}  // namespace vexa

#include "server/bounded-server.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vexa {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kSlice{50};  // how often a wait looks whether the server stops
constexpr milliseconds kWriteTimeout{5000};
constexpr milliseconds kLinger{200};  // reading what a refused client still sends, so it
                                      // gets the answer rather than a reset

thread_local int currentRefusal = 0;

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
        : sock_(sock), limits_(limits), listening_(listening) {}

    // Waits up to idle for the next request; false when none comes or the server stops.
    bool awaitRequest(milliseconds idle) const {
        return begin_ < end_ || waitFor(POLLIN, Clock::now() + idle) > 0;
    }

    void beginRequest() {
        deadline_ = Clock::now() + limits_.deadline;
        part_ = Part::Head;
        line_.clear();
        headBytes_ = headLines_ = bodyBytes_ = 0;
        declaresBody_ = false;
        refusal_ = currentRefusal = 0;
    }

    bool refused() const { return refusal_ != 0; }

    void close() {
        ::shutdown(sock_, SHUT_WR);
        const auto until = Clock::now() + kLinger;
        char scratch[4096];
        while (waitFor(POLLIN, until) > 0 && ::recv(sock_, scratch, sizeof scratch, 0) > 0) {
        }
        ::close(sock_);
    }

    bool is_readable() const override { return begin_ < end_ || waitFor(POLLIN, deadline_) > 0; }
    bool is_writable() const override { return waitFor(POLLOUT, Clock::now() + kWriteTimeout) > 0; }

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

    ssize_t write(const char* ptr, size_t size) override {
        if (waitFor(POLLOUT, Clock::now() + kWriteTimeout) <= 0) return -1;
        ssize_t n;
        do {
            n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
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
    Clock::time_point deadline_ = Clock::now();
    Part part_ = Part::Head;
    std::string line_;
    size_t headBytes_ = 0, headLines_ = 0, bodyBytes_ = 0;
    bool declaresBody_ = false;
    int refusal_ = 0;
};

}  // namespace

BoundedServer::BoundedServer(RequestLimits limits) : limits_(limits) {
    set_payload_max_length(limits_.maxBodyBytes);
}

int BoundedServer::refusal() {
    return currentRefusal;
}

bool BoundedServer::process_and_close_socket(socket_t sock) {
    Connection connection(sock, limits_, svr_sock_);
    const milliseconds idle = std::chrono::seconds(keep_alive_timeout_sec_);
    for (size_t left = keep_alive_max_count_; left > 0 && connection.awaitRequest(idle); --left) {
        connection.beginRequest();
        const bool last = left == 1 || svr_sock_ == INVALID_SOCKET;
        bool clientCloses = false;
        const bool answered = process_request(connection, last, clientCloses, nullptr);
        if (!answered || clientCloses || last || connection.refused()) break;
    }
    connection.close();
    return true;
}

}  // namespace vexa

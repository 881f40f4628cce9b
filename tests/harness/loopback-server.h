#pragma once
// An HTTP server on 127.0.0.1, on a free port, serving from a thread of its own: routes are
// added as on any httplib::Server, then serve(); it stops and joins when it goes.
#include <httplib.h>

#include <string>
#include <thread>

namespace plat::test {

class LoopbackServer : public httplib::Server {
public:
    ~LoopbackServer() override { close(); }

    // Binds a free port and serves; false when no port could be bound.
    bool serve() {
        port_ = bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { listen_after_bind(); });
        // A stop before the accept loop runs would be lost, and the loop would never end.
        while (!is_running()) std::this_thread::yield();
        return true;
    }
    void close() {
        stop();
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int port_ = 0;
    std::thread thread_;
};

}  // namespace plat::test

#pragma once
// An nginx of the test's own serving an export of the sample service: a temporary
// prefix, a free port on 127.0.0.1, in the foreground (daemon off), stopped by its PID.
#include <sys/types.h>

#include <string>

#include "server/server-options.h"

namespace vexa {

class NginxExport {
public:
    NginxExport() = default;
    NginxExport(const NginxExport&) = delete;
    NginxExport& operator=(const NginxExport&) = delete;
    ~NginxExport() { stop(); }

    // Exports the service of `options` into `prefix` for http://127.0.0.1:<free port> and
    // starts nginx there; false, with error(), when either fails.
    bool start(const std::string& prefix, ServerOptions options = {});
    void stop();

    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string serviceUrl() const { return baseUrl() + "/json/"; }
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string error_;
};

// A port no one listens on now.
int freeLoopbackPort();

}  // namespace vexa

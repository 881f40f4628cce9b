#pragma once
// The local content service, usable in-process by tests:
//   vexa::ServerOptions options; options.port = 0;
//   vexa::ContentServer server(options);
//   if (server.start()) { ... server.baseUrl() ... server.setFault("getNews", fault); }
// It serves the service operations at /json/, the pictures and audio under /media/,
// the article, video and site pages, a Twitter API stand-in under /twitter/, the
// probe /ping and, to loopback clients only, /admin/faults and /admin/log.
#include <memory>
#include <string>
#include <vector>

#include "server/fault.h"
#include "server/request-log.h"
#include "server/server-options.h"
#include "server/settings.h"

namespace vexa {

class ContentServer {
public:
    explicit ContentServer(ServerOptions options = {});
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Loads settings and content, binds and serves on a thread of its own. False, with
    // error() saying why, when something is missing or the port cannot be bound.
    bool start();
    void stop();  // also how a test makes "no connection"

    int port() const;             // the bound port (the OS's choice for port 0)
    std::string baseUrl() const;  // http://host:port of the bound socket
    std::string serviceUrl() const { return baseUrl() + "/json/"; }
    const std::string& error() const;
    const Settings& settings() const;      // the accepted credentials
    const ServerOptions& options() const;  // with the default folders filled in

    void setFault(const std::string& operation, Fault fault);  // "*" for every operation
    void clearFaults();
    // Whether a fault set now makes answers late on purpose (a delay, a stall).
    bool delaysAnswers() const;
    std::vector<RequestRecord> requestLog() const;
    void clearRequestLog();

    // Where the defaults point: the source tree's sample data and settings, the build
    // tree's generated media.
    static std::string defaultDataDir();
    static std::string defaultMediaDir();
    static std::string defaultSettingsPath();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vexa

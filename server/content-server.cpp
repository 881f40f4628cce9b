#include "server/content-server.h"

#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "server/bounded-server.h"
#include "server/content.h"
#include "server/http-caching.h"
#include "server/media-fault.h"
#include "server/operations.h"
#include "server/pages.h"
#include "server/text-codec.h"
#include "server/twitter-api.h"

#ifndef VEXA_SOURCE_DIR
// Both fallbacks must stay quoted string literals, since the default path functions join them to
// other literals at compile time. With "." the sample data and settings are looked up relative to
// the working directory.
#define VEXA_SOURCE_DIR "."
#endif
#ifndef VEXA_MEDIA_DIR
#define VEXA_MEDIA_DIR "sample-media"
#endif

namespace vexa {

using nlohmann::json;

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
// Set on an answer bent by a fault, and read back from the response by logRequest, so the log
// learns of the fault without another channel between handler and logger.
constexpr const char* kFaultHeader = "X-Vexa-Fault";

// An exact text comparison, so other 127.x addresses do not count. The ::ffff: form is how an IPv4
// client appears on a dual-stack IPv6 socket.
bool isLoopback(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1";
}

// A page in a browser on this machine can reach the admin paths too: a request from
// another origin (a form's POST carries its Origin; fetches say Sec-Fetch-Site), or for a
// name other than loopback's (DNS rebinding), is refused. curl sends neither header.
bool isForeignToAdmin(const httplib::Request& req) {
    // Anchored at both ends: "localhost:8080" matches, while "localhost.example:8080" does not.
    static const std::regex loopbackHost(R"(^(127\.0\.0\.1|localhost|\[::1\])(:[0-9]{1,5})?$)");
    static const std::regex loopbackOrigin(
        R"(^https?://(127\.0\.0\.1|localhost|\[::1\])(:[0-9]{1,5})?$)");
    const std::string host = req.get_header_value("Host");
    if (!host.empty() && !std::regex_match(host, loopbackHost)) return true;
    // Tests for the header's presence, not for a non-empty value, so an empty Origin or the "null"
    // that browsers send for opaque origins counts as foreign.
    if (req.has_header("Origin") &&
        !std::regex_match(req.get_header_value("Origin"), loopbackOrigin))
        return true;
    // "none" marks a navigation the user began, such as a typed address. "same-site" is refused
    // along with "cross-site", because another port on this machine is the same site but another
    // origin.
    const std::string site = req.get_header_value("Sec-Fetch-Site");
    return !site.empty() && site != "same-origin" && site != "none";
}

// Only plain host names and ports go into answers: a Host header is outside input.
bool isSafeHost(const std::string& host) {
    static const std::regex form(R"(^([A-Za-z0-9.\-]+|\[[0-9A-Fa-f:.]+\])(:[0-9]{1,5})?$)");
    // The length is tested first, so the regex runs on fewer than 256 characters however long the
    // header is.
    return host.size() < 256 && std::regex_match(host, form);
}

bool isSafeBaseUrl(const std::string& url) {
    static const std::regex form(
        R"(^https?://([A-Za-z0-9.\-]+|\[[0-9A-Fa-f:.]+\])(:[0-9]{1,5})?(/[A-Za-z0-9._~/\-]*)?$)");
    return std::regex_match(url, form);
}

std::string randomToken() {
    std::random_device device;
    std::string token = "AAAAAAAAAAAAAAAAAAAAA";
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // The remainder stays within 0..61, matching the 26 + 26 + 10 characters of digits; a change
    // to that string must change the 62 with it.
    for (int i = 0; i < 48; ++i) token.push_back(digits[device() % 62]);
    return token;
}

// Nothing is returned only when the file cannot be opened; an empty file gives an empty string, so
// callers must test the optional and not the text.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::time_t fileTime(const std::string& path) {
    struct stat info {};
    // A file that cannot be examined counts as changed just now, so its time never makes an answer
    // look older than it may be.
    return ::stat(path.c_str(), &info) == 0 ? info.st_mtime : std::time(nullptr);
}

std::time_t newestFileTime(const std::string& dir) {
    std::time_t newest = 0;
    // With the error code, a directory that cannot be opened yields no entries instead of
    // throwing. The result is then 0, and contentTime() falls back to the last midnight.
    // Subdirectories are not descended into.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        newest = std::max(newest, fileTime(entry.path().string()));
    return newest;
}

// The port of an http(s) base address, written or implied.
std::string publicPort(const std::string& url) {
    static const std::regex form(R"(^(https?)://([^/:]+|\[[^\]]+\])(:([0-9]+))?)");
    std::smatch m;
    if (!std::regex_search(url, m, form)) return "80";
    if (m[4].matched) return m[4].str();
    return m[1].str() == "https" ? "443" : "80";
}

// The null result doubles as the list of what may be served: media() answers 404 for it. Endings
// are compared with case, so ".PNG" is not known.
const char* mediaType(const std::string& name) {
    if (name.ends_with(".png")) return "image/png";
    if (name.ends_with(".jpg")) return "image/jpeg";
    if (name.ends_with(".wav")) return "audio/wav";
    return nullptr;
}

// The library listens with a backlog of 5, so a burst of connections (an app loading a
// screenful of pictures) would wait a second for SYN retries. Listening again on our own
// bound socket raises the backlog; the library offers no other way to reach it.
void widenBacklog(int port) {
    // Relies on Linux's /proc. Where it cannot be opened the function returns quietly, and the
    // server works on with the library's shorter backlog.
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return;
    while (dirent* entry = readdir(fds)) {
        int fd = std::atoi(entry->d_name);
        // Skips the standard streams, and also "." and "..", which atoi turns into 0.
        if (fd <= 2) continue;
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        int accepting = 0;
        socklen_t size = sizeof accepting;
        // Fails for descriptors that are not sockets, such as files or the directory being read
        // here, which weeds them out.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) continue;
        // Connected sockets share the listener's local port, so the port alone would not tell them
        // apart; only a socket that is already listening may be passed to listen() again.
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &size) != 0 || !accepting)
            continue;
        int bound = address.ss_family == AF_INET
                        ? ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port)
                    : address.ss_family == AF_INET6
                        ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                        : -1;
        if (bound == port) ::listen(fd, 256);
    }
    closedir(fds);
}

void sendError(httplib::Response& res, int status, const std::string& reason) {
    res.status = status;
    res.set_content(json{{"error", reason}}.dump(), kJson);
}

}  // namespace

// start() fills content, settings and twitter before the listening thread exists, and handlers
// then use them without a lock, so they must not be replaced while the server runs. faultMutex
// guards faults; stopMutex guards stopping.
struct ContentServer::Impl {
    ServerOptions options;
    std::string error;
    Settings settings;
    Content content;
    std::unique_ptr<TwitterApi> twitter;
    std::time_t dataTime = 0;  // the newest content file's
    // Kept across restarts, so that a client's token stays good when the service returns.
    const std::string bearerToken = randomToken();
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    int port = 0;
    bool started = false;

    // Mutable so that const lookups such as faultFor() can lock it.
    mutable std::mutex faultMutex;
    std::map<std::string, Fault> faults;
    RequestLog log;

    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;

    // faults copies from the member options, not from the parameter, which has been moved from by
    // then. This depends on options being declared before faults.
    explicit Impl(ServerOptions o) : options(std::move(o)), faults(options.faults) {}

    Date today() const { return options.today.value_or(localToday()); }

    // The base of content addresses as this client reached us.
    std::string baseFor(const httplib::Request& req) const {
        if (!options.publicUrl.empty()) return options.publicUrl;
        std::string host = req.get_header_value("Host");
        // Covers a missing or malformed Host header: the client gets the configured host and the
        // bound port instead of its own text.
        if (!isSafeHost(host)) host = options.host + ":" + std::to_string(port);
        return "http://" + host;
    }

    // The port embedded frames are loaded through: the public one, else the one this client
    // reached.
    std::string embedPortFor(const httplib::Request& req) const {
        if (!options.publicUrl.empty()) return publicPort(options.publicUrl);
        std::string host = req.get_header_value("Host");
        if (isSafeHost(host)) {
            size_t colon = host.rfind(':');
            // The bracket test tells an IPv6 address from a port: "[::1]" ends in its bracket and
            // falls through to the bound port, while "[::1]:8080" gives "8080".
            if (colon != std::string::npos && host.back() != ']') return host.substr(colon + 1);
        }
        return std::to_string(port);
    }

    // The operation's own entry wins over "*". A copy is returned because the map may change as
    // soon as the lock is released.
    Fault faultFor(const std::string& operation) const {
        std::lock_guard lock(faultMutex);
        if (auto it = faults.find(operation); it != faults.end()) return it->second;
        if (auto it = faults.find("*"); it != faults.end()) return it->second;
        return {};
    }

    // Waits, but gives up at once when the server stops, so stop() never hangs.
    void sleepFor(int ms) {
        std::unique_lock lock(stopMutex);
        // The predicate is tested before waiting too, so a handler that arrives after stop() has
        // begun does not wait at all, and a spurious wakeup does not cut the delay short.
        stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    // Answers change with the content files and, for the dates counted from today, at
    // midnight.
    std::time_t contentTime() const {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        local.tm_hour = local.tm_min = local.tm_sec = 0;
        // If the files last changed yesterday at 15:00, the result is today's 00:00; if they
        // changed today at 09:00, it is 09:00.
        return std::max(dataTime, std::mktime(&local));
    }

    // maxAge 0: an answer not to be cached (the Twitter stand-in's are per client).
    void answer(httplib::Response& res, const HttpAnswer& a, const httplib::Request& req,
                int maxAge = 0) {
        std::string body = a.body;
        // Done before the body is handed on, so that its length and any caching headers describe
        // the text the client really gets.
        replaceAll(body, "{base}", baseFor(req));
        res.status = a.status;
        if (maxAge > 0 && a.status == 200)
            return sendCacheable(req, res, std::move(body), a.contentType, maxAge, contentTime());
        res.set_content(body, a.contentType);
    }

    void serviceRequest(const httplib::Request& req, httplib::Response& res) {
        OperationResult result = runOperation(content, req.params, settings, today());
        // An operation that already failed keeps its own error; faults bend successful answers
        // only.
        Fault fault = result.status == 200 ? faultFor(result.operation) : Fault{};
        if (fault.active()) res.set_header(kFaultHeader, faultName(fault));
        // The delay comes before the switch, so it combines with every kind of fault, and with
        // None it gives a late but otherwise normal answer.
        if (fault.delayMs > 0) sleepFor(fault.delayMs);

        std::string body = result.body.dump();
        switch (fault.kind) {
            case Fault::Kind::Status500:
                res.status = 500;
                res.set_content("Internal Server Error\n", "text/plain; charset=utf-8");
                return;
            // No status is set here, so the HTML goes out as a success and only the body and its
            // type tell the client that something is off.
            case Fault::Kind::NotJson:
                res.set_content("<html><body>Warning: database busy</body></html>",
                                "text/html; charset=utf-8");
                return;
            // Only the body is replaced. The break leads to the normal path below, so this answer
            // is a 200 and cacheable like a good one.
            case Fault::Kind::NoEnvelope:
                body = json{{"status", false}, {"error", "operation failed"}}.dump();
                break;
            case Fault::Kind::Drop: {
                replaceAll(body, "{base}", baseFor(req));
                // The provider runs after this method has returned, so the body must live in
                // shared ownership and not on the stack.
                auto shared = std::make_shared<std::string>(std::move(body));
                // Declares the whole length, sends half, then gives up: the client sees
                // the connection close in the middle of the answer.
                res.set_content_provider(shared->size(), kJson,
                                         [shared](size_t offset, size_t, httplib::DataSink& sink) {
                                             // For a body of 1000 bytes, the first call has offset
                                             // 0 and writes 500. The next has offset 500 and
                                             // returns false, which makes the library drop the
                                             // connection with 500 bytes still owed.
                                             if (offset > 0) return false;
                                             sink.write(shared->data(), shared->size() / 2);
                                             return true;
                                         });
                return;
            }
            case Fault::Kind::Status404:
            case Fault::Kind::Stall:
            case Fault::Kind::NotMedia:
                replaceAll(body, "{base}", baseFor(req));
                return sendBrokenMedia(res, std::move(body), kJson, fault,
                                       [this](int ms) { sleepFor(ms); });
            case Fault::Kind::None:
                break;
        }
        replaceAll(body, "{base}", baseFor(req));
        res.status = result.status;
        if (result.status != 200) {
            res.set_header("Cache-Control", "no-store");
            return res.set_content(body, kJson);
        }
        sendCacheable(req, res, std::move(body), kJson, kAnswerMaxAge, contentTime());
    }

    void media(const httplib::Request& req, httplib::Response& res) {
        std::string kind = req.matches[1];
        std::string name = req.matches[2];
        // The first character must be a letter or digit, which keeps out hidden files. With no
        // slash allowed, the name cannot leave the folder of its kind.
        static const std::regex safe(R"(^[A-Za-z0-9][A-Za-z0-9._\-]*$)");
        const char* type = mediaType(name);
        if (!std::regex_match(name, safe) || !type) return sendError(res, 404, "no such media");
        const std::string path = options.mediaDir + "/" + kind + "/" + name;
        auto bytes = readFile(path);
        if (!bytes) return sendError(res, 404, "no such media");
        res.set_header("Accept-Ranges", "bytes");
        const Fault fault = mediaFault(kind);
        if (!fault.active())
            return sendCacheable(req, res, std::move(*bytes), type, kMediaMaxAge, fileTime(path));
        res.set_header(kFaultHeader, faultName(fault));
        if (fault.delayMs > 0) sleepFor(fault.delayMs);
        sendBrokenMedia(res, std::move(*bytes), type, fault, [this](int ms) { sleepFor(ms); });
    }

    // Only a fault set for this media kind applies; "*" is for the operations.
    Fault mediaFault(const std::string& kind) const {
        std::lock_guard lock(faultMutex);
        auto it = faults.find(mediaFaultKey(kind));
        return it != faults.end() ? it->second : Fault{};
    }

    void admin(const httplib::Request& req, httplib::Response& res) {
        if (!isLoopback(req.remote_addr)) return sendError(res, 403, "admin is loopback only");
        if (isForeignToAdmin(req)) return sendError(res, 403, "admin refuses other origins");
        if (req.path == "/admin/log") {
            if (req.method == "DELETE") {
                log.clear();
                return res.set_content("{}", kJson);
            }
            json lines = json::array();
            for (const RequestRecord& r : log.records()) lines.push_back(r.line());
            return res.set_content(lines.dump(1), kJson);
        }
        // /admin/faults
        if (req.method == "DELETE") {
            std::lock_guard lock(faultMutex);
            faults.clear();
        } else if (req.method == "POST" || req.method == "PUT") {
            // A missing op means "*", but an op given empty is refused further down.
            std::string op = req.has_param("op") ? req.get_param_value("op") : "*";
            if (op == "all") op = "*";
            auto fault = parseFault(req.get_param_value("fault"));
            if (op.empty() || !fault)
                return sendError(res, 400,
                                 "use op=NAME|*|media:img|media:audio and fault=none|500|404|"
                                 "not-json|not-media|no-envelope|drop|stall|delay:MS "
                                 "(joined by +)");
            std::lock_guard lock(faultMutex);
            // Setting "none" removes the entry instead of storing it. An operation cleared this
            // way is therefore under the "*" fault again, if one is set.
            if (fault->active())
                faults[op] = *fault;
            else
                faults.erase(op);
        }
        json state = json::object();
        {
            // The locks taken in the branches above have ended with their blocks; the mutex is not
            // recursive, so holding one until here would deadlock.
            std::lock_guard lock(faultMutex);
            for (const auto& [op, fault] : faults) state[op] = faultName(fault);
        }
        res.set_content(state.dump(), kJson);
    }

    void logRequest(const httplib::Request& req, const httplib::Response& res) {
        RequestRecord record{req.method, req.path, "", {}, res.status, ""};
        for (const auto& [name, value] : req.params) {
            // Form bodies of token requests are read into params too; they are not ours to log.
            if (req.method == "GET" || req.path.starts_with("/admin/"))
                record.params.emplace(name, value);
        }
        if (req.path.starts_with("/json")) record.operation = req.get_param_value("type");
        record.fault = res.get_header_value(kFaultHeader);
        // Must come before both the printing and the storing, so that neither sees the unmasked
        // values.
        RequestLog::mask(record);
        if (options.logToStdout) {
            // Workers log at once; each line goes out whole.
            static std::mutex stdoutMutex;
            const std::string line = record.line() + '\n';
            std::lock_guard lock(stdoutMutex);
            std::cout << line << std::flush;
        }
        log.add(std::move(record));
    }

    void routes() {
        http->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
            BoundedServer::limitRanges(req);
            // Any ".." in the path is refused, even inside a name such as "a..b", before a route
            // can see it.
            if (req.path.find("..") != std::string::npos) {
                sendError(res, 400, "parent directory references are refused");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        auto service = [this](const httplib::Request& q, httplib::Response& s) {
            serviceRequest(q, s);
        };
        // The library tries routes in the order they are registered, so the catch-all for pages
        // has to stay last; a GET route added after it would never be reached.
        http->Get("/json/", service);
        http->Get("/json", service);
        http->Get(R"(/media/(img|audio)/([^/]+))",
                  [this](const httplib::Request& q, httplib::Response& s) { media(q, s); });

        auto adminHandler = [this](const httplib::Request& q, httplib::Response& s) {
            admin(q, s);
        };
        for (const char* path : {"/admin/faults", "/admin/log"}) {
            http->Get(path, adminHandler);
            http->Delete(path, adminHandler);
        }
        http->Post("/admin/faults", adminHandler);
        http->Put("/admin/faults", adminHandler);

        http->Post("/twitter/oauth2/token",
                   [this](const httplib::Request& q, httplib::Response& s) {
                       answer(s, twitter->token(q.get_header_value("Authorization"), q.params), q);
                   });
        http->Get("/twitter/1.1/users/show.json", [this](const httplib::Request& q,
                                                         httplib::Response& s) {
            answer(s, twitter->usersShow(q.get_header_value("Authorization"), q.params), q);
        });
        http->Get("/twitter/1.1/statuses/user_timeline.json", [this](const httplib::Request& q,
                                                                     httplib::Response& s) {
            long long now = std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
            answer(s, twitter->userTimeline(q.get_header_value("Authorization"), q.params, now), q);
        });
        http->Get(R"(/.*)", [this](const httplib::Request& q, httplib::Response& s) {
            // "/ping" gets age 0 and so is not cached: a stored answer would say nothing about
            // whether the server is up now.
            if (auto page = pageFor(content, q.path, embedPortFor(q)))
                answer(s, *page, q, q.path == "/ping" ? 0 : kPageMaxAge);
            else
                sendError(s, 404, "no such page");
        });

        http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
            // Tested first, because a request cut short must get its refusal status and close the
            // connection whatever the response holds so far.
            if (const int status = BoundedServer::refusal()) {
                res.status = status;
                res.set_header("Connection", "close");
                res.set_content(BoundedServer::refusalBody(status), kJson);
                return;
            }
            // The library calls this for every error status, including those from sendError, so a
            // body that is already there is kept.
            if (res.body.empty())
                res.set_content(json{{"error", "status " + std::to_string(res.status)}}.dump(),
                                kJson);
        });
        // Logged before the answer is written, so a client that reads the log right after
        // its answer always finds its own request there.
        http->set_post_routing_handler(
            [this](const httplib::Request& q, httplib::Response& s) { logRequest(q, s); });
    }
};

ContentServer::ContentServer(ServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {
    ServerOptions& o = impl_->options;
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    if (o.mediaDir.empty()) o.mediaDir = defaultMediaDir();
    if (o.settingsPath.empty()) o.settingsPath = defaultSettingsPath();
    while (o.publicUrl.ends_with("/")) o.publicUrl.pop_back();
}

// The listening thread refers to the Impl, so it must be joined before impl_ goes; destroying a
// thread that is still joinable would also end the process.
ContentServer::~ContentServer() {
    stop();
}

std::string ContentServer::defaultDataDir() {
    return VEXA_SOURCE_DIR "/server/sample";
}
std::string ContentServer::defaultMediaDir() {
    return VEXA_MEDIA_DIR;
}
std::string ContentServer::defaultSettingsPath() {
    return VEXA_SOURCE_DIR "/config/settings.json";
}

// Calling it while running changes nothing and returns true. On failure error() holds the reason
// and started stays false, so it may be called again. started is a plain flag, so start() and
// stop() must not run at the same time.
bool ContentServer::start() {
    Impl& d = *impl_;
    if (d.started) return true;
    if (!d.options.publicUrl.empty() && !isSafeBaseUrl(d.options.publicUrl)) {
        d.error = "public URL must be http(s)://host[:port][/path] of plain characters";
        return false;
    }
    auto settings = loadSettings(d.options.settingsPath, d.error);
    if (!settings) return false;
    d.settings = *settings;
    auto content = loadContent(d.options.dataDir, d.error);
    if (!content) return false;
    d.content = std::move(*content);
    d.dataTime = newestFileTime(d.options.dataDir);
    d.twitter = std::make_unique<TwitterApi>(d.content, d.settings, d.bearerToken);
    // On a restart this destroys the previous server object, which is sound because stop() has
    // already joined the thread that used it.
    d.http = std::make_unique<BoundedServer>(d.options.limits);
    d.routes();
    // The library's default shares a port with any other listener (SO_REUSEPORT): a second
    // server on a taken port must fail instead of splitting the requests with the first.
    d.http->set_socket_options([](socket_t sock) {
        // Lets a restart bind the same port at once, while old connections still linger in
        // TIME_WAIT.
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });

    // A restart after stop() comes back on the same port, as a service back online would.
    int wanted = d.port > 0 ? d.port : d.options.port;
    if (wanted == 0) {
        d.port = d.http->bind_to_any_port(d.options.host);
    } else {
        d.port = d.http->bind_to_port(d.options.host, wanted) ? wanted : -1;
    }
    if (d.port <= 0) {
        d.error = "cannot listen on " + d.options.host + ":" + std::to_string(wanted);
        // Also forgets a port kept from an earlier run, so the next start() goes by the configured
        // port again.
        d.port = 0;
        return false;
    }
    widenBacklog(d.port);
    {
        std::lock_guard lock(d.stopMutex);
        // A restart must clear the flag left by stop(), or each injected delay would end at once.
        d.stopping = false;
    }
    d.thread = std::thread([&d] { d.http->listen_after_bind(); });
    // The socket already listens; waiting for the accept loop keeps an early stop() sound.
    while (!d.http->is_running()) std::this_thread::yield();
    d.started = true;
    return true;
}

void ContentServer::stop() {
    Impl& d = *impl_;
    if (!d.started) return;
    {
        std::lock_guard lock(d.stopMutex);
        // Set under the mutex that sleepFor() waits with, so a handler between its test and its
        // wait cannot miss the notification.
        d.stopping = true;
    }
    d.stopSignal.notify_all();
    d.http->stop();
    // The port is left as it is, since start() reads it to come back on the same one.
    if (d.thread.joinable()) d.thread.join();
    d.started = false;
}

// 0 until a start() has bound a port; after stop() it still gives the last one.
int ContentServer::port() const {
    return impl_->port;
}
// Built from the configured host and the bound port, regardless of any public URL.
std::string ContentServer::baseUrl() const {
    return "http://" + impl_->options.host + ":" + std::to_string(impl_->port);
}
const std::string& ContentServer::error() const {
    return impl_->error;
}
const ServerOptions& ContentServer::options() const {
    return impl_->options;
}
const Settings& ContentServer::settings() const {
    return impl_->settings;
}

// Takes effect from the next lookup; a request that has already copied its fault finishes with the
// old one.
void ContentServer::setFault(const std::string& operation, Fault fault) {
    std::lock_guard lock(impl_->faultMutex);
    if (fault.active())
        impl_->faults[operation] = fault;
    else
        impl_->faults.erase(operation);
}

// True when any entry, for an operation, a media kind or "*", has a positive delay or stalls.
bool ContentServer::delaysAnswers() const {
    std::lock_guard lock(impl_->faultMutex);
    for (const auto& [operation, fault] : impl_->faults)
        if (fault.delayMs > 0 || fault.kind == Fault::Kind::Stall) return true;
    return false;
}

void ContentServer::clearFaults() {
    std::lock_guard lock(impl_->faultMutex);
    impl_->faults.clear();
}

std::vector<RequestRecord> ContentServer::requestLog() const {
    return impl_->log.records();
}
void ContentServer::clearRequestLog() {
    impl_->log.clear();
}

}  // namespace vexa

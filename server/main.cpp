// vexa-content-server: the local content service with the sample content.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "server/content-server.h"
#include "server/site-export.h"

namespace {

// An installed service (bin/ beside share/velimar-app/) serves the content installed with
// it; in the build tree the defaults are the source's sample and the generated media.
void useInstalledContent(vexa::ServerOptions& o) {
    namespace fs = std::filesystem;
    // The error-code overloads report failure instead of throwing. When a lookup fails the options
    // stay as they were, and the defaults apply.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    // Built from the executable's own directory, so the directory the service is started from
    // plays no part.
    const fs::path data = (exe.parent_path() / VQ_BIN_TO_DATA).lexically_normal();
    // The sample folder decides for all three paths: they are set together or not at all, which
    // keeps installed content from being mixed with the build tree's.
    if (!fs::is_directory(data / "content-server" / "sample", ec)) return;
    o.dataDir = (data / "content-server" / "sample").string();
    o.mediaDir = (data / "content-server" / "media").string();
    o.settingsPath = (data / "config" / "settings.json").string();
}

// Shows the paths in effect at the moment of the call, falling back to the built-in defaults where
// an option is empty. With "--data X --help" the text therefore names X, while "--help --data X"
// does not.
void usage(const vexa::ServerOptions& o) {
    std::cout
        << "usage: vexa-content-server [options]\n"
           "  --host HOST         address to listen on (127.0.0.1)\n"
           "  --port PORT         port, 0 for any free one (8470)\n"
           "  --data DIR          sample content JSON ("
        << (o.dataDir.empty() ? vexa::ContentServer::defaultDataDir() : o.dataDir)
        << ")\n"
           "  --media DIR         generated pictures and audio ("
        << (o.mediaDir.empty() ? vexa::ContentServer::defaultMediaDir() : o.mediaDir)
        << ")\n"
           "  --settings FILE     app settings with the credentials ("
        << (o.settingsPath.empty() ? vexa::ContentServer::defaultSettingsPath() : o.settingsPath)
        << ")\n"
           "  --public-url URL    base of content addresses (default: the Host each client used)\n"
           "  --fault OP=FAULT    inject a fault; OP is an operation or '*' (every operation),\n"
           "                      or media:img or media:audio (pictures, previews); FAULT one\n"
           "                      of 500, 404, not-json, not-media, no-envelope, drop, stall,\n"
           "                      delay:MS (joined by +)\n"
           "  --today YYYY-MM-DD  the day the sample dates are counted from (the real today)\n"
           "  --quiet             no request log on standard output\n"
           "  --export DIR        write every answer, the media and the pages as static files\n"
           "                      with DIR/nginx.conf serving them at --public-url, then exit\n"
           "  --version           print the version and exit\n"
           "Faults can be changed while running: POST /admin/faults?op=getNews&fault=500,\n"
           "DELETE /admin/faults; the request log is GET /admin/log (loopback clients only).\n";
}

}  // namespace

int main(int argc, char** argv) {
    // A connection is a descriptor: take every one the system allows.
    rlimit files{};
    // A process may raise its soft limit up to the hard one without extra rights. Failure is not
    // fatal: the service goes on with the limit it has.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    vexa::ServerOptions options;
    options.logToStdout = true;
    // Comes before the argument loop so that --data, --media and --settings override the installed
    // paths.
    useInstalledContent(options);
    std::string exportDir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the following argument and moves i past it, so the loop does not read the value as
        // an option. Whatever follows is taken, even a word starting with dashes; a missing value
        // ends the program with status 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "vexa-content-server: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            usage(options);
            return 0;
        } else if (arg == "--version") {
            std::cout << "vexa-content-server " << VQ_VERSION << "\n";
            return 0;
        } else if (arg == "--host") {
            options.host = value();
        } else if (arg == "--port") {
            std::string text = value();
            char* end = nullptr;
            long port = std::strtol(text.c_str(), &end, 10);
            // The end pointer rejects trailing text: "80x" stops at the x. Empty text leaves it at
            // the terminator, so that case needs its own test. A number too large for long is
            // clamped by strtol and then fails the range check.
            if (text.empty() || *end != '\0' || port < 0 || port > 65535) {
                std::cerr << "vexa-content-server: bad port " << text << "\n";
                return 2;
            }
            options.port = static_cast<int>(port);
        } else if (arg == "--data") {
            options.dataDir = value();
        } else if (arg == "--media") {
            options.mediaDir = value();
        } else if (arg == "--settings") {
            options.settingsPath = value();
        } else if (arg == "--public-url") {
            options.publicUrl = value();
        } else if (arg == "--fault") {
            std::string spec = value();
            // Splits at the first equals sign: "getNews=delay:200+drop" gives the operation
            // getNews and the fault text "delay:200+drop". Without a sign there is no fault to
            // parse, and a sign in first place leaves the operation empty; both are refused below.
            size_t eq = spec.find('=');
            auto fault =
                eq == std::string::npos ? std::nullopt : vexa::parseFault(spec.substr(eq + 1));
            if (!fault || eq == 0) {
                std::cerr << "vexa-content-server: bad fault " << spec << "\n";
                return 2;
            }
            std::string op = spec.substr(0, eq);
            // "all" is accepted as another spelling of "*". A later --fault for the same operation
            // replaces the earlier one, and the operation name itself is not checked here.
            options.faults[op == "all" ? "*" : op] = *fault;
        } else if (arg == "--today") {
            std::string text = value();
            vexa::Date day;
            char extra = 0;
            // Exactly three conversions must succeed. The trailing %c would be a fourth, so
            // "2026-01-05x" is refused. The month is checked before daysInMonth is asked about it,
            // and that last test turns away days such as 30 February.
            if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &day.year, &day.month, &day.day,
                            &extra) != 3 ||
                day.month < 1 || day.month > 12 || day.day < 1 || day.year < 1971 ||
                day.year > 9999 || day.day > vexa::daysInMonth(day.year, day.month)) {
                std::cerr << "vexa-content-server: bad date " << text << "\n";
                return 2;
            }
            options.today = day;
        } else if (arg == "--export") {
            exportDir = value();
        } else if (arg == "--quiet") {
            options.logToStdout = false;
        } else {
            std::cerr << "vexa-content-server: unknown option " << arg << "\n";
            usage(options);
            return 2;
        }
    }

    // Handled after the loop, so --export may stand before or after the options that affect it.
    // The server object in this branch supplies its completed options and is never started.
    if (!exportDir.empty()) {
        vexa::ContentServer defaults(options);  // fills in the default folders
        const vexa::ExportReport report = vexa::exportSite(defaults.options(), exportDir);
        if (!report.ok) {
            std::cerr << "vexa-content-server: export: " << report.error << "\n";
            return 1;
        }
        std::cout << "vexa-content-server: wrote " << report.answers << " answers, " << report.pages
                  << " pages and " << report.mediaFiles << " media files; serve them with\n"
                  << "  nginx -p " << std::filesystem::absolute(exportDir).string()
                  << " -c nginx.conf\n";
        return 0;
    }

    // Block the stop signals before any thread starts, then wait for one here.
    sigset_t signals;
    // Threads inherit the signal mask of the thread that creates them. Blocking here, ahead of
    // start(), keeps SIGINT and SIGTERM from ending the process through a serving thread and
    // leaves them pending for sigwait.
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    vexa::ContentServer server(options);
    // Status 1 means the service or the export failed; status 2 is kept for a bad command line.
    if (!server.start()) {
        std::cerr << "vexa-content-server: " << server.error() << "\n";
        return 1;
    }
    // Must follow start(), because with port 0 the address is known only once the socket is bound.
    // endl flushes, so a program reading the output through a pipe sees the line at once.
    std::cout << "vexa-content-server: serving " << server.serviceUrl() << std::endl;
    int signal = 0;
    // A signal that arrived during startup is still pending and returns immediately. Shutdown then
    // runs as ordinary code on this thread, free of the limits on what a signal handler may call.
    sigwait(&signals, &signal);
    server.stop();
    return 0;
}

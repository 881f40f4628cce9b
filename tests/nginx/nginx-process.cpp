/*
 * Exports the service's content into a folder and runs nginx on it as a child process. start()
 * picks a port, exports with that port's address, opens the files to nginx's worker, starts the
 * process and waits until it accepts connections, giving a reason in error_ when a step fails.
 * pid_ links start() and stop(): both set it to -1 once there is no child left to wait for.
 */
#include "tests/nginx/nginx-process.h"

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "server/content-server.h"
#include "server/site-export.h"

extern char** environ;

namespace vexa {

namespace fs = std::filesystem;

namespace {

// The first executable in PATH order wins. /usr/sbin is tried last because an ordinary user's PATH
// often lacks it; an empty result means not found.
std::string findNginx() {
    if (const char* path = std::getenv("PATH")) {
        std::stringstream dirs(path);
        for (std::string dir; std::getline(dirs, dir, ':');)
            if (!dir.empty() && access((dir + "/nginx").c_str(), X_OK) == 0) return dir + "/nginx";
    }
    return access("/usr/sbin/nginx", X_OK) == 0 ? "/usr/sbin/nginx" : "";
}

// A connection that succeeds is proof enough that something listens; no request is sent.
bool answers(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Binding with port 0 makes the system choose, and getsockname tells which port it was. The socket
// is closed before returning so that nginx can take the port; 0 means failure.
int freeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

bool NginxExport::start(const std::string& prefix, ServerOptions options) {
    const std::string nginx = findNginx();
    if (nginx.empty()) {
        error_ = "nginx is not installed (tools/setup installs it)";
        return false;
    }
    // Settled before the export, which needs the public address.
    port_ = freeLoopbackPort();
    options.publicUrl = baseUrl();
    const ContentServer defaults(options);  // fills in the default folders
    const ExportReport report = exportSite(defaults.options(), prefix);
    if (!report.ok) {
        error_ = "export: " + report.error;
        return false;
    }
    // Started as root, nginx reads the files as an unprivileged worker.
    if (geteuid() == 0) {
        std::error_code ec;
        // The walk below does not visit the top folder itself, so it is opened here. Folders need
        // the execute bit to be entered, files only the read bit.
        fs::permissions(prefix, fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add, ec);
        for (const auto& entry : fs::recursive_directory_iterator(prefix, ec))
            fs::permissions(entry.path(),
                            entry.is_directory() ? fs::perms::others_read | fs::perms::others_exec
                                                 : fs::perms::others_read,
                            fs::perm_options::add, ec);
    }
    std::vector<std::string> args = {nginx, "-p", fs::absolute(prefix).string(), "-c",
                                     "nginx.conf"};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn. The
    // list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, nginx.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        error_ = "cannot start " + nginx;
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answers(port_)) {
        int status = 0;
        // WNOHANG returns 0 while the child runs. Getting its pid means it has ended and been
        // collected, so stop() must not wait for it again.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error_ = "nginx ended at once: " + readAll(fs::path(prefix) / "logs" / "error.log");
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            stop();
            error_ = "nginx did not listen on port " + std::to_string(port_);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void NginxExport::stop() {
    // Also keeps kill() from being called with 0 or -1, which would signal a whole group of
    // processes.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Waits for the end, so no zombie is left and the process is gone when stop() returns.
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace vexa

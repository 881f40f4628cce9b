// Runs one UI script against the real app and a content service of its own:
//   script-driver --app build/velimar-app --device iphone --work DIR tests/scripts/boot.json
// The flow is copied into DIR/<flow name>/, so its screenshots, dumps and a failure's
// FILE.failed.png land there and not in the source tree. The app runs offscreen (with
// --window: in a window on the display the driver was given, as a user sees it), with
// fresh data, cache and settings folders, and every service address of the shipped
// settings pointed at this service.
//
// A flow may come with NAME.service.json beside it, saying how the service behaves:
//   {"faults": {"getNews": "500"}}   faults from the start ("*" for every operation)
//   {"downUntil": "lost.json"}       no service at all until the script has written
//                                     that file (a dumpTree or screenshot step), as when
//                                     the phone loses its connection and gets it back
//
// With --nginx the app talks to an nginx of the driver's own instead, serving the
// service's export (the driver exports it, starts nginx on a free port and stops it by
// its PID), as fans reach the service through a web server and a CDN.
//
// A step {"restart": true} ends the app there: the steps after it run in the app started
// again on the same data, settings and service, as when the user closes and reopens it.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/content-server.h"
#include "tests/nginx/nginx-process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr auto kPoll = std::chrono::milliseconds(10);
constexpr auto kFlowLimit = std::chrono::seconds(90);
// Where the shipped settings point the app; the flow's service replaces it.
constexpr const char* kShippedService = "127.0.0.1:8470";

struct Args {
    std::string app, device = "iphone", work, flow;
    bool window = false;
    bool nginx = false;
};

std::optional<Args> parseArgs(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--app")
            ok = value(a.app);
        else if (arg == "--device")
            ok = value(a.device);
        else if (arg == "--work")
            ok = value(a.work);
        else if (arg == "--window")
            a.window = true;
        else if (arg == "--nginx")
            a.nginx = true;
        else if (a.flow.empty() && arg.rfind("--", 0) != 0)
            a.flow = arg;
        else
            ok = false;
        if (!ok) return std::nullopt;
    }
    if (a.app.empty() || a.work.empty() || a.flow.empty()) return std::nullopt;
    return a;
}

std::optional<json> readJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The child's environment: ours, minus the display, plus the flow's own settings.
std::vector<std::string> childEnvironment(const fs::path& home, int port, bool window) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if ((!window && (name == "DISPLAY" || name == "WAYLAND_DISPLAY")) ||
            name.rfind("VELIMAR_", 0) == 0 || name.rfind("XDG_", 0) == 0 ||
            name == "QT_QPA_PLATFORM")
            continue;
        env.push_back(entry);
    }
    for (const char* dir : {"DATA", "CACHE", "CONFIG", "RUNTIME"}) {
        const fs::path p = home / upper(dir);
        fs::create_directories(p);
        fs::permissions(p, fs::perms::owner_all);
        env.push_back(std::string("XDG_") + dir +
                      (std::string(dir) == "RUNTIME" ? "_DIR=" : "_HOME=") + p.string());
    }
    // Photos a flow saves land in the flow's home, not in the user's own pictures.
    const fs::path pictures = home / "PICTURES";
    fs::create_directories(pictures);
    std::ofstream(home / "CONFIG" / "user-dirs.dirs")
        << "XDG_PICTURES_DIR=\"" << pictures.string() << "\"\n";
    if (!window) env.push_back("QT_QPA_PLATFORM=offscreen");
    const std::string service = "127.0.0.1:" + std::to_string(port);
    if (auto settings = readJson(fs::path(VQ_SOURCE_DIR) / "config" / "settings.json")) {
        for (const auto& [key, value] : settings->items()) {
            if (!value.is_string()) continue;
            std::string v = value.get<std::string>();
            const auto at = v.find(kShippedService);
            if (at == std::string::npos) continue;
            v.replace(at, std::strlen(kShippedService), service);
            env.push_back("VELIMAR_" + upper(key) + "=" + v);
        }
    }
    return env;
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

int fail(const std::string& why) {
    std::cerr << "script-driver: " << why << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = parseArgs(argc, argv);
    if (!args)
        return fail(
            "usage: script-driver --app PROGRAM [--device NAME] [--window] [--nginx] --work DIR "
            "FLOW.json");
    const fs::path flow = args->flow;
    const std::string name = flow.stem().string();
    const fs::path dir = fs::path(args->work) / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    // One script per run of the app: the flow as it is, or cut at its restart steps (a
    // flow that is not a list goes to the app whole, which says what is wrong with it).
    std::vector<fs::path> scripts{dir / flow.filename()};
    if (!fs::copy_file(flow, scripts[0], ec)) return fail("cannot copy " + flow.string());
    if (auto steps = readJson(flow); steps && steps->is_array()) {
        std::vector<json> parts(1, json::array());
        for (const json& step : *steps) {
            if (step.is_object() && step.contains("restart"))
                parts.push_back(json::array());
            else
                parts.back().push_back(step);
        }
        if (parts.size() > 1) scripts.clear();
        for (std::size_t i = 0; parts.size() > 1 && i < parts.size(); ++i) {
            fs::path part = dir / flow.filename();
            part.replace_extension(".part" + std::to_string(i + 1) + ".json");
            std::ofstream(part) << parts[i].dump(1);
            scripts.push_back(part);
        }
    }

    json service = json::object();
    const fs::path serviceFile = flow.parent_path() / (name + ".service.json");
    if (fs::exists(serviceFile)) {
        auto j = readJson(serviceFile);
        if (!j || !j->is_object()) return fail(serviceFile.string() + " is not a JSON object");
        service = *j;
    }

    vexa::ServerOptions options;
    options.port = 0;
    // Kept in a variable: items() of a temporary would outlive the value it walks.
    const json faults = service.value("faults", json::object());
    for (const auto& [op, text] : faults.items()) {
        const auto fault =
            text.is_string() ? vexa::parseFault(text.get<std::string>()) : std::nullopt;
        if (!fault) return fail(serviceFile.string() + ": bad fault for " + op);
        options.faults[op] = *fault;
    }
    vexa::ContentServer server(options);
    vexa::NginxExport nginx;
    if (args->nginx) {
        if (!service.empty())
            return fail(name + ": a flow with a service file runs on our service only");
        if (!nginx.start((dir / "nginx").string())) return fail("nginx: " + nginx.error());
    } else if (!server.start()) {
        return fail("content service: " + server.error());
    }
    const int port = args->nginx ? nginx.port() : server.port();
    // Down from the start: stop() keeps the port, and start() comes back on it.
    std::optional<fs::path> upWhen;
    if (service.contains("downUntil")) {
        upWhen = dir / service.at("downUntil").get<std::string>();
        server.stop();
    }

    const auto deadline = std::chrono::steady_clock::now() + kFlowLimit;
    for (const fs::path& script : scripts) {
        const pid_t pid = spawn({args->app, "--device", args->device, "--script", script.string()},
                                childEnvironment(dir / "home", port, args->window));
        if (pid < 0) return fail("cannot start " + args->app);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (upWhen && fs::exists(*upWhen)) {
                if (!server.start())
                    std::cerr << "script-driver: restart: " << server.error() << "\n";
                upWhen.reset();
            }
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return fail(name + " on " + args->device + " did not end within " +
                            std::to_string(kFlowLimit.count()) + " s");
            }
            std::this_thread::sleep_for(kPoll);
        }
        if (!WIFEXITED(status))
            return fail(name + ": the app ended by signal " + std::to_string(WTERMSIG(status)));
        if (WEXITSTATUS(status) != 0) return WEXITSTATUS(status);
    }
    return 0;
}

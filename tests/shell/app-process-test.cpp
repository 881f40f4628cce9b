// The built programs as a user starts them from a terminal: what each command line says
// and the exit code it ends with, and a second launch of the app handing its
// notification to the copy already running on the same data.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/content-server.h"

extern char** environ;

namespace vq {
namespace {

namespace fs = std::filesystem;

const fs::path kBuild = VQ_BUILD_DIR;

struct Ended {
    int code = -1;
    std::string out, err;
};

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A program started with this process's environment changed by `set` (an empty value
// removes the variable), its output kept in files under dir.
class Process {
public:
    Process(const fs::path& dir, const std::vector<std::string>& args,
            const std::map<std::string, std::string>& set)
        : out_(dir / "out.txt"), err_(dir / "err.txt") {
        fs::create_directories(dir);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!set.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
        }
        for (const auto& [name, value] : set)
            if (!value.empty()) env.push_back(name + "=" + value);
        std::vector<char*> argv, envp;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        if (posix_spawn(&pid_, args[0].c_str(), &files, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Process() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Waits for the end; a program still running after a minute is killed (code -1).
    Ended wait() {
        Ended e;
        int status = 0;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > limit) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                status = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid_ = -1;
        if (status >= 0 && WIFEXITED(status)) e.code = WEXITSTATUS(status);
        e.out = readAll(out_);
        e.err = readAll(err_);
        return e;
    }

private:
    fs::path out_, err_;
    pid_t pid_ = -1;
};

int lineCount(const std::string& text) {
    return int(std::count(text.begin(), text.end(), '\n'));
}

class AppProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Short: a socket's address has room for 108 bytes.
        static int count = 0;
        work_ = fs::temp_directory_path() /
                ("ap-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        fs::remove_all(work_);
        fs::create_directories(work_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(work_, ec);
    }

    // A home of its own: data, cache and settings folders, the service at url. The user's
    // runtime folder is one for every home, as on a desktop.
    std::map<std::string, std::string> home(const std::string& name, const std::string& url) {
        std::map<std::string, std::string> env;
        const fs::path h = work_ / name;
        for (const char* dir : {"DATA", "CACHE", "CONFIG"}) {
            fs::create_directories(h / dir);
            env[std::string("XDG_") + dir + "_HOME"] = (h / dir).string();
        }
        fs::create_directories(work_ / "run");
        fs::permissions(work_ / "run", fs::perms::owner_all);
        env["XDG_RUNTIME_DIR"] = (work_ / "run").string();
        env["VELIMAR_SERVERURL"] = url;
        return env;
    }

    fs::path work_;
};

TEST_F(AppProcessTest, EachCommandLineSaysWhatItDoesAndEndsWithItsCode) {
    const std::string app = (kBuild / "velimar-app").string();
    const std::string service = (kBuild / "vexa-content-server").string();
    const std::map<std::string, std::string> noDisplay = {
        {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
    const struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        int code;
        std::string said;  // in the one line on standard error, or on standard output
    } cases[] = {
        // Nowhere to show the window: say what to do instead of running unseen forever.
        {{app}, noDisplay, 2, "--offscreen"},
        {{app, "--notify", "notjson"}, noDisplay, 2, "--notify needs a JSON object"},
        {{app, "--notify={\"agenda\""}, {}, 2, "--notify needs a JSON object"},
        {{app, "--bogus"}, {}, 2, "unknown option \"--bogus\""},
        {{app, "--device=nokia"}, {}, 2, "unknown device \"nokia\""},
        {{app, "--after=soon", "--offscreen"}, {}, 2, "--after needs a number"},
        {{app, "--debug=yes"}, {}, 2, "--debug takes no value"},
        {{app, "--screenshot"}, {}, 2, "--screenshot needs a value"},
        {{app, "--device=android", "--version"}, noDisplay, 0, "velimar-app "},
        {{app, "--device", "android", "--version"}, noDisplay, 0, "velimar-app "},
        {{app, "--help"}, noDisplay, 0, "--option=VALUE"},
        {{service, "--version"}, {}, 0, "vexa-content-server "},
    };
    int i = 0;
    for (const auto& c : cases) {
        Process p(work_ / std::to_string(i++), c.args, c.env);
        const Ended e = p.wait();
        std::string line;
        for (const auto& a : c.args) line += " " + a;
        EXPECT_EQ(e.code, c.code) << line << "\n" << e.err;
        if (c.code == 0) {
            EXPECT_NE(e.out.find(c.said), std::string::npos) << line << "\n" << e.out;
            EXPECT_EQ(e.err, "") << line;
        } else {
            EXPECT_NE(e.err.find(c.said), std::string::npos) << line << "\n" << e.err;
            EXPECT_EQ(lineCount(e.err), 1) << line << "\n" << e.err;
        }
    }
}

// Each copy of the app runs a script: home shown, a file written to say so, then the
// scene its own notification opens, which must still be showing a while later.
void writeFlow(const fs::path& file, const std::string& ready, const std::string& scene) {
    using nlohmann::json;
    std::ofstream(file) << json::array({
                                           {{"waitFor", "COMPRAR ÁLBUM"}, {"timeout", 30000}},
                                           {{"dumpTree", ready}},
                                           {{"expectScene", scene}, {"timeout", 30000}},
                                           {{"wait", 1500}},
                                           {{"expectScene", scene}},
                                       })
                               .dump();
}

bool waitForFile(const fs::path& file) {
    for (int i = 0; i < 6000 && !fs::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(file);
}

TEST_F(AppProcessTest, TwoHomesEachGetTheirOwnNotificationFromASecondLaunch) {
    vexa::ServerOptions options;
    options.port = 0;
    vexa::ContentServer server(options);
    ASSERT_TRUE(server.start()) << server.error();
    const std::string url = server.serviceUrl();
    const std::string app = (kBuild / "velimar-app").string();
    const std::map<std::string, std::string> offscreen = {{"QT_QPA_PLATFORM", "offscreen"}};

    struct Copy {
        std::string name, payload, scene;
    } copies[] = {{"home-a", R"({"agenda": true})", "scene-agenda"},
                  {"home-b", R"({"videos": true})", "scene-videos"}};
    std::vector<std::unique_ptr<Process>> running;
    for (const auto& c : copies) {
        auto env = home(c.name, url);
        env.insert(offscreen.begin(), offscreen.end());
        const fs::path flow = work_ / (c.name + ".json");
        writeFlow(flow, c.name + "-ready.json", c.scene);
        running.push_back(std::make_unique<Process>(
            work_ / (c.name + "-app"), std::vector<std::string>{app, "--script", flow.string()},
            env));
    }
    for (const auto& c : copies) ASSERT_TRUE(waitForFile(work_ / (c.name + "-ready.json")));

    // The second launches end at once, each having handed its payload to its own home's copy.
    for (const auto& c : copies) {
        auto env = home(c.name, url);
        env.insert(offscreen.begin(), offscreen.end());
        Process second(work_ / (c.name + "-second"), {app, "--notify", c.payload}, env);
        const Ended e = second.wait();
        EXPECT_EQ(e.code, 0) << c.name << ": " << e.err;
    }
    for (std::size_t i = 0; i < running.size(); ++i) {
        const Ended e = running[i]->wait();
        EXPECT_EQ(e.code, 0) << copies[i].name << ": " << e.err;
    }
}

}  // namespace
}  // namespace vq

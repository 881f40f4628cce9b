#pragma once
// The real app on the Qt harness and the local content service on 127.0.0.1: boots to
// the splash; tests step virtual time while the service's answers arrive.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "context/context.h"
#include "server/content-server.h"
#include "tests/harness/harness.h"

namespace plat {
class DisplayObject;
}

namespace vq::test {

struct AppOptions {
    std::string device = "iphone";
    bool simulator = false;
    bool startServer = true;
    bool firstRun = true;  // false: a marker from an earlier launch is in the documents
    // An earlier launch's documents folder (copied), for a restart of the app.
    std::filesystem::path documentsFrom = {};
    // The service's sample content; empty: the project's own.
    std::string dataDir = {};
    // Settings over the shipped ones and the test service's addresses.
    std::map<std::string, std::string> settings = {};
    // Virtual time that passes before the app starts (a start between two frames).
    double startAtMs = 0;
    // The day for the service's sample dates and the app's calendar; absent: today.
    std::optional<vexa::Date> today = {};
};

// A copy of the service's sample content with some of its files replaced, removed with it.
class SampleContent {
public:
    explicit SampleContent(const std::map<std::string, nlohmann::json>& replaced);
    ~SampleContent();
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// The sample content with every lyric's title taken away.
std::map<std::string, nlohmann::json> lyricsWithoutTitles();

// The texts under obj in drawing order, joined by spaces (a text block's words one by one).
std::string wordsOf(const plat::DisplayObject& obj);

class AppFixture {
public:
    explicit AppFixture(AppOptions options = {});
    ~AppFixture();

    // Runs virtual time in 10 ms steps, each after the answers and decodes under way have
    // come, until done() holds or `limitMs` of virtual time have passed. Returns done().
    bool runUntil(const std::function<bool()>& done, double limitMs = 5000);
    // Moves virtual time on by ms, with the network events that arrive meanwhile.
    void run(double ms);
    // Runs on until the app has drawn one more frame. A run of one frame's length may hold
    // none or two: its 10 ms steps fall anywhere against the 60 Hz grid.
    bool nextFrame();
    // Boots to the home screen and lets its transition finish.
    bool bootToHome();
    // Closes the house advert a section brought up (waiting up to waitMs for one to come),
    // by its "✕" as a user does, and lets the screen under it settle; false when none came.
    bool closeAdvert(double waitMs = 0);
    // Taps the "✕" of an advert that shows now, without running the app, so that a wait's
    // predicate can close every advert that comes on the way; false when none shows.
    bool tapAdvertClose();

    std::string currentScene() const;
    const std::vector<std::string>& events() const;  // analytics events so far

    vexa::ContentServer& server() { return *server_; }
    plat::test::Harness& harness() { return *harness_; }
    Context& ctx() { return *ctx_; }

private:
    void pumpOutsideWork(const std::function<bool()>& done, double realMs);

    std::unique_ptr<vexa::ContentServer> server_;
    std::unique_ptr<plat::test::Harness> harness_;
    std::unique_ptr<Context> ctx_;
};

}  // namespace vq::test

#include "tests/screens/app-fixture.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "context/analytics.h"
#include "context/app-fonts.h"
#include "platform/native/native.h"
#include "platform/qt/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "shell/start-up.h"
#include "toolkit/utilities.h"

namespace vq::test {

SampleContent::SampleContent(const std::map<std::string, nlohmann::json>& replaced) {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("vq-sample-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::copy(vexa::ContentServer::defaultDataDir(), dir_,
                          std::filesystem::copy_options::recursive);
    for (const auto& [file, content] : replaced) std::ofstream(dir_ / file) << content.dump();
}

SampleContent::~SampleContent() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

AppFixture::AppFixture(AppOptions options) {
    vexa::ServerOptions serverOptions;
    serverOptions.port = 0;  // the OS's choice, so tests run side by side
    serverOptions.dataDir = options.dataDir;
    server_ = std::make_unique<vexa::ContentServer>(serverOptions);
    if (options.startServer && !server_->start())
        ADD_FAILURE() << "content server: " << server_->error();
    harness_ = std::make_unique<plat::test::Harness>(
        plat::test::HarnessOptions{.device = options.device,
                                   .simulator = options.simulator,
                                   .resources = VQ_BUILD_DIR "/resources",
                                   .documentsFrom = options.documentsFrom});
    if (!options.firstRun) {
        std::filesystem::create_directories(harness_->folder() / "documents");
        std::ofstream(harness_->folder() / "documents" / "sobre.ini") << kFirstRunMarker;
    }
    // The app's own fonts, so texts measure and look as on a device.
    loadAppFonts(VQ_BUILD_DIR "/resources", [this](const std::string& name, const auto& file) {
        return harness_->backend().addFont(name, file);
    });
    std::ifstream shipped(VQ_SOURCE_DIR "/config/settings.json");
    nlohmann::json settings = nlohmann::json::parse(shipped, nullptr, false);
    if (!settings.is_object()) settings = nlohmann::json::object();
    settings.update(nlohmann::json{{"serverURL", server_->serviceUrl()},
                                   {"probeURL", server_->baseUrl() + "/ping"},
                                   {"artistSite", server_->baseUrl() + "/site/"},
                                   {"labelSite", server_->baseUrl() + "/vexa/"},
                                   {"labelShop", server_->baseUrl() + "/shop/"},
                                   {"digitalBookletSite", server_->baseUrl() + "/booklet/"},
                                   {"twitterAPI", server_->baseUrl() + "/twitter/"},
                                   {"twitterWeb", server_->baseUrl() + "/social/twitter/"},
                                   {"facebookWeb", server_->baseUrl() + "/social/facebook/"},
                                   {"serverKEY", server_->settings().serverKey},
                                   {"serverPASS", server_->settings().serverPass}});
    for (const auto& [key, value] : options.settings) settings[key] = value;
    StartOptions start;
    start.settings.shipped = settings.dump();
    harness_->advance(options.startAtMs);
    ctx_ = startApp(harness_->platform(), std::move(start));
}

AppFixture::~AppFixture() = default;

// Real time is given only while something outside the queue is under way (a request, a
// decode, a player): answers take real time, more on a loaded machine, and virtual time
// waits for them; with nothing under way, it moves on at once.
void AppFixture::run(double ms) {
    for (double t = 0; t < ms; t += 10) {
        pumpOutsideWork([] { return false; }, 2);
        harness_->advance(std::min(10.0, ms - t));
    }
}

bool AppFixture::runUntil(const std::function<bool()>& done, double limitMs) {
    for (double t = 0; t < limitMs && !done(); t += 10) {
        pumpOutsideWork(done, 5);
        if (!done()) harness_->advance(10);
    }
    return done();
}

void AppFixture::pumpOutsideWork(const std::function<bool()>& done, double realMs) {
    auto& backend = harness_->backend();
    harness_->pumpUntil([&] { return done() || !backend.outsideWorkPending(); }, realMs);
    // What finished is delivered, also when nothing was under way.
    harness_->processPending();
}

bool AppFixture::bootToHome() {
    if (!runUntil([&] { return currentScene() == "scene-first"; })) return false;
    run(500);  // the slide in
    return true;
}

std::string AppFixture::currentScene() const {
    return harness_->scenes().getSceneName("current");
}

const std::vector<std::string>& AppFixture::events() const {
    return harness_->platform().native->record().analyticsEvents;
}

}  // namespace vq::test

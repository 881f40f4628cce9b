/*
 * Puts together the local content service, the harness and the app, then steps virtual time while
 * answers and decodes arrive in real time. The constructor's order matters: the service starts
 * first because its addresses go into the settings, and the documents, fonts and wall time are in
 * place before the app starts. Both run() and runUntil() let outside work finish before each step
 * of at most 10 ms, and the other helpers build on these two. Replaced sample files come from
 * SampleContent, whose folder must outlive the fixture that serves it.
 */
#include "tests/screens/app-fixture.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "context/analytics.h"
#include "context/app-fonts.h"
#include "platform/display/group.h"
#include "platform/display/text.h"
#include "platform/native/native.h"
#include "platform/qt/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "platform/services/advert-client.h"
#include "platform/system/system-info.h"
#include "shell/start-up.h"
#include "toolkit/utilities.h"

namespace vq::test {

SampleContent::SampleContent(const std::map<std::string, nlohmann::json>& replaced) {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter keeps copies
    // within one program apart.
    dir_ = std::filesystem::temp_directory_path() /
           ("vq-sample-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A folder left by an earlier process with the same id would make the copy fail on files that
    // exist.
    std::filesystem::remove_all(dir_);
    std::filesystem::copy(vexa::ContentServer::defaultDataDir(), dir_,
                          std::filesystem::copy_options::recursive);
    // Opening for writing empties the copied file first; a name the sample lacks becomes a new
    // file.
    for (const auto& [file, content] : replaced) std::ofstream(dir_ / file) << content.dump();
}

SampleContent::~SampleContent() {
    // With an error code the removal doesn't throw, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

// The result is keyed by file name, the form SampleContent takes. A lyric without a title is left
// as it is.
std::map<std::string, nlohmann::json> lyricsWithoutTitles() {
    std::ifstream in(std::filesystem::path(vexa::ContentServer::defaultDataDir()) / "lyrics.json");
    nlohmann::json lyrics = nlohmann::json::parse(in);
    for (auto& [id, lyric] : lyrics.items()) lyric.erase("title");
    return {{"lyrics.json", lyrics}};
}

std::string wordsOf(const plat::DisplayObject& obj) {
    std::string words;
    if (const auto* t = dynamic_cast<const plat::Text*>(&obj)) words = t->text();
    if (const auto* g = dynamic_cast<const plat::Group*>(&obj))
        for (const auto& child : g->children()) {
            // Empty children are skipped so they add no extra space: "A", "" and a group of "B"
            // and "C" give "A B C".
            const std::string more = wordsOf(*child);
            if (!more.empty()) words += (words.empty() ? "" : " ") + more;
        }
    return words;
}

AppFixture::AppFixture(AppOptions options) {
    vexa::ServerOptions serverOptions;
    serverOptions.port = 0;  // the OS's choice, so tests run side by side
    serverOptions.dataDir = options.dataDir;
    serverOptions.today = options.today;
    server_ = std::make_unique<vexa::ContentServer>(serverOptions);
    // A failed start is reported but doesn't stop the constructor, so the test goes on and fails.
    if (options.startServer && !server_->start())
        ADD_FAILURE() << "content server: " << server_->error();
    harness_ = std::make_unique<plat::test::Harness>(
        plat::test::HarnessOptions{.device = options.device,
                                   .simulator = options.simulator,
                                   .resources = VQ_BUILD_DIR "/resources",
                                   .documentsFrom = options.documentsFrom});
    if (options.today) {
        // tm counts years from 1900 and months from 0, so 5 August 2026 is stored as 126, 7, 5.
        // Noon is local time, with -1 leaving daylight saving to mktime.
        std::tm noon{};
        noon.tm_year = options.today->year - 1900;
        noon.tm_mon = options.today->month - 1;
        noon.tm_mday = options.today->day;
        noon.tm_hour = 12;
        noon.tm_isdst = -1;
        harness_->platform().system->fixWallTime(std::mktime(&noon));
    }
    // Written before the app starts, so the marker is already there at launch.
    if (!options.firstRun) {
        std::filesystem::create_directories(harness_->folder() / "documents");
        std::ofstream(harness_->folder() / "documents" / "sobre.ini") << kFirstRunMarker;
    }
    // The app's own fonts, so texts measure and look as on a device.
    loadAppFonts(VQ_BUILD_DIR "/resources", [this](const std::string& name, const auto& file) {
        return harness_->backend().addFont(name, file);
    });
    // Parsing without exceptions turns a missing or broken file into a value that is no object,
    // and the settings then start empty.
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
    // Applied last, so a test's own setting wins over both the shipped value and the service's
    // address.
    for (const auto& [key, value] : options.settings) settings[key] = value;
    StartOptions start;
    start.settings.shipped = settings.dump();
    harness_->advance(options.startAtMs);
    ctx_ = startApp(harness_->platform(), std::move(start));
}

// Members go in reverse order: the app's context first, then the harness it runs on, and the
// service last.
AppFixture::~AppFixture() = default;

// Virtual time waits for the answers and decodes under way, however long a loaded machine
// takes, so the app sees them at the same moment on every run; only a fault that makes the
// service late on purpose, and a media player, are given real time as they go.
void AppFixture::run(double ms) {
    // The last step is cut to what is left: 25 ms runs as 10, 10 and 5. Zero takes no step at all.
    for (double t = 0; t < ms; t += 10) {
        pumpOutsideWork([] { return false; }, 2);
        harness_->advance(std::min(10.0, ms - t));
    }
}

// The condition is checked before any time passes, so one that already holds costs nothing. Steps
// are whole, so a limit of 295 ms allows 30 of them.
bool AppFixture::runUntil(const std::function<bool()>& done, double limitMs) {
    for (double t = 0; t < limitMs && !done(); t += 10) {
        pumpOutsideWork(done, 5);
        // If an answer made the condition true, time stays put and the test sees the app at that
        // very moment.
        if (!done()) harness_->advance(10);
    }
    return done();
}

void AppFixture::pumpOutsideWork(const std::function<bool()>& done, double realMs) {
    auto& backend = harness_->backend();
    // A bound only against a hang; an answer that comes later still lands on a later step.
    constexpr double kAnswerWaitMs = 20000;
    // Skipped while the service delays on purpose: waiting here would hold virtual time still
    // until the late answer came.
    if (!server_->delaysAnswers())
        harness_->pumpUntil([&] { return done() || !backend.answersPending(); }, kAnswerWaitMs);
    // Work other than answers gets only this short stretch of real time in each step, since a
    // media player may stay busy throughout.
    harness_->pumpUntil([&] { return done() || !backend.outsideWorkPending(); }, realMs);
    // What finished is delivered, also when nothing was under way.
    harness_->processPending();
}

bool AppFixture::nextFrame() {
    const auto drawn = harness_->runtime().framesRun();
    return runUntil([&] { return harness_->runtime().framesRun() > drawn; }, 1000);
}

bool AppFixture::bootToHome() {
    if (!runUntil([&] { return currentScene() == "scene-first"; })) return false;
    run(500);  // the slide in
    return true;
}

bool AppFixture::closeAdvert(double waitMs) {
    const plat::AdvertClient* adverts = harness_->platform().adverts;
    // With a wait of 0 only an advert that already shows counts, because runUntil() then just
    // checks the condition once.
    if (!adverts || !runUntil([&] { return adverts->isShowing(); }, waitMs)) return false;
    run(plat::AdvertClient::kFadeInMs);  // its "✕" is there to tap once it has faded in
    EXPECT_TRUE(tapAdvertClose()) << "the advert's close button took no tap";
    run(400);
    return !adverts->isShowing();
}

bool AppFixture::tapAdvertClose() {
    const plat::AdvertClient* adverts = harness_->platform().adverts;
    return adverts && adverts->isShowing() && harness_->tapText("✕");
}

std::string AppFixture::currentScene() const {
    return harness_->scenes().getSceneName("current");
}

const std::vector<std::string>& AppFixture::events() const {
    return harness_->platform().native->record().analyticsEvents;
}

}  // namespace vq::test

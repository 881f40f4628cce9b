/*
 * Drives the app's content client, ctx->SERVER, against a local content service and checks both
 * the requests it sends and the answers its callers receive. A test makes its calls and then runs
 * time forward with advance(), during which the answers arrive; an answer the client already holds
 * can come before that. content injects faults, http records requests and can stall or go offline,
 * and native records alerts and requests to exit. A fault must be set before the call it should
 * affect and cleared before a repeat that should succeed. Several tests count requests, because
 * what the client keeps and what it asks for again is part of its contract.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>

#include "navigation/back-navigation.h"
#include "screens/scene-no-internet.h"
#include "tests/content/service-fixture.h"
#include "toolkit/text-format.h"

namespace vq::test {
namespace {

// The sample events are dated relative to the current year, so expected months are counted from
// here and not from a fixed year. It uses local time.
int thisYear() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 2026 is held as 126.
    return local.tm_year + 1900;
}

using ServerRequest = ServiceTest;

TEST_F(ServerRequest, SendsTheFixedParametersAndEscapesContentValues) {
    std::vector<std::string> log;
    ctx->DEBUG = true;
    ctx->print.setSink([&](std::string_view line) { log.emplace_back(line); });
    std::optional<Result<std::shared_ptr<Lyric>>> got;
    // The id holds the characters that separate parameters. Sent unescaped, it would end at 7891
    // and add a second type and an x of its own.
    ctx->SERVER->getLyric("7891&type=getNews&x=1 2", [&](const auto& r) { got = r; });
    advance();

    auto sent = serviceRequests("getLyric");
    ASSERT_EQ(sent.size(), 1u);
    // An absent parameter gets a marker text, so a comparison with a real value fails readably
    // instead of dereferencing the end.
    auto param = [&](const char* name) {
        auto it = sent[0].find(name);
        return it == sent[0].end() ? std::string("<absent>") : it->second;
    };
    EXPECT_EQ(param("musicid"), "7891&type=getNews&x=1 2");
    EXPECT_EQ(param("type"), "getLyric");
    EXPECT_EQ(param("password"), config->serverPASS);
    EXPECT_EQ(param("user"), config->serverKEY);
    EXPECT_EQ(param("store"), "apple");
    EXPECT_EQ(param("os"), "ios");
    // No x arrived, which shows that the id was not split at its ampersands.
    EXPECT_EQ(param("x"), "<absent>");
    ASSERT_TRUE(got);
    // One GET with the JSON content type, given 30 seconds; the probe has the same time.
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(http.sent[0].method, "GET");
    EXPECT_EQ(http.sent[0].headers, (plat::HttpHeaders{{"Content-Type", "application/json"}}));
    EXPECT_TRUE(http.sent[0].body.empty());
    EXPECT_EQ(http.sent[0].timeoutMs, 30000);
    // Forced, so the probe goes out whatever the client remembers about the connection. The empty
    // callback is accepted.
    ctx->SERVER->hasInternet({}, true);
    advance();
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(http.sent[1].method, "GET");
    EXPECT_EQ(http.sent[1].url, config->probeURL);
    EXPECT_EQ(http.sent[1].timeoutMs, 30000);

    // The request line in the debug log shows the password masked, never in clear.
    ASSERT_FALSE(log.empty());
    for (const auto& line : log)
        EXPECT_EQ(line.find(config->serverPASS), std::string::npos) << line;
    // %2A is an escaped asterisk, so the password reads as three of them. The request line is the
    // first thing logged.
    EXPECT_NE(log.front().find("password=%2A%2A%2A"), std::string::npos) << log.front();
}

// Whoever reads the debug log learns what failed: the address and why, never the password.
TEST_F(ServerRequest, FailuresNameTheAddressAndTheReason) {
    std::vector<std::string> log;
    // The failure lines are read from the debug log, so debugging has to be on before the requests
    // go out.
    ctx->DEBUG = true;
    ctx->print.setSink([&](std::string_view line) { log.emplace_back(line); });
    struct Case {
        vexa::Fault::Kind fault;
        const char* reason;
    } cases[] = {{vexa::Fault::Kind::Status500, "status 500"},
                 {vexa::Fault::Kind::NotJson, "not JSON"},
                 {vexa::Fault::Kind::NoEnvelope, "no \"getNews\" envelope"}};
    for (const Case& c : cases) {
        // Emptied for each case, so a reason logged by an earlier one cannot satisfy this one.
        log.clear();
        content->setFault("getNews", {c.fault, 0});
        // Page 2 gives the address a parameter to look for, which shows that the log names the
        // whole request and not just the service.
        ctx->SERVER->getNews(10, 2, [](const auto&) {});
        advance();
        bool named = false;
        for (const auto& line : log) {
            EXPECT_EQ(line.find(config->serverPASS), std::string::npos) << line;
            // The address, the page and the reason must stand on the same line; spread over
            // several lines they would not count.
            named =
                named || (line.find("failed: " + config->serverURL + "?") != std::string::npos &&
                          line.find("page=2") != std::string::npos &&
                          line.find(c.reason) != std::string::npos);
        }
        EXPECT_TRUE(named) << c.reason;
    }
    content->clearFaults();

    log.clear();
    const std::string url = content->baseUrl() + "/media/img/absent-640x360.jpg";
    ctx->SERVER->downloadImage(url, {});
    // A failed download is tried once more after the retry delay, so time has to run past that
    // delay to cover both tries.
    advance(ImageCache::kRetryDelayMs + 50);
    bool named = false;
    for (const auto& line : log)
        named = named || (line.find("download failed: " + url) != std::string::npos &&
                          line.find("404") != std::string::npos);
    EXPECT_TRUE(named);
}

// In the simulator the store comes from the device's family flags and not from its store field, so
// a Kindle sends "amazon". A device of no known family sends no store parameter at all, rather
// than an empty one.
TEST_F(ServerRequest, StoreInTheSimulatorIsTheFamilyName) {
    struct Case {
        bool apple, google, kindle, windows;
        const char* store;
    } cases[] = {
        {true, false, false, false, "apple"},  {false, true, false, false, "google"},
        {false, false, true, false, "amazon"}, {false, false, false, true, "windows"},
        {false, false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        auto device = std::make_shared<Device>();
        device->isSimulator = true;
        device->store = "should not be sent";
        device->isApple = c.apple;
        device->isGoogle = c.google;
        device->isKindleFire = c.kindle;
        device->isWindows = c.windows;
        ctx->DEVICE = device;
        // The client is made again after the device is swapped, so that each case starts from its
        // own device.
        remakeServer();
        // Forgets the requests of earlier cases, so that exactly one is expected below.
        http.requested.clear();
        ctx->SERVER->getOtherArtists({});
        advance();
        auto sent = serviceRequests("getOtherArtists");
        ASSERT_EQ(sent.size(), 1u);
        auto it = sent[0].find("store");
        if (c.store) {
            ASSERT_NE(it, sent[0].end());
            EXPECT_EQ(it->second, c.store);
        } else {
            EXPECT_EQ(it, sent[0].end());
        }
    }
}

TEST_F(ServerRequest, OperationsShapeTheirAnswers) {
    std::optional<Result<NewsList>> news, pastTheEnd;
    ctx->SERVER->getNews(10, 1, [&](const auto& r) { news = r; });
    // A page far past the end. It must come back as a success with an empty list, which is how a
    // caller tells the end of the news from a failure.
    ctx->SERVER->getNews(10, 99, [&](const auto& r) { pastTheEnd = r; });
    std::optional<Result<AlbumList>> previews;
    ctx->SERVER->getPreviewAlbums(10, 1, [&](const auto& r) { previews = r; });
    std::optional<Result<PostGroupList>> feed;
    ctx->SERVER->getSocialNetworksFeed(10, 1, [&](const auto& r) { feed = r; });
    std::optional<Result<FeaturedAlbumAnswer>> featured;
    ctx->SERVER->getFeaturedAlbum([&](const auto& r) { featured = r; });
    // All five requests are under way together, and this one wait answers them.
    advance();

    ASSERT_TRUE(news && news->result && news->data);
    EXPECT_EQ(news->data->size(), 10u);
    EXPECT_FALSE(news->data->front()->title.empty());
    ASSERT_TRUE(pastTheEnd && pastTheEnd->result && pastTheEnd->data);
    EXPECT_TRUE(pastTheEnd->data->empty());

    ASSERT_TRUE(previews && previews->result && previews->data);
    // Albums whose first song has no preview must have been filtered out before they reach the
    // caller.
    for (const auto& album : *previews->data) {
        ASSERT_FALSE(album->musics.empty()) << album->title;
        EXPECT_FALSE(album->musics.front().previewURL.empty()) << album->title;
    }

    ASSERT_TRUE(feed && feed->result && feed->data);
    ASSERT_FALSE(feed->data->empty());
    // Each post arrives as a group of its own, labelled with the post's network.
    for (const auto& group : *feed->data) {
        ASSERT_EQ(group->posts.size(), 1u);
        EXPECT_EQ(group->network, group->posts[0]->network);
    }

    ASSERT_TRUE(featured && featured->result && featured->data);
    EXPECT_FALSE(featured->data->title.empty());
    EXPECT_FALSE(featured->data->image.empty());
}

TEST_F(ServerRequest, EventsAreAskedOnceAndEachMonthOfEachYearHasItsOwn) {
    // The sample content's shows run into the next year: each month answers its own year.
    const int year = thisYear();
    // The outer map tells which months were answered at all, and the optional inside it tells
    // whether the answer held a list.
    std::map<int, std::optional<EventList>> months;
    // Walks two years month by month: i = 0 is January of this year, and i = 13 gives 13 / 12 = 1
    // and 13 % 12 + 1 = 2, February of the next.
    for (int i = 0; i < 24; ++i) {
        const YearMonth month{year + i / 12, i % 12 + 1};
        // i is captured by value because the callback may run after the loop has moved on.
        ctx->SERVER->getEvents(month, [&, i](const auto& r) {
            EXPECT_TRUE(r.result);
            months[i] = r.data;
        });
        // Lets the first answer arrive before the next month is asked, so the later months can be
        // served from what was kept.
        advance();
    }
    // One request serves all 24 months, as the answer is kept whole and grouped by year and month.
    EXPECT_EQ(serviceRequests("getEvents").size(), 1u);
    ASSERT_EQ(months.size(), 24u);
    int thisYears = 0, nextYears = 0;
    for (const auto& [i, list] : months) {
        // A month without shows answers with success and no list, so a list that is there is never
        // empty.
        if (!list) continue;
        EXPECT_FALSE(list->empty());
        for (const auto& e : *list) {
            EXPECT_EQ(e->date.year.value, year + i / 12);
            EXPECT_EQ(e->date.month.value, i % 12 + 1);
        }
        (i < 12 ? thisYears : nextYears) += static_cast<int>(list->size());
    }
    // Without these two checks the loop above would pass on content with no events, or with events
    // of one year alone.
    EXPECT_GT(thisYears, 0);
    EXPECT_GT(nextYears, 0);
}

// The first page fetches the whole list and keeps it, and the second is cut from what was kept.
// Asking for page 1 again counts as a refresh and goes back to the service.
TEST_F(ServerRequest, RadioPagesAfterTheFirstComeFromTheKeptList) {
    std::optional<Result<AlbumList>> first, second, again;
    ctx->SERVER->getRadiosOnline(2, 1, [&](const auto& r) { first = r; });
    advance();
    ctx->SERVER->getRadiosOnline(2, 2, [&](const auto& r) { second = r; });
    // There is no advance() before this line, so the answer must have come during the call itself.
    EXPECT_TRUE(second) << "answered at once";
    EXPECT_EQ(serviceRequests("getDiscography").size(), 1u);
    ctx->SERVER->getRadiosOnline(2, 1, [&](const auto& r) { again = r; });
    advance();
    EXPECT_EQ(serviceRequests("getDiscography").size(), 2u);

    ASSERT_TRUE(first && first->data && second && second->data);
    for (const auto& album : *first->data) EXPECT_TRUE(album->hasRadio);
    for (const auto& album : *second->data) EXPECT_TRUE(album->hasRadio);
    EXPECT_LE(first->data->size(), 2u);
    // The sample may hold no more than two albums with radio, in which case the second page is
    // rightly empty.
    if (!second->data->empty()) {
        EXPECT_NE(first->data->front()->title, second->data->front()->title);
    }
    // The whole list is asked for, with num=-1, because the filter on HasRadio runs on this side:
    // a page cut by the service could hold fewer radio albums than the caller asked for.
    auto sent = serviceRequests("getDiscography").front();
    EXPECT_EQ(sent["num"], "-1");
    EXPECT_EQ(sent["media"], "album");
}

TEST_F(ServerRequest, MissingEnvelopeReachesEachCallerAsItExpects) {
    // "*" sets the fault on every operation, so one setting covers all the calls below.
    content->setFault("*", {vexa::Fault::Kind::NoEnvelope, 0});
    std::optional<Result<NewsList>> news;
    std::optional<Result<PhotoAlbumList>> photos;
    std::optional<Result<EventList>> events;
    std::optional<Result<Discography>> discography;
    std::optional<Result<AlbumList>> radios;
    std::optional<Result<PostGroupList>> feed;
    ctx->SERVER->getNews(10, 1, [&](const auto& r) { news = r; });
    ctx->SERVER->getPhotos(10, 1, [&](const auto& r) { photos = r; });
    ctx->SERVER->getEvents({thisYear(), 3}, [&](const auto& r) { events = r; });
    ctx->SERVER->getDiscography("album", 10, 1, [&](const auto& r) { discography = r; });
    ctx->SERVER->getRadiosOnline(10, 1, [&](const auto& r) { radios = r; });
    ctx->SERVER->getSocialNetworksFeed(10, 1, [&](const auto& r) { feed = r; });
    advance();

    ASSERT_TRUE(news);
    // News reports a missing envelope as a failure with a message, and with no data to show.
    EXPECT_FALSE(news->result);
    EXPECT_FALSE(news->data);
    EXPECT_EQ(news->errorMessage, "Servidor não conseguiu realizar a operação desejada");
    ASSERT_TRUE(photos);
    // Photos are the exception: the same fault gives a success without data, so a caller must look
    // at data and not just at result.
    EXPECT_TRUE(photos->result);
    EXPECT_FALSE(photos->data);
    ASSERT_TRUE(events);
    EXPECT_FALSE(events->result);
    ASSERT_TRUE(discography);  // failures, so that their lists keep what they show
    EXPECT_FALSE(discography->result);
    ASSERT_TRUE(radios);
    EXPECT_FALSE(radios->result);
    ASSERT_TRUE(feed);  // told, so that the feed can take a pull again
    EXPECT_FALSE(feed->result);

    // Nothing of the failed answer is kept: a later month asks the service again.
    content->clearFaults();
    std::optional<Result<EventList>> later;
    // Asks for April after March failed. Had the failed answer been kept, April would have been
    // answered from it without a second request.
    ctx->SERVER->getEvents({thisYear(), 4}, [&](const auto& r) { later = r; });
    advance();
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->result);
    EXPECT_EQ(serviceRequests("getEvents").size(), 2u);
}

// A failed answer that is not a lost connection reaches every caller as result false,
// so that no screen waits for good; the connection-lost screen stays for status -1.
TEST_F(ServerRequest, FailedAnswersReachTheCallerAsFailures) {
    struct Case {
        const char* name;
        std::optional<vexa::Fault::Kind> fault;  // none: the answer stalls past its timeout
    } cases[] = {
        {"500", vexa::Fault::Kind::Status500},
        {"404", vexa::Fault::Kind::Status404},
        {"dropped", vexa::Fault::Kind::Drop},
        {"stalled", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault) content->setFault("*", {*c.fault, 0});
        // The stalled case has no fault to set on the service. The request is held back on the
        // client's side until it times out.
        http.requestsStall = !c.fault;
        // Declared inside the loop, so an answer left from an earlier case cannot pass for one of
        // this case.
        std::optional<Result<NewsList>> news;
        std::optional<Result<std::shared_ptr<Lyric>>> lyric;
        std::optional<Result<PostGroupList>> feed;
        std::optional<Result<PhotoAlbumList>> photos;
        std::optional<Result<FeaturedAlbumAnswer>> album;
        std::optional<Result<Discography>> discography;
        std::optional<Result<AlbumList>> radios, previews;
        ctx->SERVER->getNews(10, 1, [&](const auto& r) { news = r; });
        ctx->SERVER->getLyric("123-1", [&](const auto& r) { lyric = r; });
        ctx->SERVER->getSocialNetworksFeed(10, 1, [&](const auto& r) { feed = r; });
        ctx->SERVER->getPhotos(10, 1, [&](const auto& r) { photos = r; });
        ctx->SERVER->getFeaturedAlbum([&](const auto& r) { album = r; });
        ctx->SERVER->getDiscography("album", 10, 1, [&](const auto& r) { discography = r; });
        ctx->SERVER->getRadiosOnline(10, 1, [&](const auto& r) { radios = r; });
        ctx->SERVER->getPreviewAlbums(10, 1, [&](const auto& r) { previews = r; });
        advance();
        // Every caller must have been answered before the results are read, since the checks below
        // dereference them.
        ASSERT_TRUE(news && lyric && feed && photos && album && discography && radios && previews);
        EXPECT_FALSE(discography->result);
        EXPECT_FALSE(radios->result);
        EXPECT_FALSE(previews->result);
        EXPECT_FALSE(news->result);
        EXPECT_FALSE(lyric->result);
        EXPECT_FALSE(feed->result);
        // Checks data instead of result, because photos may report success with no data, as the
        // missing envelope case shows.
        EXPECT_FALSE(photos->data);
        EXPECT_FALSE(album->result);
        // These failures raise no alert, leave no request waiting to be sent again and open no
        // overlay. The alert belongs to answers that are not JSON, and the overlay to a lost
        // connection.
        EXPECT_TRUE(native->record().alerts.empty());
        EXPECT_FALSE(ctx->SERVER->hasFailedRequest());
        EXPECT_TRUE(scenes->overlayName().empty());
        // Both are undone here because the cases share one fixture.
        content->clearFaults();
        http.requestsStall = false;
    }
}

// A month's events that failed, whether they never came or came without their envelope, are
// asked for again: a passing fault must not leave the agenda empty for the rest of the run.
class FailedEvents : public ServerRequest,
                     public ::testing::WithParamInterface<vexa::Fault::Kind> {};

// Runs once for each fault listed below. The same month is asked twice, so a kept failure would
// show up as a missing second request or a second failure.
TEST_P(FailedEvents, AreAskedForAgain) {
    content->setFault("getEvents", {GetParam(), 0});
    std::optional<Result<EventList>> first, second;
    ctx->SERVER->getEvents({thisYear(), 3}, [&](const auto& r) { first = r; });
    advance();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->result);
    content->clearFaults();
    ctx->SERVER->getEvents({thisYear(), 3}, [&](const auto& r) { second = r; });
    advance();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->result);
    EXPECT_EQ(serviceRequests("getEvents").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(ServerRequest, FailedEvents,
                         ::testing::Values(vexa::Fault::Kind::Status500,
                                           vexa::Fault::Kind::NoEnvelope));

TEST_F(ServerRequest, AnswerThatIsNotJsonOffersToSendAgainOrLeave) {
    content->setFault("getNews", {vexa::Fault::Kind::NotJson, 0});
    // Counts the answers the callers get. A failure passed on by mistake would trip the check
    // inside the first callback.
    int calls = 0;
    ctx->SERVER->getNews(10, 1, [&](const auto& r) {
        ++calls;
        EXPECT_TRUE(r.result);
    });
    advance();
    // While the alert is open the caller has heard nothing, neither success nor failure. A screen
    // that waits on this answer keeps waiting until the fan chooses.
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(native->record().alerts.size(), 1u);
    const auto& alert = native->record().alerts[0];
    EXPECT_EQ(alert.title, "Oopps");
    EXPECT_EQ(alert.message, "Houve um problema na comunicação. O que deseja fazer?");
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Tentar novamente", "Tentarei mais tarde"}));

    // "Tentar novamente" sends the same request again, which now succeeds.
    content->clearFaults();
    // Clearing the fault comes before the tap, since the tap sends the request again.
    ASSERT_TRUE(tapText("Tentar novamente"));
    advance();
    EXPECT_EQ(serviceRequests("getNews").size(), 2u);
    // The test made no new call here, so this one answer came through the callback of the first
    // request, which was kept for the retry.
    EXPECT_EQ(calls, 1);

    // "Tentarei mais tarde" asks the platform to end the app and calls nobody.
    content->setFault("getNews", {vexa::Fault::Kind::NotJson, 0});
    ctx->SERVER->getNews(10, 1, [&](const auto&) { ++calls; });
    advance();
    ASSERT_TRUE(tapText("Tentarei mais tarde"));
    advance();
    // The app does not end itself. It asks the platform, and the test sees that request recorded.
    EXPECT_EQ(native->record().exitRequests, 1);
    // Still 1: choosing to leave drops the second request without answering its caller.
    EXPECT_EQ(calls, 1);
}

TEST_F(ServerRequest, ConnectivityCheckCachesASuccessForFiveWholeSeconds) {
    // Counts requests to the probe address alone, so that other traffic cannot upset the numbers.
    auto probes = [&] {
        return std::count(http.requested.begin(), http.requested.end(), config->probeURL);
    };
    std::vector<bool> answers;
    auto check = [&](bool force) {
        ctx->SERVER->hasInternet([&](bool ok) { answers.push_back(ok); }, force);
        // One millisecond is enough for a probe's answer to arrive and hardly moves the clock that
        // the steps below depend on.
        advance(1);
    };
    advance(999);  // whole seconds: 1.0 s now
    check(false);
    EXPECT_EQ(probes(), 1);
    // The waits add up from one step to the next. A success is trusted while fewer than 5 whole
    // seconds have passed: from the forced probe at 4 s, 8 - 4 = 4 sends nothing, while 9 - 4 = 5
    // probes again.
    struct Step {
        double waitMs;
        bool force;
        long expectedProbes;
    } steps[] = {
        {2990, false, 1},  // 4 s after the probe, in whole seconds
        {0, true, 2},      // forced: always probes (and records 4 s as the last success)
        {4000, false, 2},  // 8 s: 4 s after the forced probe
        {1000, false, 3},  // 9 s: 5 s after it
    };
    for (const auto& step : steps) {
        advance(step.waitMs);
        check(step.force);
        EXPECT_EQ(probes(), step.expectedProbes) << step.waitMs;
    }
    // The first check and the four steps make five answers. Those given from memory reach the
    // caller just as the probed ones do.
    EXPECT_EQ(answers, std::vector<bool>(5, true));

    http.offline = true;
    // Forced, because the success recorded a moment ago would otherwise still be trusted and hide
    // the lost connection.
    check(true);
    EXPECT_FALSE(answers.back());
}

TEST_F(ServerRequest, SocialMediaNumbersAreZeroUntilKnown) {
    ContentClient& server = *ctx->SERVER;
    // Nothing has been fetched yet, and an unknown or empty name is treated the same as a number
    // not known yet.
    for (const char* network : {"Twitter", "Facebook", "Instagram", ""})
        EXPECT_EQ(server.getSocialMediaNumber(network), 0) << network;
    // The Twitter number comes from a function the client is given, which may not have its figure
    // yet. That reads as 0 instead of an error.
    server.twitterFollowers = [] { return std::optional<double>(); };
    EXPECT_EQ(server.getSocialMediaNumber("Twitter"), 0) << "asked, but not known yet";
    server.twitterFollowers = [] { return std::optional<double>(4321); };
    EXPECT_EQ(server.getSocialMediaNumber("Twitter"), 4321);
    // Fetching the profile is enough to make the Facebook number known, even with an empty
    // callback, because the client keeps it.
    server.getProfile({});
    advance();
    EXPECT_EQ(server.getSocialMediaNumber("Facebook"), 1284503);
    // The profile does not change this one: Instagram still has no number and stays at 0.
    EXPECT_EQ(server.getSocialMediaNumber("Instagram"), 0);
}

TEST_F(ServerRequest, DownloadImageKeepsOneFilePerAddress) {
    // The service has no such picture, so a success can come just from the file placed in the
    // cache below.
    std::string url = content->baseUrl() + "/media/img/absent-for-the-test.png";
    std::string file = getFilenameFromURL(url);
    // Opening a stream does not create directories, so the folder has to exist before the file is
    // written.
    std::filesystem::create_directories(files->dir(plat::Directory::Temporary));
    std::ofstream(files->pathFor(file, plat::Directory::Temporary), std::ios::binary)
        << pngBytes(4, 6);
    std::vector<bool> done;
    ctx->SERVER->downloadImage(
        url, [&](bool ok, const std::string&, plat::Directory) { done.push_back(ok); });
    // Nothing has advanced the time yet, so a hit calls back during the call itself.
    EXPECT_EQ(done, std::vector<bool>{true}) << "a cache hit answers at once";
    EXPECT_TRUE(http.requested.empty());

    // A cache file that does not load as a picture is fetched again (here: not found), and
    // the failed download once more after the retry delay, then reported.
    std::ofstream(files->pathFor(file, plat::Directory::Temporary), std::ios::binary) << "\x89PNG";
    ctx->SERVER->downloadImage(
        url, [&](bool ok, const std::string&, plat::Directory) { done.push_back(ok); });
    advance(ImageCache::kRetryDelayMs + 50);
    // The second answer is a failure and comes once, after the retry, not once per try.
    EXPECT_EQ(done, (std::vector<bool>{true, false}));
    // Two requests for one call: the first try and the single retry after a 404.
    EXPECT_EQ(http.requested.size(), 2u);

    // An empty address is ignored completely. The callback is not called, so the list keeps its
    // two entries.
    ctx->SERVER->downloadImage(
        "", [&](bool, const std::string&, plat::Directory) { done.push_back(true); });
    advance();
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(ServerRequest, ACachedPictureThatDoesNotDecodeIsFetchedOnceMore) {
    std::string url = content->baseUrl() + "/media/img/corrupt-body.png";
    std::string file = getFilenameFromURL(url);
    std::filesystem::create_directories(files->dir(plat::Directory::Temporary));
    const auto path = files->pathFor(file, plat::Directory::Temporary);
    // Writes a good picture into the cache, asks for it and tells whether it was served without a
    // request. It looks at everything in http.requested, so that list has to be empty beforehand.
    const auto cached = [&] {
        std::ofstream(path, std::ios::binary) << pngBytes(4, 6);
        std::vector<bool> done;
        ctx->SERVER->downloadImage(
            url, [&](bool ok, const std::string&, plat::Directory) { done.push_back(ok); });
        advance(ImageCache::kRetryDelayMs + 50);
        return http.requested.empty() && done == std::vector<bool>{true};
    };
    ASSERT_TRUE(cached()) << "whole header, whole size: a hit";

    // The renderer could not decode it: dropped, so the next fetch downloads it.
    display->noteUndrawable(plat::Directory::Temporary, file);
    // Reporting the file as undrawable removes it at once, without waiting for the next download.
    EXPECT_FALSE(std::filesystem::exists(path));
    ctx->SERVER->downloadImage(url, [](bool, const std::string&, plat::Directory) {});
    advance(ImageCache::kRetryDelayMs + 50);
    // With the file gone the same address now goes to the network, although moments ago it was a
    // hit.
    EXPECT_FALSE(http.requested.empty());

    // Once per run: a second failure of the same file keeps it.
    http.requested.clear();
    // Puts the file back first, since the download above had no picture to store.
    EXPECT_TRUE(cached());
    display->noteUndrawable(plat::Directory::Temporary, file);
    // Keeping the file this time stops a picture that is broken at its source from being dropped
    // and fetched over and over.
    EXPECT_TRUE(std::filesystem::exists(path));

    // Read-only resources and files not named by the cache are never removed.
    const auto other = files->pathFor("notes.png", plat::Directory::Temporary);
    std::ofstream(other, std::ios::binary) << pngBytes(4, 6);
    display->noteUndrawable(plat::Directory::Temporary, "notes.png");
    // The folder holds other files too, and a name the cache did not hand out must survive the
    // same report.
    EXPECT_TRUE(std::filesystem::exists(other));
}

TEST_F(ServerRequest, ADownloadWhoseHostStalledIsNotTriedAgain) {
    // Each try waits out the whole timeout: one is all the boot should wait for.
    http.downloadsStall = true;
    std::vector<bool> done;
    ctx->SERVER->downloadImage(
        content->baseUrl() + "/media/img/stalled.png",
        [&](bool ok, const std::string&, plat::Directory) { done.push_back(ok); });
    // Runs past the retry delay, so that a second try would have been sent by now if there were
    // one.
    advance(ImageCache::kRetryDelayMs + 50);
    EXPECT_EQ(done, std::vector<bool>{false});
    // One request, where a 404 makes two: after a stall the failure is reported without a retry.
    EXPECT_EQ(http.requested.size(), 1u);
}

}  // namespace
}  // namespace vq::test

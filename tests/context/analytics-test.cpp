/*
 * Follows an analytics event from its text to the service. The first tests check how the parts are
 * joined and how Analytics behaves with and without a function to send through. The later ones
 * classify device facts, choose a key for the store, and let startAnalytics() decide whether a
 * context's events reach the native record or are dropped.
 */
#include "context/analytics.h"

#include <gtest/gtest.h>

#include <vector>

#include "context/app-config.h"
#include "context/context.h"
#include "context/device.h"
#include "platform/native/native-record.h"
#include "platform/platform.h"
#include "platform/services/analytics-client.h"

namespace vq {
namespace {

// eventText() puts a ';' after every part, while openEndedEventText() puts it between parts. An
// empty last part therefore still leaves a ';' at the end of the open form: "Ao Vivo" and "" give
// "Ao Vivo;".
TEST(Analytics, EventTexts) {
    struct {
        std::string built, expected;
    } cases[] = {
        {eventText({"view", "Notícias", "Notícias"}), "view;Notícias;Notícias;"},
        {eventText({"view", "Notícia", "Notícia", "Show em Lisboa", "http://x/n/1"}),
         "view;Notícia;Notícia;Show em Lisboa;http://x/n/1;"},
        {eventText({"outClick", "Menu", "Menu", "Comprar CD", "Vexa Shopping", "Ao Vivo"}),
         "outClick;Menu;Menu;Comprar CD;Vexa Shopping;Ao Vivo;"},
        // Titles go in as they are, even with the separator inside.
        {eventText({"view", "Fotos", "Fotos", "a;b", "foto_3"}), "view;Fotos;Fotos;a;b;foto_3;"},
        {openEndedEventText({"view", "Previews", "Play", "Ao Vivo", "Canção"}),
         "view;Previews;Play;Ao Vivo;Canção"},
        {openEndedEventText({"view", "Discografia", "Stop", "Ao Vivo", ""}),
         "view;Discografia;Stop;Ao Vivo;"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(Analytics, SilentRecordAcceptsEventsAndClientReceivesThem) {
    // Made without a function to send through, it is silent, so callers can log without checking
    // first.
    Analytics silent;
    EXPECT_TRUE(silent.isSilent());
    silent.logEvent("view;Agenda;Agenda;");  // must not fail

    std::vector<std::string> sent;
    Analytics live([&](const std::string& t) { sent.push_back(t); });
    live.logEvent("view;Agenda;Agenda;");
    EXPECT_EQ(sent, std::vector<std::string>{"view;Agenda;Agenda;"});
}

TEST(Analytics, KeyFollowsTheStore) {
    AppConfig config;
    config.flurryAppleKey = "A";
    config.flurryGoogleKey = "G";
    config.flurryAmazonKey = "Z";
    // Set although no case expects "W": the Windows device must get an empty key even with this
    // one filled in.
    config.flurryWindowsKey = "W";
    struct {
        DeviceFacts facts;
        const char* key;
    } cases[] = {
        {{"device", "iPhone OS", "7", "iPhone", "apple", 640, 1136}, "A"},
        {{"device", "Android", "4", "Nexus 5", "google", 1080, 1920}, "G"},
        {{"device", "Android", "4", "KFTHWI", "amazon", 1200, 1920}, "Z"},
        {{"device", "WinPhone", "8", "Lumia", "windows", 1080, 1920}, ""},
        {{"device", "Android", "4", "AFTB", "amazon", 1920, 1080}, ""},
        {{"device", "HTML5", "1", "Browser", "none", 640, 1136}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facts.model);
        // The facts pass through classifyDevice(), so the key depends on the same flags the app
        // uses. Two amazon devices differ here by model alone: KFTHWI gets "Z" and AFTB gets none.
        EXPECT_EQ(analyticsKey(config, classifyDevice(c.facts)), c.key);
    }
}

TEST(Analytics, ServiceOnlyOnADeviceWithAStoreKey) {
    // The first two cases share model and store, and the simulator one must stay silent even
    // though its key is set.
    struct {
        DeviceFacts facts;
        bool live;
    } cases[] = {
        {{"device", "iPhone OS", "7", "iPhone", "apple", 640, 1136}, true},
        {{"simulator", "Linux", "7", "iPhone", "apple", 640, 1136}, false},
        {{"device", "Android", "4", "KFTHWI", "amazon", 1200, 1920}, true},
        {{"device", "WinPhone", "8", "Lumia", "windows", 1080, 1920}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facts.model + " " + c.facts.environment);
        // The client writes its events into this record, so the test can count what got through.
        plat::NativeRecord record;
        plat::AnalyticsClient client(record, "");
        plat::Platform platform;
        platform.analytics = &client;
        Context ctx(platform);
        auto config = std::make_shared<AppConfig>();
        // The Windows key is filled in too, so silence on that device can't be put down to a
        // missing setting.
        config->flurryAppleKey = config->flurryAmazonKey = config->flurryWindowsKey = "K";
        ctx.APP_CONFIG = config;
        ctx.DEVICE = std::make_shared<Device>(classifyDevice(c.facts));

        // Called after APP_CONFIG and DEVICE are set, since the choice of key rests on both.
        startAnalytics(ctx);
        ctx.analytics.logEvent("view;Perfil;Perfil;");
        EXPECT_EQ(ctx.analytics.isSilent(), !c.live);
        // Counts in the record as well as asking isSilent(), so a live Analytics that sent nothing
        // would fail.
        EXPECT_EQ(record.analyticsEvents.size(), c.live ? 1u : 0u);
    }
}

}  // namespace
}  // namespace vq

/*
 * Checks how notification switches and the push service's tags follow each other, in an app booted
 * to its home screen. Changes going out are read from the native record's pushTags; tags coming in
 * are sent through the push client and then downloaded into the preferences. Callbacks may come
 * later, so the tests run the app until they have fired.
 */
#include "integrations/notifications.h"

#include <gtest/gtest.h>

#include "content/content-client.h"
#include "context/app-config.h"
#include "platform/native/native.h"
#include "platform/services/push-client.h"
#include "tests/screens/app-fixture.h"

namespace vq::test {
namespace {

TEST(PushPreferences, AFirstRunSendsTheFiveDefaultTagsOnce) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    // A reference into the live record: emptying it below clears what was recorded, so that
    // anything sent afterwards would show.
    auto& tags = app.harness().platform().native->record().pushTags;
    EXPECT_EQ(tags, Notifications::defaultTags());
    // Loaded once per run: a second load sends nothing.
    tags = nlohmann::json::object();
    app.ctx().ONESIGNAL->load(true);
    app.run(50);
    EXPECT_TRUE(tags.empty());

    AppFixture later({.firstRun = false});
    ASSERT_TRUE(later.bootToHome());
    EXPECT_TRUE(later.harness().platform().native->record().pushTags.empty())
        << "a later launch sends nothing";
}

TEST(PushPreferences, ASwitchChangeReachesThePushServiceOnlyWithAConnection) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    auto& prefs = *app.ctx().ONESIGNAL;
    auto& tags = app.harness().platform().native->record().pushTags;
    std::optional<bool> reported;
    // The reset makes the wait end on this call's answer, not the one before. An empty optional
    // means no answer yet, which differs from an answer of false.
    auto change = [&](const char* id, bool value) {
        reported.reset();
        prefs.updateNotificationPreference(id, value, [&](bool ok) { reported = ok; });
        return app.runUntil([&] { return reported.has_value(); });
    };

    ASSERT_TRUE(change("photos", true));
    EXPECT_TRUE(*reported);
    EXPECT_EQ(tags["photos"], true);
    ASSERT_TRUE(change("news", false));
    EXPECT_FALSE(tags.contains("news")) << "off deletes the tag";

    // Nothing listens on port 1: the probe finds no connection.
    ContentClientSettings offline = app.ctx().SERVER->settings();
    offline.probeURL = "http://127.0.0.1:1/ping";
    app.ctx().SERVER->setSettings(offline);
    app.run(6000);  // past the connectivity cache
    ASSERT_TRUE(change("discography", true));
    EXPECT_FALSE(*reported);
    // Reading a missing key here would insert null, which is not equal to false, so this also
    // proves that the tag is still there with its old value.
    EXPECT_EQ(tags["discography"], false);
    EXPECT_TRUE(prefs.getNotificationsPreferences()[4].value) << "the record keeps the new value";
}

TEST(PushPreferences, DownloadReadsTheDevicesTagsButNotInTheSimulator) {
    for (bool simulator : {false, true}) {
        SCOPED_TRACE(simulator ? "simulator" : "device");
        AppFixture app({.simulator = simulator});
        ASSERT_TRUE(app.bootToHome());
        auto& push = *app.harness().platform().push;
        push.sendTags({{"photos", true}, {"news", false}, {"other", true}});
        auto& prefs = *app.ctx().ONESIGNAL;
        bool done = false;
        prefs.downloadNotificationSettings([&] { done = true; });
        if (simulator) {
            EXPECT_TRUE(done) << "at once";
        }
        ASSERT_TRUE(app.runUntil([&] { return done; }));
        const auto& p = prefs.getNotificationsPreferences();
        // The tags sent were photos on and news off. The device takes them over, while the
        // simulator shows the opposite for both, so neither check can pass by accident.
        EXPECT_EQ(p[3].value, !simulator);  // photos
        EXPECT_EQ(p[0].value, simulator);   // news
    }
}

}  // namespace
}  // namespace vq::test

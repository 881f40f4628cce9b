/*
 * Checks the flags classifyDevice() derives from plain facts: environment, platform name, version,
 * model, store and screen size. The first test takes the facts from the platform's device
 * profiles, through SystemInfo and deviceFacts(), as a whole route. The others write facts by hand
 * to test one rule at a time: Android model names, Apple models and versions, simulator hosts, and
 * a screen with no size.
 */
#include "context/device.h"

#include <gtest/gtest.h>

#include "platform/system/device-profile.h"
#include "platform/system/system-info.h"

namespace vq {
namespace {

// The nine bools are filled by position, so their order must match the table's heading; a swapped
// pair would still compile.
struct ProfileCase {
    const char* profile;
    bool apple, iPad, iOS7, android, google, kindle, windows, html5, tall;
    const char* os;
    const char* store;
};

TEST(KtDevice, ClassifiesEveryDeviceProfile) {
    const ProfileCase cases[] = {
        // profile        apple  iPad   iOS7   andr   googl  kindle win    html5  tall
        {"iphone", true, false, true, false, false, false, false, false, true, "ios", "iTunes"},
        {"iphone-plus", true, false, false, false, false, false, false, false, true, "ios",
         "iTunes"},
        {"ipad", true, true, true, false, false, false, false, false, false, "ios", "iTunes"},
        {"android", false, false, false, true, true, false, false, false, true, "android",
         "Google Play"},
        {"kindle", false, false, false, true, false, true, false, false, true, "android", "Amazon"},
        {"winphone", false, false, false, false, false, false, true, false, true, "windows",
         "Windows Phone"},
        {"html5", false, false, false, false, false, false, false, true, true, "unknown", ""},
    };
    // Makes a newly added profile fail here until it has a case of its own.
    ASSERT_EQ(std::size(cases), plat::deviceProfiles().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        const auto* profile = plat::findDeviceProfile(c.profile);
        // Stops the test, since the profile is dereferenced next.
        ASSERT_NE(profile, nullptr);
        const Device d = classifyDevice(deviceFacts(plat::SystemInfo(*profile)));
        EXPECT_EQ(d.isApple, c.apple);
        EXPECT_EQ(d.is_iPad, c.iPad);
        EXPECT_EQ(d.is_iOS7, c.iOS7);
        EXPECT_EQ(d.isAndroid, c.android);
        EXPECT_EQ(d.isGoogle, c.google);
        EXPECT_EQ(d.isKindleFire, c.kindle);
        EXPECT_EQ(d.isWindows, c.windows);
        EXPECT_EQ(d.isHTML5, c.html5);
        EXPECT_EQ(d.isTall, c.tall);
        EXPECT_FALSE(d.isSimulator);
        EXPECT_EQ(d.OS, c.os);
        // storeName() gives the name to show, such as "Google Play", while d.store keeps the
        // profile's targetStore unchanged.
        EXPECT_EQ(storeName(d), c.store);
        EXPECT_EQ(d.store, profile->targetStore);
    }
}

struct ModelCase {
    const char* model;
    bool kindle, fireTV, nook, glass, google;
};

// Platform, store and screen are the same in all cases, so the model name alone decides. isGoogle
// is what remains when no other family's name matches, which is why an empty model gets it too.
TEST(KtDevice, AndroidModelNames) {
    const ModelCase cases[] = {
        {"KFTHWI", true, false, false, false, false},
        {"Kindle Fire", true, false, false, false, false},
        {"WFJWI", true, false, false, false, false},
        {"AFTB", false, true, false, false, false},
        {"Nook HD", false, false, true, false, false},
        {"BNRV200", false, false, true, false, false},
        {"GLASS 1", false, false, false, true, false},
        {"Glass", false, false, false, true, false},
        {"Nexus 5", false, false, false, false, true},
        {"kindle fire", false, false, false, false, true},  // the names are compared as given
        {"", false, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // The store is "google" even for the Kindle and Nook models, and must not make them
        // isGoogle.
        const Device d =
            classifyDevice({"device", "Android", "4.4", c.model, "google", 1080, 1920});
        EXPECT_TRUE(d.isAndroid);
        EXPECT_EQ(d.isKindleFire, c.kindle);
        EXPECT_EQ(d.isFireTV, c.fireTV);
        EXPECT_EQ(d.isNook, c.nook);
        EXPECT_EQ(d.isGlass, c.glass);
        EXPECT_EQ(d.isGoogle, c.google);
        EXPECT_EQ(d.OS, "android");
    }
}

TEST(KtDevice, AppleRulesReadTheModelAndVersion) {
    // The screen is 1024 / 768 = 1.33 high for its width, against 1136 / 640 = 1.78 for the phone
    // used below.
    const Device iPad = classifyDevice({"device", "iPhone OS", "7.1", "iPad", "apple", 768, 1024});
    EXPECT_TRUE(iPad.isApple && iPad.is_iPad && iPad.is_iOS7);
    EXPECT_FALSE(iPad.isAndroid);
    EXPECT_FALSE(iPad.isTall);  // 1.33
    // The stored model is in lower case, although the matching is done on the name as given.
    EXPECT_EQ(iPad.model, "ipad");

    const Device iOS8 =
        classifyDevice({"device", "iPhone OS", "8.0", "iPhone", "apple", 640, 1136});
    // The version must start with 7 for this flag: 7.1 above sets it and 8.0 does not.
    EXPECT_FALSE(iOS8.is_iOS7);
    // An "iP" model wins over any platform name.
    EXPECT_TRUE(classifyDevice({"device", "WinPhone", "7", "iPod", "", 1, 1}).isApple);
}

// In a simulator the second fact names the host computer, not the device. It sets the Mac or
// Windows flag, or neither on Linux, while isApple still comes from the "iPhone" model.
TEST(KtDevice, SimulatorFlagsFollowTheHostName) {
    struct {
        const char* host;
        bool mac, win;
    } cases[] = {{"Mac OS X", true, false}, {"Win", false, true}, {"Linux", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        const Device d = classifyDevice({"simulator", c.host, "7.1", "iPhone", "apple", 640, 1136});
        EXPECT_TRUE(d.isSimulator);
        EXPECT_EQ(d.isSimulatorMac, c.mac);
        EXPECT_EQ(d.isSimulatorWin, c.win);
        EXPECT_TRUE(d.isApple);
    }
}

// Tallness compares height with width, so a width of 0 has no ratio to go by; the answer must be
// false, not a failure.
TEST(KtDevice, ZeroWidthScreenIsNotTall) {
    EXPECT_FALSE(classifyDevice({"device", "Android", "", "X", "", 0, 0}).isTall);
}

}  // namespace
}  // namespace vq

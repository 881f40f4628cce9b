/*
 * Checks the table of simulated devices against a second, hand-written table, then checks what
 * SystemInfo makes of one profile. The expected table and deviceProfiles() must change together:
 * each row is looked up by name, and the sizes are compared at the end. The other tests guard
 * rules for the whole list, such as unique names and the model prefix reserved for one store.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/system/device-profile.h"
#include "platform/system/system-info.h"

namespace plat {
namespace {

struct Expected {
    const char* name;
    const char* platformName;
    const char* modelPrefix;
    const char* store;
    double unitsW, unitsH;
    double statusBar;
};

// Content units are the device's points; the model prefixes are what device detection keys on.
const Expected kExpected[] = {
    {"iphone", "iPhone OS", "iPhone", "apple", 320, 568, 20},
    {"iphone-plus", "iPhone OS", "iPhone", "apple", 414, 736, 20},
    {"ipad", "iPhone OS", "iPad", "apple", 768, 1024, 20},
    {"android", "Android", "Nexus 5", "google", 360, 640, 25},
    {"kindle", "Android", "KF", "amazon", 600, 960, 24},
    {"winphone", "WinPhone", "", "windows", 360, 640, 24},
    {"html5", "HTML5", "", "none", 320, 568, 0},
};

TEST(DeviceProfile, EveryProfileReportsItsDevice) {
    for (const auto& e : kExpected) {
        SCOPED_TRACE(e.name);
        const DeviceProfile* p = findDeviceProfile(e.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->platformName, e.platformName);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; an empty prefix accepts any model.
        EXPECT_EQ(p->model.rfind(e.modelPrefix, 0), 0u) << p->model;
        EXPECT_EQ(p->targetStore, e.store);
        EXPECT_DOUBLE_EQ(p->contentWidth(), e.unitsW);
        EXPECT_DOUBLE_EQ(p->contentHeight(), e.unitsH);
        EXPECT_DOUBLE_EQ(p->statusBarHeight, e.statusBar);
    }
    // Fails when a profile is added without a row above, which the loop alone would not notice.
    EXPECT_EQ(deviceProfiles().size(), std::size(kExpected));
}

// Holds in both directions: an Apple profile must have such a model, and no other profile may.
TEST(DeviceProfile, OnlyApplesModelsBeginWithIP) {
    // Device detection takes any model beginning with "iP" for an Apple device.
    for (const auto& p : deviceProfiles())
        EXPECT_EQ(p.model.rfind("iP", 0) == 0, p.targetStore == "apple") << p.name;
}

TEST(DeviceProfile, NamesAreUniqueAndUnknownNamesAreAbsent) {
    std::set<std::string> names;
    // insert reports false in second when the name is already in the set.
    for (const auto& p : deviceProfiles()) EXPECT_TRUE(names.insert(p.name).second) << p.name;
    EXPECT_EQ(findDeviceProfile("nokia"), nullptr);
    EXPECT_EQ(findDeviceProfile(""), nullptr);
    EXPECT_EQ(defaultDeviceProfile().name, "iphone");
}

// As a simulator, only the environment and platform name change; model, version and sizes still
// come from the profile.
TEST(SystemInfo, SimulatorKeepsTheDeviceButReportsTheHost) {
    const DeviceProfile& ipad = *findDeviceProfile("ipad");
    SystemInfo device(ipad);
    EXPECT_EQ(device.environment(), "device");
    EXPECT_EQ(device.platformName(), "iPhone OS");

    SystemInfo sim(ipad, true);
    EXPECT_EQ(sim.environment(), "simulator");
    EXPECT_TRUE(sim.isSimulator());
    EXPECT_EQ(sim.platformName(), hostPlatformName());
    EXPECT_EQ(sim.model(), "iPad");
    EXPECT_EQ(sim.platformVersion(), "7.1");
    // Pixels, not content units: 1536 pixels over 768 units is a scale of two.
    EXPECT_EQ(sim.pixelWidth(), 1536);
    EXPECT_DOUBLE_EQ(sim.contentWidth(), 768);
}

}  // namespace
}  // namespace plat

/*
 * Runs AdsHelper against a fake advert service that counts loads and shows and keeps the event
 * listener, so that a test can send events itself. Shows are awaited in the runtime's virtual
 * time. The tests cover the unit and first load on each platform, which entries show an advert,
 * and which events lead to another load.
 */
#include "context/ads-helper.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"

namespace vq {
namespace {

// Records what the helper asks of the advert service.
struct FakeAdverts {
    std::string provider, unit;
    std::function<void(const plat::AdvertEvent&)> listener;
    int loads = 0, shows = 0;
    // Stays as the test sets it; load() counts the call but does not change it.
    bool loaded = true;

    // The functions hold a pointer to this fake, so it must outlive the helper; the tests declare
    // it first.
    AdvertService service() {
        return {[this](const std::string& p, const std::string& u, auto l) {
                    provider = p, unit = u, listener = std::move(l);
                },
                [this] { ++loads; }, [this] { return loaded; }, [this] { ++shows; }};
    }
};

AdsConfig ads() {
    AdsConfig a;
    a.ANDROID_AD_UNIT_ID = "1111111111111111/2222222222";
    a.IOS_AD_UNIT_ID = "3333333333333333/4444444444";
    return a;
}

TEST(AdsHelper, InitialisesWithThePlatformsUnit) {
    // An unknown platform still initialises the provider, with an empty unit, and loads once as
    // Android does. iPhone OS makes no load at the start.
    struct {
        const char* platform;
        const char* unit;
        int loadsAtStart;
    } cases[] = {{"Android", "1111111111111111/2222222222", 1},
                 {"iPhone OS", "3333333333333333/4444444444", 0},
                 {"WinPhone", "", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        plat::Runtime runtime;
        FakeAdverts fake;
        AdsHelper helper(runtime, fake.service(), ads(), c.platform);
        EXPECT_EQ(fake.provider, "admob");
        EXPECT_EQ(fake.unit, c.unit);
        EXPECT_EQ(fake.loads, c.loadsAtStart);
    }
}

TEST(AdsHelper, FirstAndEveryEighthEntryShowAcrossScreens) {
    for (const char* platform : {"Android", "iPhone OS"}) {
        SCOPED_TRACE(platform);
        plat::Runtime runtime;
        FakeAdverts fake;
        AdsHelper helper(runtime, fake.service(), ads(), platform);
        std::vector<int> shownAt;
        for (int entry = 1; entry <= 16; ++entry) {
            const int before = fake.shows;
            helper.showInterstitial();
            // Lets a show waiting on the runtime happen before the counts are compared.
            runtime.advance(1);
            if (fake.shows > before) shownAt.push_back(entry);
        }
        // Shows are seven entries apart: 1, 8, 15. The counter wraps at seven, so 16 entries leave
        // it at 2.
        EXPECT_EQ(shownAt, (std::vector<int>{1, 8, 15}));
        EXPECT_EQ(helper.counter(), 16 % 7);
    }
}

TEST(AdsHelper, OffIOSOnlyALoadedAdvertShowsAfterTheDelayAndTheEntryStillCounts) {
    plat::Runtime runtime;
    FakeAdverts fake;
    fake.loaded = false;
    AdsHelper helper(runtime, fake.service(), ads(), "Android");
    helper.showInterstitial();
    runtime.advance(10);
    EXPECT_EQ(fake.shows, 0);
    EXPECT_EQ(helper.counter(), 1);

    // Entries 2 to 7, which bring the counter round so that the next call is due to show.
    for (int i = 0; i < 6; ++i) helper.showInterstitial();
    fake.loaded = true;
    helper.showInterstitial(1000);  // the eighth entry, with a delay
    // Stops 1 ms short of the delay; the next advance goes past it, to 1001.
    runtime.advance(999);
    EXPECT_EQ(fake.shows, 0);
    runtime.advance(2);
    EXPECT_EQ(fake.shows, 1);
}

TEST(AdsHelper, AndroidReloadsAfterShownOnly) {
    // On Android the phase "shown" reloads, but not when the event's first field is true. On
    // iPhone OS it never does here.
    struct {
        const char* platform;
        plat::AdvertEvent event;
        int reloads;
    } cases[] = {
        {"Android", {false, "shown", ""}, 1},
        {"Android", {false, "loaded", ""}, 0},
        {"Android", {true, "shown", "x"}, 0},
        {"iPhone OS", {false, "shown", ""}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + c.event.phase);
        plat::Runtime runtime;
        FakeAdverts fake;
        AdsHelper helper(runtime, fake.service(), ads(), c.platform);
        // Android has already loaded once by now, so the loads are counted from here.
        const int atStart = fake.loads;
        fake.listener(c.event);
        EXPECT_EQ(fake.loads - atStart, c.reloads);
    }
}

}  // namespace
}  // namespace vq

// The advert stand-in: loading takes a while, showing puts the house advert over
// everything until its close button is tapped.
#include <gtest/gtest.h>

#include "../native/native-fixture.h"
#include "platform/services/advert-client.h"

namespace plat::test {
namespace {

// NativeFixture is a base class, so its native object is already built when the adverts member is
// constructed from it.
class AdvertClientTest : public ::testing::Test, public NativeFixture {
protected:
    std::vector<std::string> events;
    AdvertClient adverts{native};
    void initWith(const std::string& unit) {
        // Records each event as its phase, with "error " in front when it failed; a failed load
        // reads "error loaded".
        adverts.init("admob", unit, [this](const AdvertEvent& e) {
            events.push_back(std::string(e.isError ? "error " : "") + e.phase);
        });
    }
};

TEST_F(AdvertClientTest, LoadsAfterADelayThenShowsTheHouseAdvertUntilClosed) {
    initWith("ca-app-pub-1/2");
    adverts.load();
    // Stops 20 ms short of the load delay; the next advance ends 20 ms past it, so the two checks
    // bracket the moment of loading.
    runtime.advance(AdvertClient::kLoadDelayMs - 20);
    EXPECT_FALSE(adverts.isLoaded());
    runtime.advance(40);
    EXPECT_TRUE(adverts.isLoaded());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));

    adverts.show();
    EXPECT_TRUE(adverts.isShowing());
    EXPECT_TRUE(shows("VEXA"));
    EXPECT_FALSE(adverts.isLoaded());  // an advert is shown once
    EXPECT_EQ(events.back(), "shown");
    ASSERT_TRUE(tapText("✕"));
    EXPECT_FALSE(adverts.isShowing());
    EXPECT_FALSE(shows("VEXA"));
    // The native record receives the same phases as the listener, in the same order.
    EXPECT_EQ(native.record().advertPhases, (std::vector<std::string>{"loaded", "shown"}));
}

// The advert fades in over the screen, and the back key closes it as "✕" does.
TEST_F(AdvertClientTest, FadesInAndClosesOnRequest) {
    initWith("ca-app-pub-1/2");
    adverts.load();
    runtime.advance(AdvertClient::kLoadDelayMs + 20);
    adverts.show();
    // Searches the stage on every call instead of keeping a pointer, since closing the advert
    // takes the panel off the stage.
    auto panel = [&]() -> const DisplayObject* {
        for (const auto& child : display.stage().children())
            if (child->name == "advert") return child.get();
        return nullptr;
    };
    ASSERT_NE(panel(), nullptr);
    EXPECT_LT(panel()->alpha(), 0.01);
    // Half the fade time. The bounds are wide, so the test does not depend on the exact curve or
    // frame steps.
    runtime.advance(AdvertClient::kFadeInMs / 2);
    EXPECT_GT(panel()->alpha(), 0.2);
    EXPECT_LT(panel()->alpha(), 0.8);
    runtime.advance(AdvertClient::kFadeInMs);
    EXPECT_DOUBLE_EQ(panel()->alpha(), 1);
    EXPECT_TRUE(adverts.close());
    EXPECT_FALSE(adverts.isShowing());
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(adverts.close());  // nothing up: nothing to close
}

// A show() with nothing loaded is remembered: it starts a load, and the advert appears by itself
// when that finishes, with no second call.
TEST_F(AdvertClientTest, ShowingWithoutALoadedAdvertFetchesOneFirst) {
    initWith("ca-app-pub-1/3");
    adverts.show();
    EXPECT_FALSE(adverts.isShowing());
    runtime.advance(AdvertClient::kLoadDelayMs + 20);
    EXPECT_TRUE(adverts.isShowing());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "shown"}));
}

TEST_F(AdvertClientTest, WithoutAUnitLoadingFailsAfterTheCall) {
    initWith("");
    adverts.load();
    // The failure is not reported from inside load(); the listener hears of it on the next frame.
    EXPECT_TRUE(events.empty());
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"error loaded"}));
    adverts.show();
    // Waits out a full load delay, to prove that this show() did not leave a load pending.
    runtime.advance(AdvertClient::kLoadDelayMs + 20);
    EXPECT_FALSE(adverts.isShowing());
}

}  // namespace
}  // namespace plat::test

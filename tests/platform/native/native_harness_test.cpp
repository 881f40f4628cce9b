// The native panels in the real backend: drawn on the device screen, answered by taps.
#include <gtest/gtest.h>

#include "platform/native/native.h"
#include "platform/services/advert_client.h"
#include "tests/harness/harness.h"

namespace plat::test {
namespace {

// The answer is the button's place counted from 1, so the second one gives 2. The device name is
// added to failure messages because both devices run the same checks.
TEST(NativeOnTheBackend, AnAlertButtonTappedOnScreenReachesItsListener) {
    for (const std::string device : {"iphone", "android"}) {
        SCOPED_TRACE(device);
        Harness h(device);
        Native& native = *h.platform().native;
        // A value that no answer uses, so a listener that was not called shows up as a failure.
        int chosen = -1;
        native.showAlert("Oopps", "Houve um problema na comunicação. O que deseja fazer?",
                         {"Tentar novamente", "Tentarei mais tarde"}, [&](int index) { chosen = index; });
        h.advance(100);
        ASSERT_TRUE(h.tapText("Tentarei mais tarde"));
        h.advance(100);
        EXPECT_EQ(chosen, 2);
        EXPECT_EQ(h.findByText("Oopps"), nullptr);
    }
}

TEST(NativeOnTheBackend, TheHouseAdvertClosesWithItsButton) {
    Harness h;
    AdvertClient& adverts = *h.platform().adverts;
    adverts.init("admob", "unit", {});
    adverts.show();
    // The advert appears only after its load delay, so the clock goes 100 ms past it before the
    // check.
    h.advance(AdvertClient::kLoadDelayMs + 100);
    ASSERT_TRUE(adverts.isShowing());
    ASSERT_TRUE(h.tapText("✕"));
    // Gives the tap time to take effect before the advert is expected to be gone.
    h.advance(100);
    EXPECT_FALSE(adverts.isShowing());
}

}  // namespace
}  // namespace plat::test

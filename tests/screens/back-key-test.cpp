#include <gtest/gtest.h>

#include "platform/native/native.h"
#include "platform/qt/backend.h"
#include "platform/scene/scene-manager.h"
#include "tests/screens/app-fixture.h"

namespace vq::test {
namespace {

// The back key as the window delivers it, through the handler that ends the app when
// nothing takes the key.
void back(AppFixture& app) {
    app.harness().backend().windowKey("back", true);
    app.harness().backend().windowKey("back", false);
    app.run(0);
}

int exits(AppFixture& app) {
    return app.harness().platform().native->record().exitRequests;
}

bool atRest(AppFixture& app, const std::string& scene) {
    return app.runUntil(
        [&] { return app.currentScene() == scene && !app.harness().scenes().isTransitioning(); });
}

TEST(BackKey, ASecondBackDuringTheBackSlideIsTakenAndOnlyHomeAtRestLeaves) {
    struct Case {
        const char* name;
        const char* from;     // reached from home by a transition
        const char* landsOn;  // where the first back key leads
        int backsToHome;      // further backs from there to home
    } cases[] = {
        // The fade from the songs back to home: home does not register with the history.
        {"fade back to home", "scene-discography", "scene-first", 0},
        // The slide from the article back to the list, then the list back home.
        {"slide back to the list", "scene-news-details", "scene-news", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture a;
        ASSERT_TRUE(a.bootToHome());
        if (std::string(c.from) == "scene-discography") {
            ASSERT_TRUE(a.harness().tapText("MÚSICAS"));
        } else {
            a.harness().scenes().gotoScene("scene-news", {});
            ASSERT_TRUE(a.runUntil([&] { return a.harness().findByText("VER NOTÍCIA COMPLETA"); }));
            a.run(300);
            ASSERT_TRUE(a.harness().tapText("VER NOTÍCIA COMPLETA"));
        }
        ASSERT_TRUE(atRest(a, c.from));
        a.run(200);
        // A section's interstitial takes the back key first.
        a.closeAdvert();

        back(a);
        ASSERT_TRUE(a.harness().scenes().isTransitioning());
        a.run(250);
        ASSERT_TRUE(a.harness().scenes().isTransitioning()) << "still sliding";
        back(a);
        EXPECT_EQ(exits(a), 0) << "a key mid-slide never reaches the platform";
        ASSERT_TRUE(atRest(a, c.landsOn));
        a.run(300);
        EXPECT_EQ(a.currentScene(), c.landsOn) << "the key mid-slide was dropped, not queued";

        for (int i = 0; i < c.backsToHome; ++i) {
            back(a);
            ASSERT_TRUE(atRest(a, "scene-first"));
            a.run(300);
        }
        EXPECT_EQ(exits(a), 0);
        // The interstitial the section asked for may have come up over home since.
        a.closeAdvert();
        back(a);
        EXPECT_EQ(exits(a), 1) << "home at rest leaves the app";
        a.run(300);
    }
}

}  // namespace
}  // namespace vq::test

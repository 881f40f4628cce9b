// Renders the connection-lost screen on the Qt backend, over a screen and in place of the
// splash screen, for people to look at: build/screens/no-internet-*.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/content-client.h"
#include "context/app-config.h"
#include "context/app-images.h"
#include "context/context.h"
#include "navigation/back-navigation.h"
#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/scene/scene-manager.h"
#include "screens/scene-no-internet.h"
#include "tests/harness/harness.h"

namespace vq {
namespace {

// A screen with something on it, so that the overlay can be seen to cover it.
class BusyScene : public plat::Scene {
public:
    void create(const plat::SceneEvent&) override {
        // Rectangles are placed by their centre, so (160, 284) with a size of 320 by 568 covers
        // the whole screen. Colour parts run from 0 to 1, hence the division: 0x14 is 20, and 20 /
        // 255 is about 0.08.
        view->newRect(160, 284, 320, 568)->setFillColor(0x14 / 255.0, 0x83 / 255.0, 0x7f / 255.0);
        plat::TextOptions t;
        t.text = "NOTÍCIAS";
        t.x = 160;
        t.y = 60;
        t.fontSize = 20;
        view->newText(t);
    }
};

TEST(ConnectionLostScreen, RendersOverAScreenAndInPlaceOfTheSplash) {
    plat::test::HarnessOptions options;
    options.resources = VQ_BUILD_DIR "/resources";
    plat::test::Harness h(options);
    auto config = std::make_shared<AppConfig>();
    ImageCatalogue catalogue = makeImageCatalogue(320, 568);
    Context ctx(h.platform());
    ctx.APP_CONFIG = config;
    ctx.IMAGES = catalogue;
    ctx.ktBack = std::make_shared<KtBack>(h.scenes(), h.touch(), false);
    ctx.SERVER = std::make_shared<ContentClient>(h.platform(), ContentClientSettings{},
                                                 ctx.imageCache, ctx.print);
    // Both names get the same scene, so the name of the current scene is what decides between the
    // overlay and the replacement.
    h.scenes().registerScene("scene-news", [] { return std::make_unique<BusyScene>(); });
    h.scenes().registerScene("scene-loading", [] { return std::make_unique<BusyScene>(); });
    registerSceneNoInternet(ctx);
    std::filesystem::path out = VQ_BUILD_DIR "/screens";
    std::filesystem::create_directories(out);

    struct Case {
        const char* from;
        const char* file;
        bool overlay;
    } cases[] = {{"scene-news", "no-internet-overlay.png", true},
                 {"scene-loading", "no-internet-scene.png", false}};
    for (const auto& c : cases) {
        // The change takes 0 ms, so the starting scene is in place before the connection is
        // reported lost.
        h.scenes().gotoScene(c.from, plat::GotoOptions{"", 0, {}, false, false});
        h.advance(50);
        showConnectionLost(ctx);
        // Longer than the 400 ms slide up, so the texts and the picture are taken with the screen
        // at rest.
        h.advance(600);
        EXPECT_EQ(h.scenes().overlayName() == kSceneNoInternet, c.overlay) << c.from;
        EXPECT_NE(h.findByText("FALHA NA CONEXÃO"), nullptr);
        EXPECT_NE(h.findByText("SEU APLICATIVO NÃO ESTÁ CONECTADO"), nullptr);
        EXPECT_NE(h.findByText("TENTAR NOVAMENTE"), nullptr);
        EXPECT_TRUE(h.screenshot(out / c.file));
        // The overlay has to be gone before the next case, which expects none; left open, it would
        // still be the name reported there.
        if (c.overlay) {
            h.scenes().hideOverlay();
            h.advance(600);
        }
    }
}

}  // namespace
}  // namespace vq

/*
 * Builds title bars on the stage of a booted app, or visits the section screens that carry them,
 * and checks what follows from the title and from the artist's profile. The title decides the
 * layout when the bar is built. The photo fills its circle at once if the profile's picture is
 * already there, and otherwise when it arrives. To control that moment the tests make the server
 * fail before boot, then clear the fault and load the profile again.
 */
#include "navigation/top-bar.h"

#include <gtest/gtest.h>

#include "content/profile.h"
#include "context/app-config.h"
#include "navigation/sections.h"
#include "platform/display/circle.h"
#include "platform/display/display.h"
#include "platform/display/text.h"
#include "platform/display/weak-ref.h"
#include "platform/scene/scene-manager.h"
#include "screens/section-screen.h"
#include "tests/screens/app-fixture.h"

namespace vq::test {
namespace {

// Looks at the direct children only; a text inside a nested group is not listed.
std::vector<std::string> textsOf(const plat::Group& g) {
    std::vector<std::string> out;
    for (const auto& c : g.children())
        if (c->kind() == plat::Kind::Text) out.push_back(static_cast<const plat::Text&>(*c).text());
    return out;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(TopBar, LayoutsByTitle) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    auto& stage = app.harness().display().stage();
    const std::string appName = app.ctx().APP_CONFIG->appName;

    // This title is recognised in any letter case, unlike "Perfil" further down.
    for (const char* title : {"Outros Artistas", "OUTROS ARTISTAS"}) {
        auto* bar = newTopBar(app.ctx(), stage, title);
        EXPECT_EQ(bar->photo, nullptr) << title;
        EXPECT_EQ(bar->photoBackground, nullptr);
        auto texts = textsOf(*bar);
        EXPECT_TRUE(has(texts, "Baixe outros aplicativos de nossos artistas"));
        EXPECT_FALSE(has(texts, appName));
        bar->removeSelf();
    }

    auto* profile = newTopBar(app.ctx(), stage, "Perfil");
    ASSERT_NE(profile->photo, nullptr);
    EXPECT_EQ(profile->photo->radius(), TopBar::kLargePhotoRadius);
    ASSERT_NE(profile->lbSceneName, nullptr);
    EXPECT_EQ(profile->lbSceneName->text(), "Perfil");

    // In lower case it is not the profile title any more: the bar gets the ordinary layout, with
    // the smaller photo, the app's name and no scene label.
    auto* lower = newTopBar(app.ctx(), stage, "perfil");
    ASSERT_NE(lower->photo, nullptr);
    EXPECT_EQ(lower->photo->radius(), TopBar::kPhotoRadius);
    EXPECT_EQ(lower->lbSceneName, nullptr);
    EXPECT_TRUE(has(textsOf(*lower), appName));
}

TEST(TopBar, PhotoKeepsItsProportionsInTheCircle) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    auto& profile = *app.ctx().PROFILE;
    // The profile must have come before its image can be changed below.
    ASSERT_TRUE(app.runUntil([&] { return profile.image.has_value(); }));
    app.run(300);  // the photo's download at boot
    // The shorter side gets scale 1 and the longer one the ratio of the two: 600 by 400 gives 600
    // / 400 = 1.5 across and 1 down. The photo so covers the circle without being squeezed.
    struct Case {
        double w, h, sx, sy;
    } cases[] = {{600, 400, 1.5, 1}, {400, 600, 1, 1.5}, {500, 500, 1, 1}};
    for (const auto& c : cases) {
        // Only the recorded size changes, which is what the scale is worked out from; the
        // downloaded picture stays the same.
        profile.image->width = c.w;
        profile.image->height = c.h;
        auto* bar = newTopBar(app.ctx(), app.harness().display().stage(), "Agenda");
        const auto& fill = bar->photo->fillImage();
        ASSERT_TRUE(fill.has_value()) << "the cached photo fills the circle at once";
        EXPECT_DOUBLE_EQ(fill->scaleX, c.sx);
        EXPECT_DOUBLE_EQ(fill->scaleY, c.sy);
        bar->removeSelf();
    }
}

TEST(TopBar, StaysGreyWithoutAProfilePhoto) {
    AppFixture app;
    // Set before the boot, which is when the app asks for the profile. The boot has to succeed all
    // the same.
    app.server().setFault("getProfile", vexa::Fault{vexa::Fault::Kind::NoEnvelope});
    ASSERT_TRUE(app.bootToHome());
    auto* bar = newTopBar(app.ctx(), app.harness().display().stage(), "Agenda");
    EXPECT_FALSE(bar->photo->fillImage().has_value());
}

TEST(TopBar, ABarBuiltBeforeTheProfileArrivedTakesThePhotoWhenItComes) {
    AppFixture app;
    app.server().setFault("getProfile", *vexa::parseFault("500"));
    ASSERT_TRUE(app.bootToHome());
    auto& stage = app.harness().display().stage();
    auto* bar = newTopBar(app.ctx(), stage, "Agenda");
    // The arriving profile must cope with a bar that was built without a photo and has since been
    // removed.
    newTopBar(app.ctx(), stage, "Vídeos")->removeSelf();  // gone before the profile comes
    app.run(500);
    // Shows that the photo seen at the end comes from the second load and not from the boot.
    EXPECT_FALSE(bar->photo->fillImage().has_value());

    app.server().clearFaults();
    loadProfile(app.ctx().PROFILE, *app.ctx().SERVER);  // as the next boot asks again
    EXPECT_TRUE(app.runUntil([&] { return bar->photo->fillImage().has_value(); }));
}

// The same through every section screen: each bar built before the profile came takes the
// photo when it comes, shown or not.
TEST(TopBar, EverySectionsBarBuiltBeforeTheProfileTakesThePhotoWhenItComes) {
    AppFixture app;
    app.server().setFault("getProfile", *vexa::parseFault("500"));
    ASSERT_TRUE(app.bootToHome());
    auto& scenes = app.harness().scenes();
    // Weak references, because a screen may be dropped while the others are visited; its bar then
    // reads as gone.
    std::vector<std::pair<std::string, plat::WeakRef<TopBar>>> bars;
    for (const Section& s : kSections) {
        const std::string name(s.scene);
        scenes.gotoScene(name, {});
        app.run(600);
        app.closeAdvert();
        // Scenes that are not section screens, or whose bar has no photo, are passed over.
        auto* screen = dynamic_cast<SectionScreen*>(scenes.getScene(name));
        if (screen && screen->topBar && screen->topBar->photo)
            bars.push_back({name, plat::WeakRef<TopBar>(screen->topBar)});
    }
    // all_of is true for an empty list, so without this the test could pass with no bar looked at.
    ASSERT_GT(bars.size(), 8u);
    app.server().clearFaults();
    loadProfile(app.ctx().PROFILE, *app.ctx().SERVER);
    // A bar that has gone counts as having no photo, so the wait below would fail for it.
    auto photoOf = [](const plat::WeakRef<TopBar>& bar) {
        return bar && bar.get()->photo->fillImage().has_value();
    };
    ASSERT_TRUE(app.runUntil(
        [&] {
            return std::all_of(bars.begin(), bars.end(),
                               [&](auto& b) { return photoOf(b.second); });
        },
        20000));
}

}  // namespace
}  // namespace vq::test

/*
 * Ties scene names to factories, so that a screen is constructed when its factory runs and not at
 * registration. A few screens are registered by name; the rest come from walking kSections and
 * looking up each scene in a local map of maker functions. A new section therefore needs both its
 * row in kSections and its entry in that map.
 */
#include "screens/scenes.h"

#include <map>
#include <memory>
#include <string_view>

#include "context/context.h"
#include "navigation/sections.h"
#include "platform/scene/scene-manager.h"
#include "screens/scene-agenda.h"
#include "screens/scene-direct-from-artist.h"
#include "screens/scene-discography.h"
#include "screens/scene-first.h"
#include "screens/scene-lyrics.h"
#include "screens/scene-news-details.h"
#include "screens/scene-news.h"
#include "screens/scene-no-internet.h"
#include "screens/scene-other-artists.h"
#include "screens/scene-photo-full.h"
#include "screens/scene-photos-list.h"
#include "screens/scene-photos.h"
#include "screens/scene-preview-player.h"
#include "screens/scene-preview.h"
#include "screens/scene-profile.h"
#include "screens/scene-radios.h"
#include "screens/scene-settings.h"
#include "screens/scene-videos.h"

namespace vq {

namespace {

using MakeScreen = std::unique_ptr<plat::Scene> (*)(Context& ctx);

// Each instantiation is a plain function with the MakeScreen signature, which lets screens of
// different classes share one map.
template <class Screen>
std::unique_ptr<plat::Scene> make(Context& ctx) {
    return std::make_unique<Screen>(ctx);
}

// The section screens, by scene.
const std::map<std::string_view, MakeScreen> kSectionScreens = {
    {"scene-agenda", make<SceneAgenda>},
    {"scene-discography", make<SceneDiscography>},
    {"scene-lyrics", make<SceneLyrics>},
    {"scene-photos", make<ScenePhotos>},
    {"scene-videos", make<SceneVideos>},
    {"scene-news", make<SceneNews>},
    {"scene-direct-from-artist", make<SceneDirectFromArtist>},
    {"scene-other-artists", make<SceneOtherArtists>},
    {"scene-preview", make<ScenePreview>},
    {"scene-profile", make<SceneProfile>},
    {"scene-radios", make<SceneRadios>},
    {"scene-settings", make<SceneSettings>},
};

}  // namespace

void registerScenes(Context& ctx) {
    auto& scenes = *ctx.platform.scenes;
    // The factories keep this address, not a copy, so the Context has to outlive them.
    Context* c = &ctx;
    registerSceneNoInternet(ctx);
    scenes.registerScene("scene-first", [c] { return std::make_unique<SceneFirst>(*c); });
    scenes.registerScene(std::string(ScenePhotosList::kSection.scene),
                         [c] { return std::make_unique<ScenePhotosList>(*c); });
    scenes.registerScene(kPhotoViewerScene, [c] { return std::make_unique<ScenePhotoFull>(*c); });
    scenes.registerScene(kNewsDetailsScene, [c] { return std::make_unique<SceneNewsDetails>(*c); });
    scenes.registerScene(std::string(kPreviewPlayerSection.scene),
                         [c] { return std::make_unique<ScenePreviewPlayer>(*c); });
    // A row whose scene is missing from the map is passed over without an error, so the names in
    // both tables have to match exactly.
    for (const Section& section : kSections) {
        const std::string_view scene = section.scene;
        // Every section has its screen (a test walks them all).
        if (auto it = kSectionScreens.find(scene); it != kSectionScreens.end()) {
            // The function pointer is copied out so that the factory does not depend on the
            // iterator, which ends with this block.
            MakeScreen makeScreen = it->second;
            scenes.registerScene(std::string(scene), [c, makeScreen] { return makeScreen(*c); });
        }
    }
}

}  // namespace vq

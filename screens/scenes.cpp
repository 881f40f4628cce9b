#include "screens/scenes.h"

#include <memory>

#include "app/context.h"
#include "app/scene-loading-agenda.h"
#include "app/scene-loading.h"
#include "platform/scene/scene_manager.h"
#include "screens/scene-first.h"
#include "screens/scene-other-artists.h"
#include "screens/scene-placeholder.h"
#include "screens/scene-profile.h"
#include "screens/scene-settings.h"
#include "service/scene-no-internet.h"

namespace vq {

namespace {

struct Placeholder {
    const char* scene;
    ScenePlaceholder::Section section;
};

// Sections whose screens come later; each keeps its top bar title, menu row and event.
const Placeholder kPlaceholders[] = {
    {"scene-news", {"Notícias", "Notícias", "news", "view;Notícias;Notícias;"}},
    {"scene-agenda", {"Agenda", "Agenda", "agenda", "view;Agenda;Agenda;"}},
    {"scene-videos", {"Vídeos", "Vídeos", "video", "view;Vídeos;Vídeos;"}},
    {"scene-photos", {"Fotos", "Fotos", "photos", "view;Fotos;Fotos;"}},
    {"scene-discography", {"Discografia", "Discografia", "disc", "view;Discografia;ÁLBUNS;"}},
    {"scene-lyrics", {"Letras", "Letras", "lyrics", "view;Letras;Letras;"}},
    {"scene-radios",
     {"Rádios On-Line", "Rádios On-Line", "radio", "view;Rádios On-Line;Rádios On-Line;"}},
    {"scene-preview", {"Preview", "Previews", "preview", "view;Previews;Previews;"}},
    {"scene-direct-from-artist",
     {"Direto do Artista", "Direto do Artista", "direct_from_artist",
      "view;Direto do Artista;Direto do Artista;"}},
};

}  // namespace

void registerScenes(Context& ctx) {
    auto& scenes = *ctx.platform.scenes;
    Context* c = &ctx;
    scenes.registerScene("scene-loading", [c] { return std::make_unique<SceneLoading>(*c); });
    scenes.registerScene("scene-loading-agenda",
                         [c] { return std::make_unique<SceneLoadingAgenda>(*c); });
    scenes.registerScene(kSceneNoInternet, [c] { return std::make_unique<SceneNoInternet>(*c); });
    scenes.registerScene("scene-first", [c] { return std::make_unique<SceneFirst>(*c); });
    scenes.registerScene("scene-profile", [c] { return std::make_unique<SceneProfile>(*c); });
    scenes.registerScene("scene-other-artists",
                         [c] { return std::make_unique<SceneOtherArtists>(*c); });
    scenes.registerScene("scene-settings", [c] { return std::make_unique<SceneSettings>(*c); });
    for (const auto& p : kPlaceholders) {
        ScenePlaceholder::Section section = p.section;
        scenes.registerScene(
            p.scene, [c, section] { return std::make_unique<ScenePlaceholder>(*c, section); });
    }
}

}  // namespace vq

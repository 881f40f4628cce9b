#pragma once
// The app's sections, in the side menu's order: one row per section screen, read by the
// menu (its section rows), the scene registration (screens/scenes.cpp) and the screen
// tour. A section screen runs the shown routine of its row (screens/section-screen.h).
#include <array>
#include <string_view>

namespace vq {

// When a section asks for an interstitial advert (the advert module decides whether one
// actually shows): before it comes into view, or after it has.
enum class Interstitial { None, WillShow, DidShow };

struct Section {
    std::string_view scene;
    std::string_view menuLabel;  // its row in the side menu, highlighted when it is shown
    std::string_view menuIcon;   // the row's picture key in IMAGES.menu
    std::string_view title;      // the top bar's title
    std::string_view viewEvent;  // the analytics event logged each time it is shown
    Interstitial interstitial = Interstitial::None;
    // Removes the top bar its details screen left on the stage (scene variable temp_topBar).
    bool removesTempTopBar = false;
};

inline constexpr std::array<Section, 12> kSections{{
    {"scene-settings", "Configurações", "settings", "Configurações",
     "view;Configurações;Configurações;"},
    {"scene-news", "Notícias", "news", "Notícias", "view;Notícias;Notícias;", Interstitial::None,
     true},
    {"scene-agenda", "Agenda", "agenda", "Agenda", "view;Agenda;Agenda;"},
    {"scene-profile", "Perfil", "profile", "Perfil", "view;Perfil;Perfil;"},
    {"scene-videos", "Vídeos", "video", "Vídeos", "view;Vídeos;Vídeos;", Interstitial::WillShow,
     true},
    {"scene-photos", "Fotos", "photos", "Fotos", "view;Fotos;Fotos;", Interstitial::WillShow, true},
    {"scene-discography", "Discografia", "disc", "Discografia", "view;Discografia;ÁLBUNS;",
     Interstitial::DidShow},
    {"scene-lyrics", "Letras", "lyrics", "Letras", "view;Letras;Letras;", Interstitial::WillShow},
    {"scene-radios", "Rádios On-Line", "radio", "Rádios On-Line",
     "view;Rádios On-Line;Rádios On-Line;", Interstitial::WillShow},
    {"scene-preview", "Previews", "preview", "Preview", "view;Previews;Previews;"},
    {"scene-direct-from-artist", "Direto do Artista", "direct_from_artist", "Direto do Artista",
     "view;Direto do Artista;Direto do Artista;"},
    {"scene-other-artists", "Outros Artistas", "other_artists", "Outros Artistas",
     "view;Outros Artistas;Outros Artistas;"},
}};

// The row of a scene; nullptr for a scene that is not a section.
constexpr const Section* findSection(std::string_view scene) {
    for (const Section& s : kSections)
        if (s.scene == scene) return &s;
    return nullptr;
}

}  // namespace vq

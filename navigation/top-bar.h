#pragma once
// The bar at the top of every screen but the home and boot screens: the menu button,
// the artist's round photo, the app's name and the screen's title.
#include <string>

#include "platform/display/group.h"
#include "support/lifetime.h"

namespace plat {
class Circle;
class Image;
class Text;
}  // namespace plat

namespace vq {

struct Context;

class TopBar : public plat::Group {
public:
    static constexpr double kPhotoRadius = 26;
    static constexpr double kLargePhotoRadius = 62;

    TopBar(plat::Display& display, Context& ctx, const std::string& title);

    // The bar's own picture; screens with a full-screen background make it transparent.
    plat::Image* background = nullptr;
    // Null in the "Outros Artistas" layout.
    plat::Circle* photo = nullptr;
    plat::Circle* photoBackground = nullptr;
    // Only in the "Perfil" layout.
    plat::Text* lbSceneName = nullptr;

private:
    void loadPhoto();
    void fillPhoto(const std::string& cacheFile);

    Context& ctx;
    Lifetime lifetime_;
};

// Makes the bar inside parent (the screen's view).
TopBar* newTopBar(Context& ctx, plat::Group& parent, const std::string& title);

}  // namespace vq

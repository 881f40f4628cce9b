#pragma once
// The home screen: the artist's name over the full-screen photograph, the featured
// album's title, its buy button, "MÚSICAS" and the menu button. Built once from the
// featured album loaded at boot; it asks the content service for nothing.
#include <string>

#include "platform/scene/scene.h"

namespace plat {
class Group;
}

namespace vq {

struct Context;
class Button;

class SceneFirst : public plat::Scene {
public:
    explicit SceneFirst(Context& ctx) : ctx(ctx) {}

    void create(const plat::SceneEvent& event) override;
    void show(const plat::SceneEvent& event) override;

    // Null when the album has neither link.
    Button* buyButton = nullptr;
    Button* songsButton = nullptr;

private:
    // create's steps, back to front; the add* steps that take a y return the y below them.
    void addPhotograph(plat::Group& view);
    void addVeil(plat::Group& view);
    double addTitles(plat::Group& block, double y);
    double addButtons(plat::Group& block, double top);
    double addBadges(plat::Group& view);  // the top of the bottom pictures
    void addMenuButton(plat::Group& view);
    void buy();
    void songs();

    Context& ctx;
};

}  // namespace vq

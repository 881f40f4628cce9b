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
    void buy();
    void songs();

    Context& ctx;
};

}  // namespace vq

#pragma once
// The splash screen: the artist's logo with the loading animation under it, centred.
#include "platform/scene/scene.h"

namespace plat {
class Image;
}

namespace vq {

struct Context;

class SceneLoading : public plat::Scene {
public:
    explicit SceneLoading(Context& ctx) : ctx_(ctx) {}

    void create(const plat::SceneEvent& event) override;
    void show(const plat::SceneEvent& event) override;

private:
    Context& ctx_;
    plat::Image* loading_ = nullptr;  // owned by the view
};

void registerSceneLoading(Context& ctx);

}  // namespace vq

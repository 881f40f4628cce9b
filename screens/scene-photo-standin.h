#pragma once
// Stands in for the full-screen photo viewer until it exists: a dark overlay naming the
// photo it was opened on, with "FECHAR", which calls the album screen's closeOverlay.
#include "platform/scene/scene.h"

namespace vq {

struct Context;

class ScenePhotoStandIn : public plat::Scene {
public:
    explicit ScenePhotoStandIn(Context& ctx) : ctx(ctx) {}

    void create(const plat::SceneEvent& event) override;
    void show(const plat::SceneEvent& event) override;

private:
    Context& ctx;
    plat::Group* content_ = nullptr;
};

}  // namespace vq

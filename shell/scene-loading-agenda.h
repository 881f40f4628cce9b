#pragma once
// The splash shown when an agenda notification opens the app during start-up: the same
// boot, ending on the agenda at once.
#include "shell/scene-loading.h"

namespace vq {

class SceneLoadingAgenda : public SceneLoading {
public:
    static Variant agenda() { return {"scene-agenda", 2, 1, 10, true}; }

    explicit SceneLoadingAgenda(Context& ctx) : SceneLoading(ctx, agenda()) {}

protected:
    void prepare() override;
};

}  // namespace vq

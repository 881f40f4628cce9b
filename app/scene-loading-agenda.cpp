#include "app/scene-loading-agenda.h"

#include "app/main.h"

namespace vq {

// Start-up's screen set-up again; its background goes behind the scene layer, so it
// never covers the screens that follow.
void SceneLoadingAgenda::prepare() {
    createEnvironment(ctx);
}

}  // namespace vq

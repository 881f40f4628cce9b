#include "shell/scene-loading-agenda.h"

#include "shell/start-up.h"

namespace vq {

// Start-up's screen set-up again; its background goes behind the scene layer, so it
// never covers the screens that follow.
void SceneLoadingAgenda::prepare() {
    createEnvironment(ctx);
}

}  // namespace vq

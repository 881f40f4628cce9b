#pragma once
// How a named effect places the outgoing and incoming scene views at progress 0..1.
#include <span>
#include <string>
#include <string_view>

namespace plat {

class Group;

// The effect names a scene change can take (see SceneManager); "" is none.
std::span<const std::string_view> knownEffects();
bool isKnownEffect(const std::string& effect);
// Places the views (either may be null) for progress p in [0, 1] on a w x h screen.
void applySceneEffect(const std::string& effect, double p, Group* outgoing, Group* incoming,
                      double w, double h);
// Back to rest: identity transform, opaque.
void resetSceneView(Group* view);

}  // namespace plat

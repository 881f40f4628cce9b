#pragma once
// Every scene of the app, registered with the scene manager by name.

namespace vq {

struct Context;

void registerScenes(Context& ctx);

}  // namespace vq

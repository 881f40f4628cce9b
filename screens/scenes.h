#pragma once
// The screens' registration with the scene manager: the home screen, the connection-lost
// screen and one screen per row of the sections table (a placeholder until its screen is
// built). The boot screens are the shell's (shell/start-up.h).

namespace vq {

struct Context;

void registerScenes(Context& ctx);

}  // namespace vq

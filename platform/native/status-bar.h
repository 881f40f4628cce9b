#pragma once

namespace plat {

// Translucent: shown, the content extends under it. Default: shown, opaque.
enum class StatusBarStyle { Translucent, Default, Hidden };

}  // namespace plat

#pragma once
// The display tree as JSON, as tests and --dump-tree read it:
//   {"scene": {"current", "previous", "overlay"}, "content": {"width", "height", "scale"},
//    "root": {"kind", "name"?, "text"?, "file"?, "bounds": {"x", "y", "width", "height"},
//             "alpha", "visible", "shown", "children"?: [...]}}
// bounds are on-screen, in content units; shown is false when the object or an
// ancestor is invisible or fully transparent.
#include <nlohmann/json.hpp>

namespace plat {
class Display;
class SceneManager;
}  // namespace plat

namespace plat::qt {

nlohmann::json dumpTree(Display& display, const SceneManager* scenes);

}  // namespace plat::qt

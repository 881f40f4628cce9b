#pragma once
// The JSON value's name without the library's body, for headers that only pass values on.
#include <nlohmann/json_fwd.hpp>

namespace plat {

using Json = nlohmann::json;

}  // namespace plat

#pragma once

namespace plat {

// Documents are kept across launches, Temporary holds the image cache, Resource is
// the read-only installed pictures and fonts.
enum class Directory { Documents, Temporary, Resource };

}  // namespace plat

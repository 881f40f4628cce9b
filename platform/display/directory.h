#pragma once

namespace plat {

// Where a file lives: the read-only app resources, the temporary directory (the image
// cache) or the documents directory (kept across launches). The files part maps them
// to real paths.
enum class Directory { Resource, Temporary, Documents };

const char* toString(Directory dir);

}  // namespace plat

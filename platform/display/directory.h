#pragma once
// Where a file lives: one enum shared with the files part, which maps it to real paths.
#include "platform/files/directory.h"

namespace plat {

const char* toString(Directory dir);

}  // namespace plat

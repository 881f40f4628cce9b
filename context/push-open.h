#pragma once
// A notification opened before the push open handler was installed, held for it.
#include <string>

#include "context/context.h"
#include "platform/data/json.h"

namespace vq {

struct Context::PushOpen {
    std::string message;
    plat::Json data;
    bool isActive = false;
};

}  // namespace vq

#pragma once
// The context's random numbers (shuffle), apart so that <random> reaches only their users.
#include <random>

#include "context/context.h"

namespace vq {

struct Context::RandomEngine : std::mt19937 {};

}  // namespace vq

#include "context/context.h"

#include "context/push-open.h"
#include "context/random-engine.h"

namespace vq {

// Out of line: the held notifications' and the random engine's types are complete only here.
Context::Context(plat::Platform& p) : Environment(p), random(std::make_unique<RandomEngine>()) {}
Context::~Context() = default;

}  // namespace vq

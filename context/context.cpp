#include "context/context.h"

#include "context/push-open.h"

namespace vq {

// Out of line: the held notifications' type is complete only here.
Context::Context(plat::Platform& p) : Environment(p) {}
Context::~Context() = default;

}  // namespace vq

/*
 * Chooses the print sink from DEBUG as it stands at the call; a later change needs another call.
 */
#include "context/app-debug.h"

#include "context/context.h"

namespace vq {

void appDebug(Context& ctx, DebugSink sink) {
    ctx.print.setSink(ctx.DEBUG ? std::move(sink) : DebugSink{});
}

}  // namespace vq

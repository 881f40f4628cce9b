/*
 * Chooses where ctx.print goes; the empty fallback keeps it callable without checks.
 */
#include "app/appDebug.h"

#include "app/context.h"

namespace vq {

void appDebug(Context& ctx, DebugSink sink) {
    if (ctx.DEBUG && sink)
        ctx.print = std::move(sink);
    else
        ctx.print = [](std::string_view) {};
}

}  // namespace vq

#pragma once
// The diagnostics switch: with debug off every print is dropped, so the shipped app
// writes no diagnostic line.
#include <functional>
#include <string_view>

namespace vq {

struct Context;

using DebugSink = std::function<void(std::string_view line)>;

// Sets ctx.print to sink when ctx.DEBUG is true, otherwise to a function that does nothing.
void appDebug(Context& ctx, DebugSink sink);

}  // namespace vq

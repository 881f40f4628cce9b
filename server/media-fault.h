#pragma once
// Faults of the pictures and audio previews, so that a client's image loader and media
// player meet what a real network and server can do to a stream. They are set apart
// from the operations' faults ("*" does not reach them), under mediaFaultKey.
#include <httplib.h>

#include <functional>
#include <string>

#include "server/fault.h"

namespace vexa {

// "media:img" or "media:audio", for the media kind of the address (/media/KIND/...).
std::string mediaFaultKey(const std::string& kind);

// Answers with `bytes` of `type` broken as `fault` says (its delay is the caller's).
// `wait(ms)` sleeps and returns early when the server stops, so a stall never holds
// stop(). Ranged requests break at the same byte as whole ones.
void sendBrokenMedia(httplib::Response& res, std::string bytes, const char* type,
                     const Fault& fault, std::function<void(int ms)> wait);

}  // namespace vexa

/*
 * Gives steady time as milliseconds since an origin that can be shifted.
 */
#include "platform/runtime/clock.h"

#include <chrono>

namespace plat {
namespace {
long long steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SteadyClock::SteadyClock() : originNs_(steadyNs()) {}

void SteadyClock::skipAhead(double ms) {
    // Moving the origin back raises later readings: 16.5 ms takes off 16,500,000 ns. A negative ms
    // would make now() decrease, which Clock rules out.
    originNs_ -= static_cast<long long>(ms * 1e6);
}

double SteadyClock::now() const {
    return static_cast<double>(steadyNs() - originNs_) / 1e6;
}

}  // namespace plat

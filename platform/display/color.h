/*
 * A plain colour value, opaque white by default, compared exactly, channel by channel.
 */
#pragma once

namespace plat {

// Channels 0..1.
struct Color {
    double r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace plat

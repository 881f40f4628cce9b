#pragma once
#include <optional>
#include <string_view>

namespace plat {

enum class Easing {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

// Progress 0..1 (clamped) to eased progress; 0 maps to 0 and 1 to 1 for every curve.
double ease(Easing easing, double t);
// "linear", "inQuad", "outExpo" ...; nullopt for an unknown name.
std::optional<Easing> easingFromName(std::string_view name);

}  // namespace plat

/*
 * Computes eased progress for tweens and looks curves up by name. Only the "in" form of a curve
 * has its own formula; outOf() and inOutOf() derive the other two from it. ease() settles both
 * ends before choosing a curve, so the formulas are reached only for progress strictly between 0
 * and 1.
 */
#include "platform/transition/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace plat {
namespace {

// Turns the curve around both axes: for inQuad at 0.25 this is 1 - 0.75 * 0.75 = 0.4375.
double outOf(double (*in)(double), double t) {
    return 1 - in(1 - t);
}
// Runs the curve at double speed and half height, then its mirror image. With inQuad, 0.25 gives
// 0.125 and 0.75 gives 0.875; the halves meet at 0.5.
double inOutOf(double (*in)(double), double t) {
    return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

double inQuad(double t) {
    return t * t;
}
double inCubic(double t) {
    return t * t * t;
}
// Exact at the ends: 2^(10(t-1)) is 2^-10, not 0, at t = 0.
double inExpo(double t) {
    return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1));
}
double inSine(double t) {
    return 1 - std::cos(t * std::numbers::pi / 2);
}
double inBack(double t) {
    constexpr double s = 1.70158;
    // Goes below 0 before it rises, to about -0.088 at t = 0.5. The out form passes 1 in the same
    // way, so callers must accept results outside 0..1.
    return t * t * ((s + 1) * t - s);
}

}  // namespace

double ease(Easing e, double t) {
    // Written as a negation so that NaN also gives 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Easing::Linear:
            return t;
        case Easing::InQuad:
            return inQuad(t);
        case Easing::OutQuad:
            return outOf(inQuad, t);
        case Easing::InOutQuad:
            return inOutOf(inQuad, t);
        case Easing::InCubic:
            return inCubic(t);
        case Easing::OutCubic:
            return outOf(inCubic, t);
        case Easing::InOutCubic:
            return inOutOf(inCubic, t);
        case Easing::InExpo:
            return inExpo(t);
        case Easing::OutExpo:
            return outOf(inExpo, t);
        case Easing::InOutExpo:
            return inOutOf(inExpo, t);
        case Easing::InSine:
            return inSine(t);
        case Easing::OutSine:
            return outOf(inSine, t);
        case Easing::InOutSine:
            return inOutOf(inSine, t);
        case Easing::InBack:
            return inBack(t);
        case Easing::OutBack:
            return outOf(inBack, t);
        case Easing::InOutBack:
            return inOutOf(inBack, t);
    }
    // Reached only by a value that is none of the enumerators; it behaves as linear.
    return t;
}

std::optional<Easing> easingFromName(std::string_view name) {
    static const std::pair<const char*, Easing> kNames[] = {
        {"linear", Easing::Linear},         {"inQuad", Easing::InQuad},
        {"outQuad", Easing::OutQuad},       {"inOutQuad", Easing::InOutQuad},
        {"inCubic", Easing::InCubic},       {"outCubic", Easing::OutCubic},
        {"inOutCubic", Easing::InOutCubic}, {"inExpo", Easing::InExpo},
        {"outExpo", Easing::OutExpo},       {"inOutExpo", Easing::InOutExpo},
        {"inSine", Easing::InSine},         {"outSine", Easing::OutSine},
        {"inOutSine", Easing::InOutSine},   {"inBack", Easing::InBack},
        {"outBack", Easing::OutBack},       {"inOutBack", Easing::InOutBack},
    };
    for (const auto& [n, e] : kNames) {
        // The match is exact, including upper and lower case.
        if (name == n) return e;
    }
    return std::nullopt;
}

}  // namespace plat

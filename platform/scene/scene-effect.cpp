/*
 * Turns an effect name and a progress value into the placing of two scene views. applySceneEffect
 * starts from a rest pose for each view, changes only the fields the name asks for, and has place
 * write the result to the group. Nothing is kept between calls, so frames may be skipped without
 * harm. A caller ends with resetSceneView, because the last pose it applied may fall short of
 * progress 1.
 */
#include "platform/scene/scene-effect.h"

#include <algorithm>
#include <string_view>

#include "platform/display/group.h"

namespace plat {
namespace {

struct Pose {
    double dx = 0, dy = 0, scale = 1, rotation = 0, alpha = 1;
    bool visible = true;
};

// Scale and rotate about the screen's centre, then shift by (dx, dy).
void place(Group* v, const Pose& pose, double w, double h) {
    // Scaling and turning act about the view's origin, so the shift puts the screen's centre back.
    // On a 320 x 480 screen at scale 0.5 the centre (160, 240) maps to (80, 120), and a position
    // of (80, 120) returns it to (160, 240).
    if (!v) return;
    const Point c{w / 2, h / 2};
    const Point mc = Transform::make(0, 0, pose.scale, pose.scale, pose.rotation).apply(c);
    v->setScale(pose.scale, pose.scale);
    v->setRotation(pose.rotation);
    v->setPosition(c.x - mc.x + pose.dx, c.y - mc.y + pose.dy);
    v->setAlpha(pose.alpha);
    v->setVisible(pose.visible);
}

bool has(std::string_view effect, std::string_view part) {
    return effect.find(part) != std::string_view::npos;
}

}  // namespace

std::span<const std::string_view> knownEffects() {
    // Static storage keeps the returned span valid after the call.
    static constexpr std::string_view kEffects[] = {"fade",
                                                    "crossFade",
                                                    "slideLeft",
                                                    "slideRight",
                                                    "slideUp",
                                                    "slideDown",
                                                    "fromLeft",
                                                    "fromRight",
                                                    "fromTop",
                                                    "fromBottom",
                                                    "zoomOutIn",
                                                    "zoomOutInFade",
                                                    "zoomInOut",
                                                    "zoomInOutFade",
                                                    "zoomOutInRotate",
                                                    "zoomOutInFadeRotate",
                                                    "zoomInOutRotate",
                                                    "zoomInOutFadeRotate"};
    return kEffects;
}

bool isKnownEffect(const std::string& e) {
    const auto effects = knownEffects();
    return std::find(effects.begin(), effects.end(), e) != effects.end();
}

// Leaves visibility alone: the zoom effects hide a view for half their run, so the caller must set
// it afterwards.
void resetSceneView(Group* v) {
    if (!v) return;
    v->setScale(1, 1);
    v->setRotation(0);
    v->setPosition(0, 0);
    v->setAlpha(1);
}

void applySceneEffect(const std::string& e, double p, Group* out, Group* in, double w, double h) {
    p = std::clamp(p, 0.0, 1.0);
    Pose po, pi;
    if (e == "fade") {
        // Out, then in: the two halves never overlap.
        po.alpha = p < 0.5 ? 1 - 2 * p : 0;
        pi.alpha = p < 0.5 ? 0 : 2 * p - 1;
    } else if (e == "crossFade") {
        po.alpha = 1 - p;
        pi.alpha = p;
    } else if (e == "slideLeft") {
        po.dx = -w * p, pi.dx = w * (1 - p);
    } else if (e == "slideRight") {
        po.dx = w * p, pi.dx = -w * (1 - p);
    } else if (e == "slideUp") {
        po.dy = -h * p, pi.dy = h * (1 - p);
    } else if (e == "slideDown") {
        po.dy = h * p, pi.dy = -h * (1 - p);
    } else if (e == "fromRight") {
        // The old view keeps its rest pose here, so the new one must already lie in front to cover
        // it.
        pi.dx = w * (1 - p);
    } else if (e == "fromLeft") {
        pi.dx = -w * (1 - p);
    } else if (e == "fromTop") {
        pi.dy = -h * (1 - p);
    } else if (e == "fromBottom") {
        pi.dy = h * (1 - p);
    } else if (e.starts_with("zoom")) {
        // First half: the old view zooms away (out to 0, or in to 2); second half: the new
        // view zooms from there to rest.
        const bool outIn = e.starts_with("zoomOutIn");
        // At p = 0.25, q is 0.5 and the old view's scale is 0.5 for zoomOutIn or 1.5 for
        // zoomInOut. At p = 0.75, q is 0.5 again and the new view has those same scales on its way
        // to 1.
        const double q = p < 0.5 ? 2 * p : 2 * p - 1;  // progress within the half
        const bool firstHalf = p < 0.5;
        const double away = outIn ? 0.0 : 2.0;
        if (firstHalf) {
            po.scale = 1 + (away - 1) * q;
            if (has(e, "Fade")) po.alpha = 1 - q;
            if (has(e, "Rotate")) po.rotation = 360 * q;
            pi.visible = false;
        } else {
            po.visible = false;
            pi.scale = away + (1 - away) * q;
            if (has(e, "Fade")) pi.alpha = q;
            // Runs from -360 up to 0, so the new view keeps turning the same way as the old one
            // and ends upright.
            if (has(e, "Rotate")) pi.rotation = -360 * (1 - q);
        }
    }
    if (out) place(out, po, w, h);
    if (in) place(in, pi, w, h);
}

}  // namespace plat

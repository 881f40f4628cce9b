/*
 * Shows a fraction through the width of a container, while the bar or picture inside keeps its
 * full size. Each setProgress stops the running transition, publishes the new value for
 * accessibility, then sets or animates the width. getProgress reads the width back, so during a
 * move it gives the fraction reached so far, not the target.
 */
#include "toolkit/progress-bar.h"

#include <algorithm>

#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "toolkit/environment.h"
#include "toolkit/placement.h"
#include "toolkit/tweens.h"

namespace vq {

ProgressBar::ProgressBar(plat::Display& display, Environment& env, ProgressBarOptions options)
    : plat::Group(display), env_(env), options_(std::move(options)) {
    // The fill's path alone decides between pictures and plain bars, so a fill picture needs a
    // background picture with it.
    const bool pictures = !options_.imageFill.path.empty();
    const ImageRecord& bg = options_.imageBackground;
    const ImageRecord& fg = options_.imageFill;
    const double bgWidth = pictures ? bg.width : options_.width;
    const double bgHeight = pictures ? bg.height : options_.height;
    const double fgWidth = fillWidth();
    const double fgHeight = pictures ? fg.height : options_.height;
    if (pictures) {
        newImageRect(bg.path, bg.width, bg.height);
    } else {
        newRect(0, 0, bgWidth, bgHeight)->setFillColor(options_.backgroundColor);
    }
    // The fill grows from where its left edge would be if it were centred on the background.
    fill = newContainer(fgWidth, fgHeight);
    // Anchored at its left edge, the fill grows rightwards only. With a full width of 200 it
    // starts at -100, and at half progress it spans -100 to 0.
    fill->setAnchor(0, 0.5);
    fill->setX(-fgWidth / 2);
    plat::DisplayObject* inside = nullptr;
    if (pictures) {
        inside = fill->newImageRect(fg.path, fg.width, fg.height);
    } else {
        plat::Rect* bar = fill->newRect(0, 0, fgWidth, fgHeight);
        bar->setFillColor(options_.fillColor);
        inside = bar;
    }
    // Moved by half its width so that its left edge, not its middle, lies at the fill's own zero.
    inside->setX(fgWidth / 2);
    fill->setWidth(0);
    options_.position.apply(*this, bgWidth, bgHeight);
    access().role = plat::AccessRole::ProgressBar;
}

double ProgressBar::fillWidth() const {
    return options_.imageFill.path.empty() ? options_.width : options_.imageFill.width;
}

void ProgressBar::setProgress(double fraction) {
    setProgress(fraction, options_.duration);
}

void ProgressBar::setProgress(double fraction, double ms) {
    // An older transition left running would go on changing the same width.
    stop();
    // The published value is the target, set at once even while the fill is still moving.
    // Out-of-range input is clamped: 1.4 counts as 1 and -0.2 as 0.
    access().value = std::clamp(fraction, 0.0, 1.0);
    const double width = std::clamp(fraction, 0.0, 1.0) * fillWidth();
    if (ms <= 0) {
        fill->setWidth(width);
        return;
    }
    running_ = env_.platform.transitions->to(fill, widthTo(width), lasting(ms));
}

void ProgressBar::stop() {
    env_.platform.transitions->cancel(running_);
    running_ = {};
}

double ProgressBar::getProgress() const {
    // A bar with no width reports 0 instead of dividing by zero.
    return fillWidth() > 0 ? fill->width() / fillWidth() : 0;
}

ProgressBar* newProgressBar(Environment& env, ProgressBarOptions options) {
    return inParent(env, options.parent).add<ProgressBar>(env, std::move(options));
}

}  // namespace vq

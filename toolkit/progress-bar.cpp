#include "toolkit/progress-bar.h"

#include <algorithm>

#include "platform/display/display.h"
#include "platform/display/image.h"
#include "toolkit/button.h"
#include "toolkit/environment.h"
#include "toolkit/tweens.h"

namespace vq {

ProgressBar::ProgressBar(plat::Display& display, Environment& env, ProgressBarOptions options)
    : plat::Group(display), env_(env), options_(std::move(options)) {
    const ImageRecord& bg = options_.imageBackground;
    const ImageRecord& fg = options_.imageFill;
    newImageRect(bg.path, bg.width, bg.height);
    // The fill grows from where its left edge would be if it were centred on the background.
    fill = newContainer(fg.width, fg.height);
    fill->setAnchor(0, 0.5);
    fill->setX(-fg.width / 2);
    fill->newImageRect(fg.path, fg.width, fg.height)->setX(fg.width / 2);
    fill->setWidth(0);
    options_.position.apply(*this, bg.width, bg.height);
    access().role = plat::AccessRole::ProgressBar;
}

void ProgressBar::setProgress(double fraction) {
    fraction = std::min(fraction, 1.0);
    access().value = std::max(fraction, 0.0);
    plat::Transitions& transitions = *env_.platform.transitions;
    transitions.cancel(running_);
    running_ = transitions.to(fill, widthTo(fraction * options_.imageFill.width),
                              lasting(options_.duration));
}

double ProgressBar::getProgress() const {
    return options_.imageFill.width > 0 ? fill->width() / options_.imageFill.width : 0;
}

ProgressBar* newProgressBar(Environment& env, ProgressBarOptions options) {
    return inParent(env, options.parent).add<ProgressBar>(env, std::move(options));
}

}  // namespace vq

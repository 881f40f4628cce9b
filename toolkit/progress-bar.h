#pragma once
// newProgressBar: a fill picture growing over a background picture.
#include <optional>

#include "platform/display/container.h"
#include "platform/display/group.h"
#include "platform/transition/transitions.h"
#include "toolkit/image-catalogue.h"
#include "toolkit/placement.h"

namespace vq {

struct Environment;

struct ProgressBarOptions {
    plat::Group* parent = nullptr;
    Placement position;  // x, else left; y, else top (of the background)
    ImageRecord imageBackground, imageFill;
    double duration = 1000;
};

class ProgressBar : public plat::Group {
public:
    ProgressBar(plat::Display& display, Environment& env, ProgressBarOptions options);

    void setProgress(double fraction);
    double getProgress() const;

    plat::Container* fill = nullptr;

private:
    Environment& env_;
    ProgressBarOptions options_;
    plat::TransitionHandle running_;
};

ProgressBar* newProgressBar(Environment& env, ProgressBarOptions options);

}  // namespace vq

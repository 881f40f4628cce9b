#pragma once
// newProgressBar: a fill growing from the left over a bar, drawn with two pictures or, without
// them, as two plain bars of one size in two colours.
#include <optional>

#include "platform/display/color.h"
#include "platform/display/container.h"
#include "platform/display/group.h"
#include "platform/transition/transitions.h"
#include "toolkit/image-catalogue.h"
#include "toolkit/placement.h"
#include "toolkit/theme.h"

namespace vq {

struct Environment;

struct ProgressBarOptions {
    plat::Group* parent = nullptr;
    Placement position;  // x, else left; y, else top (of the background)
    ImageRecord imageBackground, imageFill;
    // Without pictures: the bar's size and colours.
    double width = 0, height = 0;
    plat::Color backgroundColor = withAlpha(Palette{}.white, 0.25);
    plat::Color fillColor = Palette{}.white;
    double duration = 1000;  // what a change of progress takes, in ms
};

class ProgressBar : public plat::Group {
public:
    ProgressBar(plat::Display& display, Environment& env, ProgressBarOptions options);

    // The fill moves to fraction (at most 1) over the options' duration, or over ms; at
    // once with 0. A move under way is replaced, from where the fill stands.
    void setProgress(double fraction);
    void setProgress(double fraction, double ms);
    // Holds the fill where it stands now.
    void stop();
    double getProgress() const;

    plat::Container* fill = nullptr;

private:
    double fillWidth() const;

    Environment& env_;
    ProgressBarOptions options_;
    plat::TransitionHandle running_;
};

ProgressBar* newProgressBar(Environment& env, ProgressBarOptions options);

}  // namespace vq

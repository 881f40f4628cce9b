#pragma once
// newSegmentedControl: a row of tap buttons of one size, one selected (or several, or none,
// as the options allow); a press restyles the segments and reports the selection.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/display/color.h"
#include "platform/display/group.h"
#include "toolkit/image-catalogue.h"
#include "toolkit/placement.h"
#include "toolkit/theme.h"

namespace vq {

struct Environment;
class TapButton;

struct SegmentPress {
    std::string segmentLabel;
    int segmentNumber = 0;
    bool wasDeSelected = false;
    std::vector<int> totalSegmentsNumberSelected;
};

struct SegmentedControlOptions {
    Placement position;  // left edge, else centre (x) of the whole control; top, else y
    double segmentWidth = 0, segmentHeight = 0;
    double spacing = 1;
    plat::Color segmentBackgroundColor = Palette{}.black;
    plat::Color segmentStrokeColor = Palette{}.clear;
    plat::Color segmentFontColor = Palette{}.white;
    plat::Color segmentPressedBackgroundColor = Palette{}.white;
    plat::Color segmentPressedStrokeColor = Palette{}.white;
    plat::Color segmentPressedFontColor = Palette{}.black;
    double segmentLabelFontSize = 14;
    double segmentLabelOffsetY = 0;
    std::vector<std::string> segmentsLabel;
    // One entry per segment: a label, or an icon (labelled by segmentsLabel at its place).
    // Empty: one segment per label.
    std::vector<std::variant<std::string, ImageRecord>> segments;
    std::optional<int> defaultSegment;  // from 1
    std::function<void(const SegmentPress&)> onPress;
    bool allowDeSelect = false;
    bool allowMultiSelect = false;
};

class SegmentedControl : public plat::Group {
public:
    SegmentedControl(plat::Display& display, Environment& env, SegmentedControlOptions options);

    struct Segment {
        TapButton* button = nullptr;
        std::string label;
        bool isSelected = false;
    };

    // Numbered from 1: segment(1) is the first.
    const Segment& segment(int n) const { return segments_.at(static_cast<std::size_t>(n - 1)); }
    int segmentCount() const { return static_cast<int>(segments_.size()); }
    std::optional<int> segmentSelectedID;
    std::vector<int> totalSegmentsIDSelected;

    // Taps segment n as a user would: the selection changes after the flash.
    void selectSegmentNumber(int n);

private:
    void press(int n);
    void setSelectedLook(Segment& s, bool selected);

    Environment& env_;
    SegmentedControlOptions options_;
    std::vector<Segment> segments_;
};

SegmentedControl* newSegmentedControl(Environment& env, plat::Group& parent,
                                      SegmentedControlOptions options);

}  // namespace vq

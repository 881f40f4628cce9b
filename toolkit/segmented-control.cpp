/*
 * Builds a row of tap buttons and records the selection in three places: a flag on each segment,
 * the number last chosen and the list of chosen numbers. A tap leads to press, which updates all
 * three and then reports a copy of the list. selectSegmentNumber taps the button itself, so it
 * takes the same path. Numbers count from 1, while the vector behind them is indexed from 0.
 */
#include "toolkit/segmented-control.h"

#include <algorithm>

#include "platform/runtime/runtime.h"
#include "toolkit/environment.h"
#include "toolkit/tap-button.h"

namespace vq {

SegmentedControl* newSegmentedControl(Environment& env, plat::Group& parent,
                                      SegmentedControlOptions options) {
    return parent.add<SegmentedControl>(env, std::move(options));
}

SegmentedControl::SegmentedControl(plat::Display& display, Environment& env,
                                   SegmentedControlOptions options)
    : plat::Group(display), env_(env), options_(std::move(options)) {
    auto& o = options_;
    // Labels become the segments only when no segments were given; otherwise they just name icons.
    if (o.segments.empty())
        for (const auto& l : o.segmentsLabel) o.segments.emplace_back(l);
    const std::string font = env.theme.fonts.medium;
    const int count = static_cast<int>(o.segments.size());
    segments_.resize(o.segments.size());
    for (int i = 1; i <= count; ++i) {
        const auto& entry = o.segments[static_cast<std::size_t>(i - 1)];
        TapButtonOptions b;
        b.parent = this;
        b.id = std::to_string(i);
        b.width = o.segmentWidth;
        b.height = o.segmentHeight;
        // Buttons are laid out from the control's top-left corner: with a width of 80 and spacing
        // 1, the centres are 40, 121 and 202.
        b.position.x = o.segmentWidth / 2 + (i - 1) * (o.segmentWidth + o.spacing);
        b.position.y = o.segmentHeight / 2;
        b.fillColor = o.segmentBackgroundColor;
        b.strokeColor = o.segmentStrokeColor;
        b.strokeWidth = 1;
        b.labelColor = o.segmentFontColor;
        b.labelOverColor = env.theme.palette.pressedGrey;
        b.labelOffsetY = o.segmentLabelOffsetY;
        b.font = font;
        b.fontSize = o.segmentLabelFontSize;
        std::string text;
        // A text entry is both drawn and reported. An icon takes its text from segmentsLabel at
        // the same place, or keeps an empty one when that list is shorter.
        if (const auto* s = std::get_if<std::string>(&entry)) {
            text = *s;
            b.label = *s;
        } else {
            b.icon = std::get<ImageRecord>(entry);
            if (static_cast<std::size_t>(i - 1) < o.segmentsLabel.size())
                text = o.segmentsLabel[static_cast<std::size_t>(i - 1)];
        }
        b.onTap = [this, i](const plat::TapEvent&) { press(i); };
        auto& seg = segments_[static_cast<std::size_t>(i - 1)];
        b.accessibleName = text;
        seg.button = newTapButton(env, std::move(b));
        seg.button->access().role = plat::AccessRole::PageTab;
        seg.label = text;
    }
    // A default outside the range is ignored: with three segments, 0 or 4 leaves none selected. A
    // valid one sets the full selection state but does not call onPress.
    if (o.defaultSegment && *o.defaultSegment >= 1 && *o.defaultSegment <= count) {
        setSelectedLook(segments_[static_cast<std::size_t>(*o.defaultSegment - 1)], true);
        segmentSelectedID = o.defaultSegment;
        totalSegmentsIDSelected.push_back(*o.defaultSegment);
    }
    access().role = plat::AccessRole::PageTabList;
    // Three segments of 80 with spacing 1 make 3 * 80 + 2 * 1 = 242. The max keeps an empty
    // control from getting a negative gap.
    const double width = count * o.segmentWidth + std::max(0, count - 1) * o.spacing;
    const double height = o.segmentHeight;
    // The control's origin is its top-left corner.
    Placement corner = o.position;
    // Placement prefers x over left and y over top, but here the edges win, so the centre key is
    // cleared when its edge is set. right and bottom are dropped.
    corner.right = corner.bottom = std::nullopt;
    if (corner.left) corner.x.reset();
    if (corner.top) corner.y.reset();
    // Turns the centre back into a corner: left = 10 with a width of 242 gives a centre of 131,
    // then 131 - 121 = 10. An axis without a key ends up centred on the parent's origin.
    setPosition(corner.centreX(width) - width / 2, corner.centreY(height) - height / 2);
}

void SegmentedControl::setSelectedLook(Segment& s, bool selected) {
    const auto& o = options_;
    s.isSelected = selected;
    s.button->access().selected = selected;
    if (selected)
        s.button->setColors(o.segmentPressedBackgroundColor, o.segmentPressedStrokeColor,
                            o.segmentPressedFontColor);
    else
        s.button->setColors(o.segmentBackgroundColor, o.segmentStrokeColor, o.segmentFontColor);
}

void SegmentedControl::press(int n) {
    if (n < 1 || n > segmentCount()) return;
    auto& s = segments_[static_cast<std::size_t>(n - 1)];
    auto leave = [this](int id) { std::erase(totalSegmentsIDSelected, id); };
    SegmentPress event{s.label, n, false, {}};
    // Without allowDeSelect, pressing a selected segment goes to the other branch, which leaves it
    // selected and still reports the press.
    if (s.isSelected && options_.allowDeSelect) {
        setSelectedLook(s, false);
        segmentSelectedID.reset();
        leave(n);
        event.wasDeSelected = true;
    } else {
        // In single selection the previous segment is cleared first: pressing 3 with 1 selected
        // takes the list from [1] to [3]. With allowMultiSelect it becomes [1, 3].
        if (!options_.allowMultiSelect && segmentSelectedID && *segmentSelectedID != n) {
            setSelectedLook(segments_[static_cast<std::size_t>(*segmentSelectedID - 1)], false);
            leave(*segmentSelectedID);
        }
        setSelectedLook(s, true);
        segmentSelectedID = n;
        // A segment pressed while already selected must not enter the list twice.
        if (std::find(totalSegmentsIDSelected.begin(), totalSegmentsIDSelected.end(), n) ==
            totalSegmentsIDSelected.end())
            totalSegmentsIDSelected.push_back(n);
    }
    // Copied after the changes, so the callback sees the new selection, in the order the segments
    // were chosen.
    event.totalSegmentsNumberSelected = totalSegmentsIDSelected;
    if (options_.onPress) options_.onPress(event);
}

void SegmentedControl::selectSegmentNumber(int n) {
    // A number outside the row is ignored, unlike in segment(), where at() throws.
    if (n < 1 || n > segmentCount()) return;
    auto* button = segments_[static_cast<std::size_t>(n - 1)].button;
    button->tap(plat::TapEvent{
        .numTaps = 1, .x = button->x(), .y = button->y(), .time = env_.platform.runtime->now()});
}

}  // namespace vq

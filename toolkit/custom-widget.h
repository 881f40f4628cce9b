#pragma once
// Controls particular to this app's content: the tap button variant used by the
// segmented control and the top bar, the segmented control, the "LETRA" tag and the
// "COMPARTILHAR" button.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/imageCatalogue.h"
#include "platform/display/color.h"
#include "platform/display/group.h"
#include "platform/touch/touch_event.h"

namespace plat {
class Image;
class Polygon;
class Rect;
class ScrollView;
class Text;
}  // namespace plat

namespace vq {

struct Context;

struct CustomTapButtonOptions {
    int id = 0;
    double width = 0, height = 0;
    std::optional<double> x, left, right;  // centre, else left edge, else right edge
    std::optional<double> top, y;          // top edge, else centre
    plat::Color fillColor{1, 1, 1, 1};
    plat::Color strokeColor{0, 0, 0, 1};
    double strokeWidth = 0;
    bool hasDisclosureIndicator = false;
    std::string label;
    double labelOffsetX = 0, labelOffsetY = 0;
    plat::Color labelColor{0, 0, 0, 1};
    plat::Color labelOverColor{0.3, 0.3, 0.3, 1};
    double labelPadding = 10;
    std::optional<std::string> align;  // given: a box of the label's full width
    std::string subLabel;
    std::string font;  // empty: the configuration's light font
    double fontSize = 14;
    std::optional<ImageRecord> icon;
    std::optional<double> iconTop, iconLeft;  // place the icon's edges instead of centring it
    std::optional<plat::Color> iconOverFillColor;
    std::function<void(const plat::TapEvent&)> onTap;  // without it taps are ignored
};

// A fixed-size tap target: a single tap shows the over colours for 50 ms, then onTap.
class CustomTapButton : public plat::Group {
public:
    static constexpr double kFlashMs = 50;

    CustomTapButton(plat::Display& display, Context& ctx, CustomTapButtonOptions options);

    // The colours while the tap flash runs, and back.
    void setPressedLook(bool pressed);
    // What a single tap does, also for selectSegmentNumber.
    void tap(const plat::TapEvent& event);
    // The segmented control restyles its segments.
    void setColors(const plat::Color& fill, const plat::Color& stroke, const plat::Color& label);

    int id = 0;
    plat::Rect* background = nullptr;
    plat::Text* label = nullptr;
    plat::Text* subLabel = nullptr;
    plat::Image* image = nullptr;
    plat::Image* disclosureIndicator = nullptr;

private:
    Context& ctx;
    CustomTapButtonOptions options_;
};

CustomTapButton* newCustomTapButton(Context& ctx, plat::Group& parent,
                                    CustomTapButtonOptions options);

struct SegmentPress {
    std::string segmentLabel;
    int segmentNumber = 0;
    bool wasDeSelected = false;
    std::vector<int> totalSegmentsNumberSelected;
};

struct SegmentedControlOptions {
    std::optional<double> left, x;  // left edge, else centre of the whole control
    std::optional<double> top, y;   // top edge, else centre
    double segmentWidth = 0, segmentHeight = 0;
    double spacing = 1;
    plat::Color segmentBackgroundColor{0, 0, 0, 1};
    plat::Color segmentStrokeColor{0, 0, 0, 0};
    plat::Color segmentFontColor{1, 1, 1, 1};
    plat::Color segmentPressedBackgroundColor{1, 1, 1, 1};
    plat::Color segmentPressedStrokeColor{1, 1, 1, 1};
    plat::Color segmentPressedFontColor{0, 0, 0, 1};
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
    SegmentedControl(plat::Display& display, Context& ctx, SegmentedControlOptions options);

    struct Segment {
        CustomTapButton* button = nullptr;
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

    Context& ctx;
    SegmentedControlOptions options_;
    std::vector<Segment> segments_;
};

SegmentedControl* newSegmentedControl(Context& ctx, plat::Group& parent,
                                      SegmentedControlOptions options);

struct ShareButtonOptions {
    plat::Group* parent = nullptr;  // the stage when absent
    double right = 0;
    std::optional<double> y, top;  // centre, else top edge
    std::string shareMessage;
    // Absent: the artist's site. Set noShareURL for no link at all.
    std::optional<std::string> shareURL;
    bool noShareURL = false;
    // A file name in the temporary directory, or what a function gives when sharing.
    std::variant<std::monostate, std::string, std::function<std::string()>> shareImageFilename;
    bool useBlackColor = false;
    plat::ScrollView* scrollViewParent = nullptr;  // takes the touch over when the finger moves
    std::string flurry;                            // the analytics event, when given
};

class Button;

// "COMPARTILHAR": logs its event, then opens the system's share panel.
Button* newShareButton(Context& ctx, ShareButtonOptions options);

struct LyricButtonOptions {
    int id = 0;
    std::optional<double> x, left, right;
    std::optional<double> y, top, bottom;
    double width = 46, height = 16;
    std::function<void(const plat::TouchEvent&)> onRelease;
    std::function<void(const plat::TouchEvent&)> onEvent;
};

// The amber "LETRA" tag with a point on its left side.
class LyricButton : public plat::Group {
public:
    LyricButton(plat::Display& display, Context& ctx, LyricButtonOptions options);

    int id = 0;
    plat::Polygon* shape = nullptr;
    plat::Text* label = nullptr;
    bool isPressed = false;

private:
    void setPressed(bool pressed);

    LyricButtonOptions options_;
};

LyricButton* newLyricButton(Context& ctx, plat::Group& parent, LyricButtonOptions options);

}  // namespace vq

#pragma once
// The app's own controls, drawn from rectangles, texts and pictures. Each takes one
// options record and returns a group whose origin is its centre.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/imageCatalogue.h"
#include "platform/display/color.h"
#include "platform/display/container.h"
#include "platform/display/group.h"
#include "platform/touch/touch_event.h"
#include "platform/transition/transitions.h"
#include "platform/widget/button_options.h"

namespace vq {

struct Context;
struct RemoteImage;

struct Padding {
    double left = 0, right = 0, top = 0, bottom = 0;
};

// x (centre), else left, else right; y (centre), else top, else bottom.
struct Placement {
    std::optional<double> x, left, right, y, top, bottom;
    void apply(plat::DisplayObject& obj, double width, double height) const;
};

// ---- newButton ----

struct ButtonOptions {
    plat::Group* parent = nullptr;  // the stage when absent
    std::string id;
    Placement position;
    double width = 0, height = 0;  // minimum size; the button grows to its content
    plat::Color backgroundColor{1, 1, 1, 1};
    std::optional<plat::Color> backgroundOverColor;
    double backgroundStrokeWidth = 0;
    plat::Color backgroundStrokeColor{0, 0, 0, 0};
    plat::Color backgroundStrokeOverColor{0, 0, 0, 0};
    std::string label;  // "" for none
    std::string labelFont;
    double labelFontSize = 12;
    plat::Color labelColor{1, 1, 1, 1};
    plat::Color labelOverColor{1, 1, 1, 1};
    Padding labelPadding;
    bool labelTruncate = false;
    bool labelWrap = false;  // ignored when labelTruncate is on
    std::string labelAlign = "left";
    std::optional<double> labelLineSpacing;  // present: the label is a multi-line text block
    std::string imageFile, imageOverFile;    // "" for none
    std::optional<plat::Color> imageColor, imageOverColor;
    std::optional<double> imageWidth, imageHeight;
    Padding imagePadding;
    std::string imagePosition = "left";  // or "right"
    double imageScaleX = 1, imageScaleY = 1;
    std::function<void(const plat::TouchEvent&)> onRelease;  // touch ended inside
    std::function<void(const plat::TouchEvent&)> onEvent;    // every touch event
    std::function<void(const plat::TapEvent&)> onTap;
};

class Button : public plat::Group {
public:
    static constexpr const char* _widgetType = "buttonKT";

    Button(plat::Display& display, Context& ctx, ButtonOptions options);

    plat::Rect* background = nullptr;
    plat::DisplayObject* label = nullptr;
    plat::Image* image = nullptr;
    plat::Image* imageOver = nullptr;
    std::string id;

    bool isPressed() const { return pressed_; }
    void setPressed(bool pressed);
    // Drops the pressed look, e.g. when an enclosing scroll view takes the touch over.
    void _loseFocus() { setPressed(false); }

private:
    bool handleTouch(const plat::TouchEvent& event);

    Context& ctx_;
    ButtonOptions options_;
    bool pressed_ = false;
    bool focused_ = false;
};

Button* newButton(Context& ctx, ButtonOptions options);

// ---- newTapButton ----

struct IconRecord {
    std::string filename;  // or the catalogue's path
    double width = 0, height = 0;
    std::optional<double> top, left;
};

struct TapButtonOptions {
    plat::Group* parent = nullptr;
    std::string id;
    double width = 0, height = 0;
    Placement position;
    plat::Color fillColor{1, 1, 1, 1};
    plat::Color strokeColor{0, 0, 0, 1};
    double strokeWidth = 0;
    bool hasDisclosureIndicator = false;
    plat::Color disclosureIndicatorFillColor{0.706, 0.706, 0.706, 1};
    std::optional<plat::Color> disclosureIndicatorOverFillColor;  // the fill colour when absent
    double disclosureIndicatorScaleX = 1, disclosureIndicatorScaleY = 1;
    std::string label;  // "" for none
    double labelOffsetX = 0, labelOffsetY = 0;
    plat::Color labelColor{0, 0, 0, 1};
    plat::Color labelOverColor{0.3, 0.3, 0.3, 1};
    double labelPadding = 10;
    std::string align;     // given: the label is a box of the maximum width
    std::string subLabel;  // "" for none
    std::string font;      // APP_CONFIG.fontLight when empty
    double fontSize = 14;
    std::optional<IconRecord> icon;
    plat::Color imageFillColor{1, 1, 1, 1};
    std::optional<plat::Color> imageOverFillColor;
    std::function<void(const plat::TapEvent&)> onTap;
};

class TapButton : public plat::Group {
public:
    TapButton(plat::Display& display, Context& ctx, TapButtonOptions options);

    plat::Rect* background = nullptr;
    plat::Text* label = nullptr;
    plat::Text* subLabel = nullptr;
    plat::Image* image = nullptr;
    plat::Image* disclosureIndicator = nullptr;
    std::string id;

private:
    void showColours(bool over);

    Context& ctx_;
    TapButtonOptions options_;
};

TapButton* newTapButton(Context& ctx, TapButtonOptions options);

// ---- newGrid ----

struct GridEvent {
    plat::DisplayObject* target = nullptr;
    int index = 0;  // the cell's position from 1 (cell taps)
};

struct GridOptions {
    plat::Group* parent = nullptr;
    double objectWidth = 0, objectHeight = 0;
    std::optional<double> gridWidth;  // no wrapping when absent
    double spacing = 1;
    std::optional<double> spacingVertical, spacingHorizontal;
    std::vector<RemoteImage> imagesURLs;
    std::function<void(const GridEvent&)> onRelease, onRender, onFinish;
};

class Grid : public plat::Group {
public:
    // Cells still pending when the grid is removed are skipped, not made.
    Grid(plat::Display& display, Context& ctx, GridOptions options);

    struct Cell {
        plat::Container* cell = nullptr;
        int index = 0;
        plat::DisplayObject* img = nullptr;
    };
    const std::vector<Cell>& cells() const { return cells_; }

private:
    void makeCell(int index);

    Context& ctx_;
    GridOptions options_;
    std::vector<Cell> cells_;
};

Grid* newGrid(Context& ctx, GridOptions options);

// ---- newSwitch ----

struct SwitchEvent {
    bool newStatus = false;
    std::string id;
    plat::DisplayObject* target = nullptr;
};

struct SwitchOptions {
    plat::Group* parent = nullptr;
    std::string id;
    std::optional<double> width, height;  // the switch-off picture's size when absent
    std::optional<double> x, right, y;
    bool initialSwitchState = false;
    std::function<void(const SwitchEvent&)> onChange;  // changes the user made
};

class Switch : public plat::Group {
public:
    static constexpr double kDurationMs = 1500;

    Switch(plat::Display& display, Context& ctx, SwitchOptions options);

    bool currentStatus = false;
    // Animates to status (even when already there) without calling onChange.
    void setStatus(bool status, bool disableAnimation = false);
    bool isBusy() const { return busy_; }

    plat::Image* on = nullptr;
    plat::Container* cover = nullptr;
    plat::Image* knob = nullptr;

private:
    void change(bool status, bool disableAnimation, bool fromUser);

    Context& ctx_;
    SwitchOptions options_;
    double width_ = 0, height_ = 0;
    bool busy_ = false;
};

Switch* newSwitch(Context& ctx, SwitchOptions options);

// ---- newButtonOLD ----

// The platform's standard button, placed by its centre or its edges: x, else left +
// width / 2, else right - width / 2; y, else top + height / 2. The rest is the platform's.
struct ButtonOLDOptions {
    plat::Group* parent = nullptr;
    Placement position;  // bottom is not used
    plat::ButtonOptions button;
};

plat::Button* newButtonOLD(Context& ctx, ButtonOLDOptions options);

// ---- newProgressBar ----

struct ProgressBarOptions {
    plat::Group* parent = nullptr;
    std::optional<double> x, left, y, top;
    ImageRecord imageBackground, imageFill;
    double duration = 1000;
};

class ProgressBar : public plat::Group {
public:
    ProgressBar(plat::Display& display, Context& ctx, ProgressBarOptions options);

    void setProgress(double fraction);
    double getProgress() const;

    plat::Container* fill = nullptr;

private:
    Context& ctx_;
    ProgressBarOptions options_;
    plat::TransitionHandle running_;
};

ProgressBar* newProgressBar(Context& ctx, ProgressBarOptions options);

// ---- newArrowButton ----

struct ArrowButtonOptions {
    plat::Group* parent = nullptr;
    std::optional<double> left, right, y, top;
    double height = 0;
    std::string label = "VOLTAR";
    plat::Color labelColor{0, 0, 0, 1};
    plat::Color labelOverColor{0.3, 0.3, 0.3, 1};
    std::string font;  // APP_CONFIG.fontLight when empty
    double fontSize = 14;
    plat::Color fillColor{1, 1, 1, 1};
    plat::Color arrowFillColor{0, 0, 0, 1};
    plat::Color arrowOverColor{0.3, 0.3, 0.3, 1};
    std::function<void(const plat::TapEvent&)> onTap;
};

class ArrowButton : public plat::Group {
public:
    ArrowButton(plat::Display& display, Context& ctx, ArrowButtonOptions options);

    plat::Rect* background = nullptr;
    plat::Text* label = nullptr;
    plat::Image* arrow = nullptr;

private:
    Context& ctx_;
    ArrowButtonOptions options_;
};

ArrowButton* newArrowButton(Context& ctx, ArrowButtonOptions options);

// The tap-style flash: over colours for 50 ms, then normal colours, then onTap.
inline constexpr double kTapFlashMs = 50;

// Where a control is made: its `parent` option, else the stage. A control is built inside
// its parent (not moved there afterwards): an object not yet owned cannot be inserted.
plat::Group& inParent(Context& ctx, plat::Group* parent);

}  // namespace vq

/*
 * Builds the app's touch controls, a progress bar and an image grid as objects in the display
 * tree. The factory functions add a control to its parent; the constructors here make the child
 * objects and place them around the control's centre. Options are moved into the control, where
 * later callbacks read them. TapButton and ArrowButton change colours on a tap and call the
 * caller's handler after the flash, while Switch and ProgressBar animate through the context's
 * transitions. Grid makes its cells one by one on timers.
 */
#include <algorithm>

#include "app/appConfig.h"
#include "app/context.h"
#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"
#include "platform/widget/button.h"
#include "service/remote-image.h"
#include "toolkit/custom-display.h"
#include "toolkit/kt-aux.h"
#include "toolkit/library-widgets.h"

namespace vq {

namespace {

constexpr const char* kArrowFile = "images/icon_arrow@3x.png";
constexpr double kArrowWidth = 14.8, kArrowHeight = 11;

std::string lightFont(const Context& ctx) {
    return ctx.APP_CONFIG ? ctx.APP_CONFIG->fontLight : std::string{};
}

plat::Text* newLabel(plat::Group& parent, const std::string& text, const std::string& font,
                     double size, plat::Color color) {
    plat::TextOptions t;
    t.text = text;
    t.font = font;
    t.fontSize = size;
    plat::Text* label = parent.newText(t);
    label->setFillColor(color);
    return label;
}

plat::TweenProps widthTo(double w) {
    plat::TweenProps p;
    p.width = w;
    return p;
}

plat::TweenOptions lasting(double time, double delay = 0) {
    plat::TweenOptions o;
    o.time = time;
    o.delay = delay;
    return o;
}

// Runs fn after the tap flash unless the control is gone by then.
template <class T>
void afterFlash(Context& ctx, T* control, std::function<void(T&)> fn) {
    // The timer may outlive the control, for example when a screen is closed during the flash; the
    // weak reference then yields null and fn is skipped.
    plat::WeakRef<T> weak(control);
    ctx.platform.runtime->timerPerformWithDelay(kTapFlashMs, [weak, fn](const plat::TimerEvent&) {
        if (T* c = weak.get()) fn(*c);
    });
}

}  // namespace

// ---- newTapButton ----

TapButton::TapButton(plat::Display& display, Context& ctx, TapButtonOptions options)
    : plat::Group(display), id(options.id), ctx_(ctx), options_(std::move(options)) {
    // The options parameter has been moved from by now, so the code below must read the member.
    const TapButtonOptions& o = options_;
    double w = o.width, h = o.height;
    background = newRect(0, 0, w, h);
    background->setHitTestable(true);
    background->setFillColor(o.fillColor);
    background->setStrokeColor(o.strokeColor);
    background->setStrokeWidth(o.strokeWidth);

    if (o.hasDisclosureIndicator) {
        disclosureIndicator = newImageRect(kArrowFile, kArrowWidth, kArrowHeight);
        disclosureIndicator->setScale(o.disclosureIndicatorScaleX, o.disclosureIndicatorScaleY);
        disclosureIndicator->setFillColor(o.disclosureIndicatorFillColor);
        disclosureIndicator->setAnchor(1, 0.5);
        disclosureIndicator->setPosition(w / 2 - 5, 0);
    }

    std::string font = o.font.empty() ? lightFont(ctx) : o.font;
    double maxWidth = w - o.labelPadding - (disclosureIndicator ? 20 : 0);
    if (!o.label.empty()) {
        // Alignment needs a text box wider than the text. The box width is held at 0 when the
        // padding exceeds the button.
        if (!o.align.empty()) {
            plat::TextOptions t;
            t.text = o.label;
            t.font = font;
            t.fontSize = o.fontSize;
            t.width = std::max(0.0, maxWidth);
            t.align = o.align == "center"  ? plat::Align::Center
                      : o.align == "right" ? plat::Align::Right
                                           : plat::Align::Left;
            label = newText(t);
            label->setFillColor(o.labelColor);
        } else {
            label = newLabel(*this, o.label, font, o.fontSize, o.labelColor);
        }
        adjustTextSize(*label, maxWidth);
        label->setPosition(o.labelOffsetX - (disclosureIndicator ? 5 : 0), o.labelOffsetY);
    }
    if (!o.subLabel.empty()) {
        subLabel = newLabel(*this, o.subLabel, font, o.fontSize, o.labelColor);
        subLabel->setAnchor(1, 0.5);
        // The right edge is 15 units before the arrow's left edge: with the arrow at 145 and a
        // scale of 1, 145 - 14.8 - 15 = 115.2.
        double right = disclosureIndicator ? disclosureIndicator->x() -
                                                 kArrowWidth * o.disclosureIndicatorScaleX - 15
                                           : w / 2 - 5;
        subLabel->setPosition(right, o.labelOffsetY);
    }
    if (o.icon) {
        const IconRecord& icon = *o.icon;
        image = newImageRect(icon.filename, icon.width, icon.height);
        image->setFillColor(o.imageFillColor);
        // left and top count from the button's corner, children from its centre: w 300, left 10
        // and an icon 20 wide give -150 + 10 + 10 = -130.
        if (icon.left) image->setX(-w / 2 + *icon.left + icon.width / 2);
        if (icon.top) image->setY(-h / 2 + *icon.top + icon.height / 2);
    }

    o.position.apply(*this, w, h);
    if (o.onTap) {
        onTap = [this](const plat::TapEvent& e) {
            // Further taps of a double tap are consumed without a flash or a second call of the
            // handler.
            if (e.numTaps != 1) return true;
            showColours(true);
            plat::TapEvent event = e;
            event.target = this;
            afterFlash<TapButton>(ctx_, this, [event](TapButton& b) {
                // The colours go back before the handler runs, since the handler may remove the
                // button.
                b.showColours(false);
                b.options_.onTap(event);
            });
            return true;
        };
    }
}

// True shows the tapped look, false restores the normal one. Without over colours of their own,
// the arrow and the image keep their normal colour during the flash.
void TapButton::showColours(bool over) {
    const TapButtonOptions& o = options_;
    const plat::Color& c = over ? o.labelOverColor : o.labelColor;
    if (label) label->setFillColor(c);
    if (subLabel) subLabel->setFillColor(c);
    if (disclosureIndicator)
        disclosureIndicator->setFillColor(
            over ? o.disclosureIndicatorOverFillColor.value_or(o.disclosureIndicatorFillColor)
                 : o.disclosureIndicatorFillColor);
    if (image && (!over || o.imageOverFillColor))
        image->setFillColor(over ? *o.imageOverFillColor : o.imageFillColor);
}

TapButton* newTapButton(Context& ctx, TapButtonOptions options) {
    return inParent(ctx, options.parent).add<TapButton>(ctx, std::move(options));
}

// ---- newGrid ----

Grid::Grid(plat::Display& display, Context& ctx, GridOptions options)
    : plat::Group(display), ctx_(ctx), options_(std::move(options)) {
    plat::WeakRef<Grid> weak(this);
    for (int i = 1; i <= static_cast<int>(options_.imagesURLs.size()); ++i) {
        // Cells come at 400, 500, 600 ms and so on. The rising delays keep them in index order,
        // which makeCell() needs because it places a cell from the last one made.
        ctx_.platform.runtime->timerPerformWithDelay(300 + 100.0 * i,
                                                     [weak, i](const plat::TimerEvent&) {
                                                         if (Grid* grid = weak.get())
                                                             grid->makeCell(i);
                                                     });
    }
}

// Positions are cell centres. With cells 100 wide, a spacing of 10 and a gridWidth of 320 they are
// 50, 160 and 270; the next would end at 430, so it starts a new row at 50. Without gridWidth
// there is a single row.
void Grid::makeCell(int index) {
    const GridOptions& o = options_;
    double sh = o.spacingHorizontal.value_or(o.spacing);
    double sv = o.spacingVertical.value_or(o.spacing);
    double x = o.objectWidth / 2, y = o.objectHeight / 2;
    if (!cells_.empty()) {
        const plat::Container* previous = cells_.back().cell;
        x = previous->x() + sh + o.objectWidth;
        y = previous->y();
        if (o.gridWidth && x + o.objectWidth / 2 > *o.gridWidth) {
            x = cells_.front().cell->x();
            y = previous->y() + sv + o.objectHeight;
        }
    }
    plat::Container* cell = newContainer(o.objectWidth, o.objectHeight);
    cell->setPosition(x, y);
    const RemoteImage& record = o.imagesURLs[static_cast<std::size_t>(index - 1)];
    plat::DisplayObject* img = loadImageFromInternet(ctx_, cell, record);
    // The larger factor makes the picture cover the cell: 200 x 50 in a 100 x 100 cell gives
    // max(0.5, 2) = 2, thus 400 x 100, and the container clips the sides. A missing side counts as
    // 40.
    double iw = record.width.value_or(40), ih = record.height.value_or(40);
    double s = std::max(o.objectWidth / iw, o.objectHeight / ih);
    img->setScale(s, s);
    cells_.push_back({cell, index, img});
    if (o.onRelease) {
        auto onRelease = o.onRelease;
        cell->onTap = [onRelease, cell, index](const plat::TapEvent&) {
            onRelease({cell, index});
            return true;
        };
    }
    if (o.onRender) {
        o.onRender({this, index});
    } else if (index == static_cast<int>(o.imagesURLs.size()) && o.onFinish) {
        o.onFinish({this, index});
    }
}

Grid* newGrid(Context& ctx, GridOptions options) {
    return inParent(ctx, options.parent).add<Grid>(ctx, std::move(options));
}

// ---- newSwitch ----

Switch::Switch(plat::Display& display, Context& ctx, SwitchOptions options)
    : plat::Group(display),
      currentStatus(options.initialSwitchState),
      ctx_(ctx),
      options_(std::move(options)) {
    ImageRecord onImage, offImage, knobImage;
    if (ctx.IMAGES) {
        onImage = ctx.IMAGES->settings["switchBgOn"];
        offImage = ctx.IMAGES->settings["switchBgOff"];
        knobImage = ctx.IMAGES->settings["switchBgCircle"];
    }
    width_ = options_.width.value_or(offImage.width);
    height_ = options_.height.value_or(offImage.height);
    on = newImageRect(onImage.path, width_, height_);
    // The cover holds the off image above the on image and is anchored at its right edge, so
    // narrowing it uncovers the on image from the left. For a width of 60 the off image lands at
    // 30 - 30 = 0, exactly over the other.
    cover = newContainer(width_, height_);
    cover->setAnchor(1, 0.5);
    cover->setX(width_ / 2);
    plat::Image* off = cover->newImageRect(offImage.path, width_, height_);
    off->setX(-width_ / 2);
    knob = newImageRect(knobImage.path, knobImage.width, knobImage.height);
    double kw = knobImage.width;
    // The start state is set directly, so onChange is not called. A width of 60 and a knob of 20
    // put the knob at 20 or -20.
    if (currentStatus) {
        cover->setWidth(0);
        cover->setVisible(false);
        knob->setX(width_ / 2 - kw / 2);
    } else {
        knob->setX(-width_ / 2 + kw / 2);
    }
    if (options_.x)
        setX(*options_.x);
    else if (options_.right)
        setX(*options_.right - width_ / 2);
    if (options_.y) setY(*options_.y);
    onTap = [this](const plat::TapEvent&) {
        change(!currentStatus, false, true);
        return true;
    };
}

void Switch::setStatus(bool status, bool disableAnimation) {
    change(status, disableAnimation, false);
}

// Both taps and setStatus() come through here. A call during a running change is dropped, not
// queued, and currentStatus keeps the old value until finish runs.
void Switch::change(bool status, bool disableAnimation, bool fromUser) {
    if (busy_) return;
    double kw = knob->width();
    double coverTarget = status ? 0 : width_;
    double knobTarget = status ? width_ / 2 - kw / 2 : -width_ / 2 + kw / 2;
    // busy_ and currentStatus change before onChange, so the callback sees the new state and can
    // call setStatus() itself. Changes made by setStatus() are not reported.
    auto finish = [this, status, fromUser] {
        busy_ = false;
        if (status) cover->setVisible(false);
        currentStatus = status;
        if (fromUser && options_.onChange) options_.onChange({status, options_.id, this});
    };
    // A switch that is on has its cover hidden, so it must be shown before it can widen.
    cover->setVisible(true);
    if (disableAnimation) {
        cover->setWidth(coverTarget);
        knob->setX(knobTarget);
        finish();
        return;
    }
    busy_ = true;
    double quarter = kDurationMs * 0.25;
    plat::Transitions& transitions = *ctx_.platform.transitions;
    transitions.to(cover, widthTo(coverTarget), lasting(quarter));
    // For a quarter of 300 ms the knob waits 100 ms and moves for 150 ms; finish runs when it
    // stops.
    plat::TweenOptions move = lasting(quarter / 2, quarter / 3);
    move.onComplete = [finish](plat::DisplayObject*) { finish(); };
    // A cancelled move must release busy_, or the switch would ignore later taps. currentStatus
    // stays as it was.
    move.onCancel = [this](plat::DisplayObject*) { busy_ = false; };
    plat::TweenProps knobProps;
    knobProps.x = knobTarget;
    transitions.to(knob, knobProps, move);
}

Switch* newSwitch(Context& ctx, SwitchOptions options) {
    return inParent(ctx, options.parent).add<Switch>(ctx, std::move(options));
}

// ---- newButtonOLD ----

plat::Button* newButtonOLD(Context& ctx, ButtonOLDOptions options) {
    plat::ButtonOptions& b = options.button;
    const Placement& p = options.position;
    if (p.x)
        b.x = *p.x;
    else if (p.left)
        b.x = *p.left + b.width / 2;
    else if (p.right)
        b.x = *p.right - b.width / 2;
    if (p.y)
        b.y = *p.y;
    else if (p.top)
        b.y = *p.top + b.height / 2;
    plat::Group& parent = options.parent ? *options.parent : ctx.platform.display->stage();
    return parent.add<plat::Button>(ctx.platform, std::move(b));
}

// ---- newProgressBar ----

ProgressBar::ProgressBar(plat::Display& display, Context& ctx, ProgressBarOptions options)
    : plat::Group(display), ctx_(ctx), options_(std::move(options)) {
    const ImageRecord& bg = options_.imageBackground;
    const ImageRecord& fg = options_.imageFill;
    newImageRect(bg.path, bg.width, bg.height);
    // The fill grows from where its left edge would be if it were centred on the background.
    fill = newContainer(fg.width, fg.height);
    fill->setAnchor(0, 0.5);
    fill->setX(-fg.width / 2);
    // The image keeps its full size inside the container, so widening the container reveals more
    // of it instead of stretching it.
    fill->newImageRect(fg.path, fg.width, fg.height)->setX(fg.width / 2);
    fill->setWidth(0);
    if (options_.x)
        setX(*options_.x);
    else if (options_.left)
        setX(*options_.left + bg.width / 2);
    if (options_.y)
        setY(*options_.y);
    else if (options_.top)
        setY(*options_.top + bg.height / 2);
}

// Values above 1 count as 1. The previous tween is cancelled so that two do not set the width at
// once. With a fill 200 wide, 0.5 ends at 100.
void ProgressBar::setProgress(double fraction) {
    fraction = std::min(fraction, 1.0);
    plat::Transitions& transitions = *ctx_.platform.transitions;
    transitions.cancel(running_);
    running_ = transitions.to(fill, widthTo(fraction * options_.imageFill.width),
                              lasting(options_.duration));
}

// Read from the current width, so during a tween it gives the fraction shown, not the target. A
// fill image without width gives 0.
double ProgressBar::getProgress() const {
    return options_.imageFill.width > 0 ? fill->width() / options_.imageFill.width : 0;
}

ProgressBar* newProgressBar(Context& ctx, ProgressBarOptions options) {
    return inParent(ctx, options.parent).add<ProgressBar>(ctx, std::move(options));
}

// ---- newArrowButton ----

ArrowButton::ArrowButton(plat::Display& display, Context& ctx, ArrowButtonOptions options)
    : plat::Group(display), ctx_(ctx), options_(std::move(options)) {
    const ArrowButtonOptions& o = options_;
    // Made first so that it lies behind the arrow and the label, and sized below once the label's
    // width is known.
    background = newRect(0, 0, 0, 0);
    background->setHitTestable(true);
    background->setFillColor(o.fillColor);
    arrow = newImageRect(kArrowFile, kArrowWidth, kArrowHeight);
    arrow->setFillColor(o.arrowFillColor);
    label = newLabel(*this, o.label, o.font.empty() ? lightFont(ctx) : o.font, o.fontSize,
                     o.labelColor);
    double lw = label->width();
    bool back = o.label == "VOLTAR";
    double contentWidth = kArrowWidth + 4 + lw;
    double h = std::max({kArrowHeight, label->height(), o.height});
    // For a label 60 wide the content is 14.8 + 4 + 60 = 78.8. Here the arrow is at -32 and the
    // label at 9.4; the other layout mirrors them to 32 and -9.4.
    if (back) {
        arrow->setX(-contentWidth / 2 + kArrowWidth / 2);
        label->setX(arrow->x() + kArrowWidth / 2 + 4 + lw / 2);
    } else {
        // Any other label reads forward: the arrow turns to point right, after the label.
        arrow->setXScale(-1);
        label->setX(-contentWidth / 2 + lw / 2);
        arrow->setX(label->x() + lw / 2 + 4 + kArrowWidth / 2);
    }
    background->setSize(contentWidth, h);
    if (o.left)
        setX(*o.left + contentWidth / 2);
    else if (o.right)
        setX(*o.right - contentWidth / 2);
    if (o.y)
        setY(*o.y);
    else if (o.top)
        setY(*o.top + h / 2);
    // The flash runs even without a handler, which is checked after it.
    onTap = [this](const plat::TapEvent& e) {
        if (e.numTaps != 1) return true;
        label->setFillColor(options_.labelOverColor);
        arrow->setFillColor(options_.arrowOverColor);
        plat::TapEvent event = e;
        event.target = this;
        afterFlash<ArrowButton>(ctx_, this, [event](ArrowButton& b) {
            b.label->setFillColor(b.options_.labelColor);
            b.arrow->setFillColor(b.options_.arrowFillColor);
            if (b.options_.onTap) b.options_.onTap(event);
        });
        return true;
    };
}

ArrowButton* newArrowButton(Context& ctx, ArrowButtonOptions options) {
    return inParent(ctx, options.parent).add<ArrowButton>(ctx, std::move(options));
}

}  // namespace vq

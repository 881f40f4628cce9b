/*
 * Builds four touch controls as display groups: a tap button, a row of segments, a share button
 * and a speech-bubble style lyric button. The segmented control is made of tap buttons, so a press
 * runs from the button's tap through a short flash to the control's press, which updates the
 * selection and then reports it. Colours and callbacks live in each control's stored options,
 * which later redraws read back. The share button only fills in the options of the general button
 * and keeps its own share data alive beside the callback. The Context is held by reference or
 * pointer throughout, so it must outlive the controls.
 */
#include "toolkit/custom-widget.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/analytics.h"
#include "app/appConfig.h"
#include "app/context.h"
#include "app/kt-device.h"
#include "platform/display/display.h"
#include "platform/files/files.h"
#include "platform/native/native.h"
#include "platform/runtime/runtime.h"
#include "platform/touch/touch.h"
#include "platform/widget/scroll_view.h"
#include "toolkit/kt-aux.h"
#include "toolkit/library-widgets.h"

namespace vq {

namespace {

const plat::Color kWhite{1, 1, 1, 1};
const plat::Color kAmber{0.96, 0.65, 0.14, 1};
const plat::Color kDarkGrey{0.3, 0.3, 0.3, 1};

// Gives the centre of a box of this width, with x taking precedence over left and left over right.
// With width 90, left 10 gives 55 and right 310 gives 265; with none set the answer is 0.
double placeX(const std::optional<double>& x, const std::optional<double>& left,
              const std::optional<double>& right, double width) {
    if (x) return *x;
    if (left) return *left + width / 2;
    if (right) return *right - width / 2;
    return 0;
}

}  // namespace

// ---- tap button -------------------------------------------------------------------

CustomTapButton* newCustomTapButton(Context& ctx, plat::Group& parent,
                                    CustomTapButtonOptions options) {
    return parent.add<CustomTapButton>(ctx, std::move(options));
}

CustomTapButton::CustomTapButton(plat::Display& display, Context& context,
                                 CustomTapButtonOptions options)
    : plat::Group(display), id(options.id), ctx(context), options_(std::move(options)) {
    // The parameter has been moved from by now, so everything below must read options_ and not
    // options.
    const auto& o = options_;
    const double w = o.width, h = o.height;
    const std::string font =
        !o.font.empty() ? o.font : (ctx.APP_CONFIG ? ctx.APP_CONFIG->fontLight : "");

    background = newRect(0, 0, w, h);
    background->setFillColor(o.fillColor);
    background->setStrokeColor(o.strokeColor);
    background->setStrokeWidth(o.strokeWidth);
    background->setHitTestable(true);

    if (o.hasDisclosureIndicator) {
        disclosureIndicator = newImageRect("images/icon_indicator.png", 5, 9);
        // Children are placed by their centres around the button's centre. With w = 200 the 5-wide
        // arrow is centred at 92.5 and spans 90 to 95, leaving 5 units to the edge at 100.
        disclosureIndicator->setPosition(w / 2 - 5 - 2.5, 0);
    }

    if (!o.label.empty()) {
        // The 20 units taken off keep the label clear of the disclosure arrow. Only an aligned
        // label gets this as its box width; an unaligned one is laid out freely and then handed to
        // adjustTextSize with the same limit.
        const double maxWidth = w - o.labelPadding - (o.hasDisclosureIndicator ? 20 : 0);
        plat::TextOptions t{.text = o.label, .font = font, .fontSize = o.fontSize};
        if (o.align) {
            t.width = maxWidth;
            // An align value other than "center" or "right" falls back to left.
            t.align = *o.align == "center"  ? plat::Align::Center
                      : *o.align == "right" ? plat::Align::Right
                                            : plat::Align::Left;
        }
        label = newText(t);
        label->setFillColor(o.labelColor);
        if (!o.align) adjustTextSize(*label, maxWidth);
        // Moving the label 5 to the left balances it against the arrow on the right.
        label->setPosition(o.labelOffsetX - (o.hasDisclosureIndicator ? 5 : 0), o.labelOffsetY);
    }
    if (!o.subLabel.empty()) {
        subLabel = newText({.text = o.subLabel, .font = font, .fontSize = o.fontSize});
        subLabel->setFillColor(o.labelColor);
        // Anchored by its right edge, so a longer text grows to the left and never into the arrow.
        subLabel->setAnchor(1, 0.5);
        // With w = 200 the text ends at 75 when there is an arrow, 15 units before the arrow's
        // left edge at 90, and at 95 when there is none.
        const double rightEdge = o.hasDisclosureIndicator ? w / 2 - 5 - 5 - 15 : w / 2 - 5;
        subLabel->setPosition(rightEdge, o.labelOffsetY);
    }
    if (o.icon && !o.icon->empty()) {
        image = newImageRect(o.icon->path, o.icon->width, o.icon->height);
        double ix = 0, iy = 0;
        // iconLeft and iconTop are measured from the button's top left corner to the icon's, so
        // they are converted to centre coordinates. With w = 100, iconLeft 10 and an icon 20 wide,
        // ix is -50 + 10 + 10 = -30. Without them the icon stays centred.
        if (o.iconLeft) ix = -w / 2 + *o.iconLeft + o.icon->width / 2;
        if (o.iconTop) iy = -h / 2 + *o.iconTop + o.icon->height / 2;
        image->setPosition(ix, iy);
    }

    // The group's origin is its centre. Vertically top wins over y, whereas horizontally x wins
    // over left and right.
    setPosition(placeX(o.x, o.left, o.right, w), o.top ? *o.top + h / 2 : o.y.value_or(0));
    if (o.onTap) {
        background->onTap = [this](const plat::TapEvent& e) {
            // The second tap of a double tap arrives with numTaps 2 and is swallowed here, so a
            // double tap runs onTap once.
            if (e.numTaps != 1) return true;
            tap(e);
            return true;
        };
    }
}

// Recolours the texts and icon but leaves the background alone. The icon is tinted only when an
// over colour was given, yet release always puts it back to white; the condition also guards the
// dereference of iconOverFillColor.
void CustomTapButton::setPressedLook(bool pressed) {
    const auto& o = options_;
    const plat::Color& c = pressed ? o.labelOverColor : o.labelColor;
    if (label) label->setFillColor(c);
    if (subLabel) subLabel->setFillColor(c);
    if (image && (!pressed || o.iconOverFillColor))
        image->setFillColor(pressed ? *o.iconOverFillColor : kWhite);
}

// Shows the pressed look at once and calls onTap only after kFlashMs, when the normal look is
// back. It can be called from code as well as by touch, as selectSegmentNumber does.
void CustomTapButton::tap(const plat::TapEvent& event) {
    setPressedLook(true);
    // The button may be removed while the timer is pending; the weak reference then comes back
    // empty and the tap is dropped.
    plat::WeakRef<CustomTapButton> self(this);
    ctx.platform.runtime->timerPerformWithDelay(kFlashMs, [self, event](const plat::TimerEvent&) {
        auto* button = self.get();
        if (!button) return;
        button->setPressedLook(false);
        // The event is copied so that its target can be the button itself instead of the
        // background that was touched.
        plat::TapEvent e = event;
        e.target = button;
        if (button->options_.onTap) button->options_.onTap(e);
    });
}

// Stores the colours as well as drawing them. Otherwise the next setPressedLook(false) would bring
// back the label colour the button was built with.
void CustomTapButton::setColors(const plat::Color& fill, const plat::Color& stroke,
                                const plat::Color& labelColor) {
    options_.fillColor = fill;
    options_.strokeColor = stroke;
    options_.labelColor = labelColor;
    background->setFillColor(fill);
    background->setStrokeColor(stroke);
    if (label) label->setFillColor(labelColor);
    if (subLabel) subLabel->setFillColor(labelColor);
}

// ---- segmented control ------------------------------------------------------------

SegmentedControl* newSegmentedControl(Context& ctx, plat::Group& parent,
                                      SegmentedControlOptions options) {
    return parent.add<SegmentedControl>(ctx, std::move(options));
}

SegmentedControl::SegmentedControl(plat::Display& display, Context& context,
                                   SegmentedControlOptions options)
    : plat::Group(display), ctx(context), options_(std::move(options)) {
    auto& o = options_;
    // Labels alone are enough to describe a control: without explicit segments, each label becomes
    // a text segment.
    if (o.segments.empty())
        for (const auto& l : o.segmentsLabel) o.segments.emplace_back(l);
    const std::string font = ctx.APP_CONFIG ? ctx.APP_CONFIG->fontMedium : "";
    const int count = static_cast<int>(o.segments.size());
    segments_.resize(o.segments.size());
    for (int i = 1; i <= count; ++i) {
        const auto& entry = o.segments[static_cast<std::size_t>(i - 1)];
        CustomTapButtonOptions b;
        b.id = i;
        b.width = o.segmentWidth;
        b.height = o.segmentHeight;
        // Centres are counted from the control's top left corner, which is this group's origin.
        // With segments 60 wide and spacing 5, the first is centred at 30 and the second at 95.
        b.x = o.segmentWidth / 2 + (i - 1) * (o.segmentWidth + o.spacing);
        b.y = o.segmentHeight / 2;
        b.fillColor = o.segmentBackgroundColor;
        b.strokeColor = o.segmentStrokeColor;
        b.strokeWidth = 1;
        b.labelColor = o.segmentFontColor;
        b.labelOverColor = kDarkGrey;
        b.labelOffsetY = o.segmentLabelOffsetY;
        b.font = font;
        b.fontSize = o.segmentLabelFontSize;
        std::string text;
        if (const auto* s = std::get_if<std::string>(&entry)) {
            text = *s;
            b.label = *s;
        } else {
            // A picture segment draws no text. The label at the same position, if there is one, is
            // kept only to be reported in the press event.
            b.icon = std::get<ImageRecord>(entry);
            if (static_cast<std::size_t>(i - 1) < o.segmentsLabel.size())
                text = o.segmentsLabel[static_cast<std::size_t>(i - 1)];
        }
        // Captures the segment's number, counted from 1, which press turns back into an index into
        // segments_.
        b.onTap = [this, i](const plat::TapEvent&) { press(i); };
        auto& seg = segments_[static_cast<std::size_t>(i - 1)];
        seg.button = newCustomTapButton(ctx, *this, std::move(b));
        seg.label = text;
    }
    // A default outside 1..count is ignored. The selection is set directly, without a flash and
    // without calling onPress.
    if (o.defaultSegment && *o.defaultSegment >= 1 && *o.defaultSegment <= count) {
        setSelectedLook(segments_[static_cast<std::size_t>(*o.defaultSegment - 1)], true);
        segmentSelectedID = o.defaultSegment;
        totalSegmentsIDSelected.push_back(*o.defaultSegment);
    }
    // Three segments of 60 with spacing 5 make 3 * 60 + 2 * 5 = 190. The max keeps an empty
    // control at width 0 instead of minus one spacing.
    const double width = count * o.segmentWidth + std::max(0, count - 1) * o.spacing;
    const double height = o.segmentHeight;
    // Since the origin is the top left corner, left and top are used as they are, while x and y
    // name the centre and are shifted by half the size.
    setPosition(o.left ? *o.left : o.x.value_or(0) - width / 2,
                o.top ? *o.top : o.y.value_or(0) - height / 2);
}

// Changes one segment's flag and colours only. The caller must keep segmentSelectedID and
// totalSegmentsIDSelected in step with it.
void SegmentedControl::setSelectedLook(Segment& s, bool selected) {
    const auto& o = options_;
    s.isSelected = selected;
    if (selected)
        s.button->setColors(o.segmentPressedBackgroundColor, o.segmentPressedStrokeColor,
                            o.segmentPressedFontColor);
    else
        s.button->setColors(o.segmentBackgroundColor, o.segmentStrokeColor, o.segmentFontColor);
}

// Applies a press and reports the resulting selection. With single selection and segment 1
// selected, pressing 3 switches 1 off, takes it out of the list and leaves {3}. With
// allowMultiSelect, segmentSelectedID is just the last one selected and the list holds the whole
// selection, in the order it was made.
void SegmentedControl::press(int n) {
    if (n < 1 || n > segmentCount()) return;
    auto& s = segments_[static_cast<std::size_t>(n - 1)];
    auto leave = [this](int id) { std::erase(totalSegmentsIDSelected, id); };
    SegmentPress event{s.label, n, false, {}};
    if (s.isSelected && options_.allowDeSelect) {
        setSelectedLook(s, false);
        segmentSelectedID.reset();
        leave(n);
        event.wasDeSelected = true;
    } else {
        // Pressing the segment that is already selected must not switch it off here, hence the
        // comparison with n.
        if (!options_.allowMultiSelect && segmentSelectedID && *segmentSelectedID != n) {
            setSelectedLook(segments_[static_cast<std::size_t>(*segmentSelectedID - 1)], false);
            leave(*segmentSelectedID);
        }
        setSelectedLook(s, true);
        segmentSelectedID = n;
        // A selected segment can be pressed again when deselecting is not allowed. It stays
        // selected and onPress still runs, so this check keeps its number from being listed twice.
        if (std::find(totalSegmentsIDSelected.begin(), totalSegmentsIDSelected.end(), n) ==
            totalSegmentsIDSelected.end())
            totalSegmentsIDSelected.push_back(n);
    }
    event.totalSegmentsNumberSelected = totalSegmentsIDSelected;
    if (options_.onPress) options_.onPress(event);
}

// Goes through the button's own tap, so the selection changes and onPress runs only after the
// flash, not before this call returns. Numbers out of range do nothing.
void SegmentedControl::selectSegmentNumber(int n) {
    if (n < 1 || n > segmentCount()) return;
    auto* button = segments_[static_cast<std::size_t>(n - 1)].button;
    button->tap(plat::TapEvent{
        .numTaps = 1, .x = button->x(), .y = button->y(), .time = ctx.platform.runtime->now()});
}

// ---- share button -----------------------------------------------------------------

namespace {

// Assembles the request at the moment of sharing. With noShareURL the address stays absent;
// otherwise it is the given one, or else the artist's site.
void share(Context& ctx, const ShareButtonOptions& o) {
    std::optional<std::string> url;
    if (!o.noShareURL)
        url = o.shareURL ? *o.shareURL : (ctx.APP_CONFIG ? ctx.APP_CONFIG->artistSite : "");
    std::string imageName;
    if (const auto* name = std::get_if<std::string>(&o.shareImageFilename)) imageName = *name;
    // A function is asked for the name on each share, so the picture can be made or chosen at that
    // moment.
    if (const auto* fn = std::get_if<std::function<std::string()>>(&o.shareImageFilename);
        fn && *fn)
        imageName = (*fn)();
    plat::ShareRequest request;
    request.kind = ctx.DEVICE && ctx.DEVICE->isApple ? plat::ShareRequest::Kind::ActivitySheet
                                                     : plat::ShareRequest::Kind::SocialPopup;
    request.message = o.shareMessage;
    request.url = url;
    // The name is resolved inside the temporary directory, so the picture has to be there; an
    // empty name shares without one.
    if (!imageName.empty() && ctx.platform.files)
        request.imagePath =
            ctx.platform.files->pathFor(imageName, plat::Directory::Temporary).string();
    if (ctx.platform.native) ctx.platform.native->showShare(request);
}

}  // namespace

Button* newShareButton(Context& ctx, ShareButtonOptions options) {
    const plat::Color ink =
        options.useBlackColor ? plat::Color{0, 0, 0, 1} : plat::Color{1, 1, 1, 1};
    const plat::Color pressed{0.78, 0.9, 1, 1};
    const auto& icon = ctx.IMAGES->icons["share"];
    ButtonOptions b{};
    b.parent = options.parent;
    b.width = 90;
    b.height = 30;
    b.position.right = options.right;
    // y takes precedence, and top is passed on only when y is absent.
    if (options.y)
        b.position.y = options.y;
    else
        b.position.top = options.top;
    b.backgroundColor = plat::Color{0, 0, 0, 0};
    b.backgroundOverColor = plat::Color{0, 0, 0, 0};
    b.label = "COMPARTILHAR";
    b.labelFont = ctx.APP_CONFIG ? ctx.APP_CONFIG->fontMedium : "";
    b.labelFontSize = 8;
    b.labelColor = ink;
    b.labelOverColor = pressed;
    b.imageFile = icon.path;
    b.imageWidth = icon.width;
    b.imageHeight = icon.height;
    b.imageColor = ink;
    b.imageOverColor = pressed;
    b.imagePosition = "right";
    b.imagePadding.left = 4;
    b.imagePadding.bottom = 2;
    // The button's callback outlives this call, so it shares ownership of the options. They are
    // moved from here on: every read of options has to stay above this line.
    auto shared = std::make_shared<ShareButtonOptions>(std::move(options));
    Context* c = &ctx;
    b.onEvent = [c, shared](const plat::TouchEvent& e) {
        const auto& o = *shared;
        // A vertical drag of more than 12 units, such as from 200 to 213, is taken as scrolling,
        // and the touch is handed to the scroll view so that the page can be dragged from on top
        // of the button.
        if (e.phase == plat::TouchPhase::Moved && o.scrollViewParent &&
            std::abs(e.y - e.yStart) > 12) {
            o.scrollViewParent->takeFocus(e);
        } else if (e.phase == plat::TouchPhase::Ended) {
            if (!o.flurry.empty() && c->analytics) c->analytics->logEvent(o.flurry);
            share(*c, o);
        }
    };
    return newButton(ctx, b);
}

// ---- lyric button -----------------------------------------------------------------

LyricButton* newLyricButton(Context& ctx, plat::Group& parent, LyricButtonOptions options) {
    return parent.add<LyricButton>(ctx, std::move(options));
}

LyricButton::LyricButton(plat::Display& display, Context& ctx, LyricButtonOptions options)
    : plat::Group(display), id(options.id), options_(std::move(options)) {
    const auto& o = options_;
    // These are half sizes. For a button of 40 by 20 the outline has its tip at (-20, 0) and its
    // body from -17 to 20, so the tip points left at mid height.
    const double w = o.width / 2, h = o.height / 2;
    shape = newPolygon(
        0, 0, {{-w, 0}, {-w + 3, -3}, {-w + 3, -h}, {w, -h}, {w, h}, {-w + 3, h}, {-w + 3, 3}});
    // The polygon centres on its bounding box, which is the button's box.
    shape->setFillColor(kAmber);
    shape->setStrokeColor(kAmber);
    shape->setStrokeWidth(1);
    shape->setHitTestable(true);
    label = newText(
        {.text = "LETRA", .font = ctx.APP_CONFIG ? ctx.APP_CONFIG->fontMedium : "", .fontSize = 8});
    label->setFillColor(kWhite);
    // The tip takes 3 units on the left, so the body's centre lies 1.5 to the right of the
    // button's.
    label->setPosition(1.5, 0);

    const double px = o.x       ? *o.x
                      : o.left  ? *o.left + o.width / 2
                      : o.right ? *o.right - o.width / 2
                                : 0;
    // Here y wins over top, and top over bottom; each edge is turned into a centre by half the
    // height.
    const double py = o.y        ? *o.y
                      : o.top    ? *o.top + o.height / 2
                      : o.bottom ? *o.bottom - o.height / 2
                                 : 0;
    setPosition(px, py);

    shape->onTouch = [this, &ctx](const plat::TouchEvent& e) {
        auto& touch = *ctx.platform.touch;
        const bool inside = shape->contentBounds().contains({e.x, e.y});
        switch (e.phase) {
            case plat::TouchPhase::Began:
                setPressed(true);
                // Taking the focus keeps the later phases of this touch coming here after the
                // finger has left the shape, which the pressed look and the inside test at the end
                // depend on.
                touch.setFocus(shape, e.id);
                break;
            case plat::TouchPhase::Moved:
                setPressed(inside);
                break;
            case plat::TouchPhase::Ended:
            case plat::TouchPhase::Cancelled:
                setPressed(false);
                // Both endings must give the focus back, or the shape would keep holding this
                // touch's focus.
                touch.setFocus(nullptr, e.id);
                // Counts as a release only when the finger lifts inside the shape; a cancelled
                // touch or one that ended outside merely restores the look.
                if (e.phase == plat::TouchPhase::Ended && inside && options_.onRelease)
                    options_.onRelease(e);
                break;
        }
        // Runs for every phase, and after onRelease at the end of a touch.
        if (options_.onEvent) options_.onEvent(e);
        return true;
    };
}

void LyricButton::setPressed(bool pressed) {
    // Moved calls this for each movement, so an unchanged state returns before any redrawing.
    if (pressed == isPressed) return;
    isPressed = pressed;
    shape->setFillColor(plat::Color{kAmber.r, kAmber.g, kAmber.b, pressed ? 0.3 : 1});
    shape->setStrokeColor(pressed ? plat::Color{0, 0, 0, 0} : kAmber);
}

}  // namespace vq

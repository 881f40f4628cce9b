/*
 * Builds a button from its options and runs its press. Pictures and label go into an inner group,
 * are measured and laid out from x = 0, and the resulting size makes the background, on which the
 * group is then centred. Touches pass through handleTouch, which takes the focus, keeps the
 * pressed look in step with the finger and decides whether the end of the touch counts as a
 * release. The options stay in the button, since every change of look and each callback reads them
 * again.
 */
#include "toolkit/button.h"

#include <algorithm>
#include <cmath>

#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/touch/touch.h"
#include "toolkit/display-helpers.h"
#include "toolkit/environment.h"
#include "toolkit/scroll-handoff.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

// Sizes as shown, after scaling.
double drawnWidth(const plat::DisplayObject* obj) {
    // A negative scale mirrors the object, so its sign is dropped: 20 wide at scale -0.5 is drawn
    // 10 wide. A missing object measures 0, which lets the layout measure parts that were not
    // made.
    return obj ? obj->width() * std::fabs(obj->xScale()) : 0;
}
double drawnHeight(const plat::DisplayObject* obj) {
    return obj ? obj->height() * std::fabs(obj->yScale()) : 0;
}

void centre(plat::DisplayObject* obj, double cx, double cy) {
    // The layout passes the pictures and the label without checking which of them exist.
    if (!obj) return;
    if (obj->kind() == plat::Kind::Group) {
        // A text block's origin is its top-left corner.
        obj->setPosition(cx - obj->width() / 2, cy - obj->height() / 2);
    } else {
        obj->setPosition(cx, cy);
    }
}

}  // namespace

// id is declared before options_, so it is copied from the parameter before the parameter is moved
// from.
Button::Button(plat::Display& display, Environment& env, ButtonOptions options)
    : plat::Group(display), id(options.id), env_(env), options_(std::move(options)) {
    // The id names the button in tree dumps and to UI scripts.
    name = id;
    plat::Group* content = newGroup();
    addPictures(*content);
    addLabel(*content);
    const Size size = placeContent();
    addBackground(size);
    // Centre what is drawn on the background; the leading element's inset shifts it right.
    content->setPosition(-content->localBounds().width() / 2, -size.height / 2);
    options_.position.apply(*this, size.width, size.height);
    wireInput();
}

void Button::addPictures(plat::Group& content) {
    const ButtonOptions& o = options_;
    auto picture = [&](const std::string& file, const std::optional<plat::Color>& tint) {
        auto* p = content.newImageRect(file, o.imageWidth.value_or(0), o.imageHeight.value_or(0));
        p->setScale(o.imageScaleX, o.imageScaleY);
        if (tint) p->setFillColor(*tint);
        return p;
    };
    if (!o.imageFile.empty()) image = picture(o.imageFile, o.imageColor);
    if (!o.imageOverFile.empty()) {
        imageOver = picture(o.imageOverFile, o.imageOverColor);
        // Stays hidden until setPressed swaps it with the normal picture.
        imageOver->setVisible(false);
    }
}

void Button::addLabel(plat::Group& content) {
    const ButtonOptions& o = options_;
    if (o.label.empty()) return;
    const bool iconBeside = o.imageWidth.has_value();
    // The room left for the text: a width of 200 with label padding 10 and 10, a picture 30 wide
    // and its left padding 5 leaves 145. The picture counts with its width before scaling.
    const double available = o.width - o.labelPadding.left - o.labelPadding.right -
                             (iconBeside ? *o.imageWidth + o.imagePadding.left : 0);
    const bool wrap = o.labelWrap && !o.labelTruncate;
    // The label is either a text block or a plain text, and label holds it as their common base;
    // setPressed has to find out which one it is to colour it.
    if (o.labelLineSpacing) {
        Text2Options t;
        t.parent = &content;
        t.text = o.label;
        t.font = o.labelFont;
        t.fontSize = o.labelFontSize;
        t.color = o.labelColor;
        t.align = o.labelAlign;
        if (wrap) t.width = available;
        label = newText2(env_, std::move(t));
    } else {
        plat::TextOptions t;
        t.text = o.label;
        t.font = o.labelFont;
        t.fontSize = o.labelFontSize;
        t.align = o.labelAlign;
        // Padding wider than the button would make the width negative, so it stops at 0.
        if (wrap) t.width = std::max(0.0, available);
        auto* text = content.newText(t);
        text->setFillColor(o.labelColor);
        if (o.labelTruncate) adjustTextSize(*text, available);
        label = text;
    }
    // adjustTextSize takes a plat::Text, so a text block is left uncut and only the message is
    // printed. Wrapping is off as well, because labelTruncate overrides it.
    if (o.labelTruncate && o.labelLineSpacing) {
        env_.print(
            "Function newButton: labelTruncate cannot be used when labelLineSpacing is "
            "set load aux library with adjustTextSize");
    }
}

Button::Size Button::placeContent() {
    // Lay the content out from x = 0; every position is a centre.
    const ButtonOptions& o = options_;
    const Padding& lp = o.labelPadding;
    const Padding& ip = o.imagePadding;
    const double iw = drawnWidth(image), ih = drawnHeight(image);
    const double lw = drawnWidth(label), lh = drawnHeight(label);
    // With neither picture nor label these values stand, and the button has just the width and
    // height of its options.
    double contentWidth = 0, H = o.height;
    double iconX = 0, labelX = 0;
    if (image && !label) {
        contentWidth = ip.left + iw + ip.right;
        H = std::max(o.height, ih);
        iconX = iw / 2 + ip.left - ip.right;
    } else if (label && !image) {
        labelX = lp.left + lw / 2;
        contentWidth = lp.left + lw + lp.right;
        H = std::max(o.height, lh);
    } else if (label && image) {
        // Take a picture 20 wide with left padding 10, and a label 60 wide with padding 5 left and
        // 10 right: the content is 105 wide. With the picture on the left the centres are 20 and
        // 65; on the right the label's is 35 and the picture's 95, whose right edge closes the
        // 105.
        contentWidth = ip.left + iw + ip.right + lp.left + lw + lp.right;
        H = std::max({o.height, ih, lh});
        if (o.imagePosition == IconSide::Right) {
            labelX = lw / 2 + lp.left;
            iconX = labelX + lw / 2 + lp.right + ip.left + iw / 2 - ip.right;
        } else {
            iconX = iw / 2 + ip.left - ip.right;
            labelX = iconX + iw / 2 + ip.right + lp.left + lw / 2;
        }
    }
    // Vertical padding shifts a part without making the button taller: 6 above and 2 below move it
    // down by 4.
    centre(image, iconX, H / 2 + ip.top - ip.bottom);
    // The over picture takes the normal one's centre and is not measured itself, so a press does
    // not move the layout.
    centre(imageOver, iconX, H / 2 + ip.top - ip.bottom);
    centre(label, labelX, H / 2 + lp.top - lp.bottom);
    return {std::max(contentWidth, o.width), H};
}

void Button::addBackground(Size size) {
    const ButtonOptions& o = options_;
    background = newRect(0, 0, size.width, size.height);
    // The background is made last, because its size comes from the content, and would otherwise
    // cover that content.
    background->toBack();
    background->setHitTestable(true);
    background->setFillColor(o.backgroundColor);
    background->setStrokeWidth(o.backgroundStrokeWidth);
    background->setStrokeColor(o.backgroundStrokeColor);
}

void Button::wireInput() {
    access().role = options_.accessibleRole;
    access().name = options_.accessibleName;
    onTouch = [this](const plat::TouchEvent& e) { return handleTouch(e); };
    // The tap handler is installed only for a caller that wants taps; touches are always handled,
    // since they drive the pressed look.
    if (options_.onTap) {
        onTap = [this](const plat::TapEvent& e) {
            plat::TapEvent event = e;
            event.target = this;
            options_.onTap(event);
            return true;
        };
    }
}

void Button::setPressed(bool pressed) {
    // Each move of the finger calls this, so an unchanged state returns before any colour is set.
    if (pressed == pressed_) return;
    pressed_ = pressed;
    const ButtonOptions& o = options_;
    if (pressed) {
        if (o.backgroundOverColor) background->setFillColor(*o.backgroundOverColor);
    } else {
        background->setFillColor(o.backgroundColor);
    }
    background->setStrokeColor(pressed ? o.backgroundStrokeOverColor : o.backgroundStrokeColor);
    if (label) {
        const plat::Color& c = pressed ? o.labelOverColor : o.labelColor;
        // Only the cast that matches the label's type gives a pointer; the other yields null and
        // is skipped.
        if (auto* text = dynamic_cast<plat::Text*>(label)) text->setFillColor(c);
        if (auto* block = dynamic_cast<TextBlock*>(label)) block->setTextColor(c.r, c.g, c.b, c.a);
    }
    // Released without an icon tint of its own, the icon returns to its own colours, so a
    // press does not leave it dimmed by the pressed tint.
    if (image && (!pressed || o.imageOverColor))
        image->setFillColor(pressed ? *o.imageOverColor
                                    : o.imageColor.value_or(env_.theme.palette.white));
    if (imageOver) {
        imageOver->setVisible(pressed);
        if (image) image->setVisible(!pressed);
    }
}

bool Button::handleTouch(const plat::TouchEvent& e) {
    // A copy, so that callbacks see the button as the target while the received event stays
    // unchanged.
    plat::TouchEvent event = e;
    event.target = this;
    plat::Touch& touch = *env_.platform.touch;
    if (e.phase == plat::TouchPhase::Began) {
        setPressed(true);
        // With the focus, the button goes on receiving this touch when the finger leaves it, which
        // the moved and ended branches count on.
        touch.setFocus(this, e.id);
        focused_ = true;
    } else if (focused_ && handOffToScroll(options_.scrollView, e)) {
        // The list has the touch now; it sends "cancelled", which ends the press.
    } else if (focused_) {
        // Tested against the background alone, so a picture or label reaching beyond it does not
        // widen the release area.
        bool inside = background->contentBounds().contains({e.x, e.y});
        if (e.phase == plat::TouchPhase::Moved) {
            // Sliding out drops the pressed look and sliding back restores it; the focus is kept
            // meanwhile, so ending inside still counts.
            setPressed(inside);
        } else {
            setPressed(false);
            // Cleared before onRelease runs, so the press is already over when the caller's code
            // starts.
            focused_ = false;
            // A hand-over has already given the touch to someone else: leave it there.
            if (touch.focus(e.id) == this) touch.setFocus(nullptr, e.id);
            // A cancelled touch was taken over (a scroll view): it is not a release.
            if (e.phase == plat::TouchPhase::Ended && inside && options_.onRelease) {
                options_.onRelease(event);
            }
        }
    }
    // Runs after the button's own handling, so isPressed() already gives the new state, and also
    // for touches that never began here.
    if (options_.onEvent) options_.onEvent(event);
    return true;
}

Button* newButton(Environment& env, ButtonOptions options) {
    return inParent(env, options.parent).add<Button>(env, std::move(options));
}

}  // namespace vq

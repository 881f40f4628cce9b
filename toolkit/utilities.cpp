/*
 * Connects the pure formatting and shortening rules to the running app: its marker file, text
 * objects, stage and transitions. The text helpers measure with the object's own font and write
 * back only a changed string. The loading helpers build an object, start its motion where they can
 * and hand back a pointer for the caller to remove, or null when there is nowhere to show it.
 */
#include "toolkit/utilities.h"

#include <algorithm>
#include <cmath>

#include "content/date-record.h"
#include "platform/display/display.h"
#include "platform/transition/transitions.h"
#include "platform/widget/spinner.h"
#include "toolkit/environment.h"
#include "toolkit/first-run-file.h"

namespace vq {

Aux::Aux(Environment& env) {
    if (!env.platform.files) {
        isFirstRun_ = true;  // nowhere to keep the marker: every run is a first run
        return;
    }
    KtStorage storage(*env.platform.files);
    // An absent marker is an empty optional and so differs from the expected one, just as other
    // contents do. A failed save is only reported, and this run still counts as a first run.
    isFirstRun_ = storage.load() != std::optional<std::string>(kFirstRunMarker);
    if (isFirstRun_ && !storage.save(kFirstRunMarker)) env.print("first-run marker not written");
}

void adjustTextSize(plat::Text& text, double maxWidth) {
    const auto& fonts = text.display().fonts();
    auto width = [&](const std::string& s) {
        return fonts.layout(s, text.font(), text.fontSize(), 0).width;
    };
    // The search works on a copy of the string, so the object keeps its full text until the final
    // result is known. The wrap width of 0 in the measure differs from the height version below,
    // which passes the object's own.
    std::string shortened = truncateToWidth(text.text(), maxWidth, width);
    if (shortened != text.text()) text.setText(shortened);
}

void fitTextHeight(plat::Text& text, double maxHeight) {
    const auto& fonts = text.display().fonts();
    // The shortening rule only needs a measure that grows with the text.
    auto height = [&](const std::string& s) {
        return fonts.layout(s, text.font(), text.fontSize(), text.maxWidth()).height;
    };
    // Height stands in for width here. If 100 characters fill five lines of 20 and the limit is
    // 60, the cut is 40 + 3, and 57 characters plus the dots fit three lines.
    std::string shortened = truncateToWidth(text.text(), maxHeight, height);
    if (shortened != text.text()) text.setText(shortened);
}

plat::Image* showLoadingAnimation(Environment& env, double x, double y,
                                  std::optional<double> size) {
    if (!env.platform.display) return nullptr;
    const ImageRecord& icon = env.IMAGES.icons["loading"];
    plat::Image* image =
        env.platform.display->stage().newImageRect(icon.path, icon.width, icon.height);
    // The two axes are scaled apart, so an icon that is not square is stretched into the square.
    // The size checks keep an icon without dimensions from causing a division by zero.
    if (size && icon.width > 0 && icon.height > 0)
        image->setScale(*size / icon.width, *size / icon.height);
    image->setPosition(x, y);
    // 3,600,000 degrees over 13,000,000 ms: one turn per 1.3 s for hours.
    if (env.platform.transitions) {
        plat::TweenProps turn;
        // That is 10,000 turns in a single tween, so nothing has to restart it. Without
        // transitions the image is still returned, but stands still.
        turn.rotation = 3600000.0;
        plat::TweenOptions linear;
        linear.time = 13000000.0;
        env.platform.transitions->to(image, turn, linear);
    }
    return image;
}

plat::Spinner* showSpinner(Environment& env, plat::DisplayObject& object) {
    plat::Group* parent = object.parent();
    if (!parent && env.platform.display) parent = &env.platform.display->stage();
    if (!parent) return nullptr;
    plat::SpinnerOptions options;
    // Position and size are read once, so the spinner does not follow an object that moves or
    // grows later.
    options.x = object.x();
    options.y = object.y();
    options.size = std::min(object.width(), object.height());
    auto* spinner = parent->add<plat::Spinner>(env.platform, options);
    spinner->start();
    return spinner;
}

std::string formatDatetime(const DateRecord& d) {
    return formatDatetime(d.day.text, d.month.text, d.hour.text, d.min.text);
}

std::string formatDateToMonthYear(const DateRecord& d) {
    return formatDateToMonthYear(d.month.text, d.year.text);
}

bool isWithinBounds(const plat::DisplayObject& object, const plat::Point& point) {
    const plat::Bounds b = object.contentBounds();
    // A bare point (an empty group sits at its origin) covers nothing on screen.
    const bool covers = !b.empty() && (b.width() > 0 || b.height() > 0);
    if (!covers || !std::isfinite(point.x) || !std::isfinite(point.y)) return false;
    return b.contains(point);
}

plat::ScrollViewOptions verticalScrollArea(double left, double top, double width, double height) {
    plat::ScrollViewOptions o;
    o.left = left;
    o.top = top;
    o.width = width;
    o.height = height;
    o.hideBackground = true;
    o.hideScrollBar = true;
    o.horizontalScrollDisabled = true;
    return o;
}

}  // namespace vq

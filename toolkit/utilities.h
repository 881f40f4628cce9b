#pragma once
// The shared helpers that need the running app: the first-run flag, text truncation,
// the loading image, the layout aids. Pure formatting lives in text-format.h.
#include <optional>

#include "platform/display/geometry.h"
#include "platform/widget/scroll-view-options.h"
#include "toolkit/text-format.h"

namespace plat {
class DisplayObject;
class Image;
class Spinner;
class Text;
}  // namespace plat

namespace vq {

struct Environment;
struct DateRecord;

inline constexpr const char* kFirstRunMarker = "App Oficial Vexa";

// The module's state: made once per run (the boot stores it in AUX).
class Aux {
public:
    // Runs the first-run check: a missing or different marker makes this a first run,
    // and the marker is written at once.
    explicit Aux(Environment& env);

    // True for the whole of the first run, although the marker is already written.
    bool isFirstRun() const { return isFirstRun_; }

private:
    bool isFirstRun_ = false;
};

// Shortens the text in place with "..." until it is no wider than maxWidth + 1.
void adjustTextSize(plat::Text& text, double maxWidth);
// Shortens the wrapped text in place with "..." until it is no taller than maxHeight + 1.
void fitTextHeight(plat::Text& text, double maxHeight);

// The loading image turning once every 1.3 s, at (x, y), size x size when given. It is
// made on the stage; the caller moves it into its own group and removes it when done.
plat::Image* showLoadingAnimation(Environment& env, double x, double y,
                                  std::optional<double> size = {});

// A turning activity spinner over object: a square as big as its smaller side, centred on
// its position, in its parent (or on the stage). The caller removes it when done.
plat::Spinner* showSpinner(Environment& env, plat::DisplayObject& object);

// The date formats of text-format.h over a content date, parts as the service wrote them.
std::string formatDatetime(const DateRecord& date);
std::string formatDateToMonthYear(const DateRecord& date);

bool isWithinBounds(const plat::DisplayObject& object, const plat::Point& point);

// A scroll view's area that scrolls only up and down, with neither background nor bar:
// what every scrolled column of the app is.
plat::ScrollViewOptions verticalScrollArea(double left, double top, double width, double height);

}  // namespace vq

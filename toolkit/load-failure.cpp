/*
 * Builds a message and a retry button in one group when asked, and removes that group on hide, on
 * retry or when the object is destroyed. The parent and the notice's parts are held by weak
 * references, so if the screen is removed first the accessors give null and show does nothing. The
 * scroll view is a plain pointer handed to each new button, so it must still be valid whenever
 * show is called.
 */
#include "toolkit/load-failure.h"

#include <algorithm>

#include "platform/display/display.h"
#include "platform/display/group.h"
#include "platform/display/text.h"
#include "toolkit/button-presets.h"
#include "toolkit/button.h"
#include "toolkit/environment.h"

namespace vq {

namespace {

constexpr double kMessageSize = 14;
constexpr double kMessageWidth = 260;  // a phone's line; a long message wraps
constexpr double kGap = 16;
constexpr double kButtonWidth = 170, kButtonHeight = 34;

}  // namespace

LoadFailure::LoadFailure(Environment& env, plat::Group& parent, plat::Point centre, plat::Color ink,
                         std::function<void()> onRetry, plat::ScrollView* scrollView)
    : env_(env),
      parent_(&parent),
      centre_(centre),
      ink_(ink),
      onRetry_(std::move(onRetry)),
      scrollView_(scrollView) {}

// The button's handler captures this object, so the notice must not outlive it.
LoadFailure::~LoadFailure() {
    hide();
}

void LoadFailure::show() {
    plat::Group* parent = parent_.get();
    if (!parent) return;
    // A living notice is only raised above its siblings. Building another would overwrite the
    // references and leave the first with nothing to remove it.
    if (plat::Group* shown = notice_.get()) {
        shown->toFront();
        return;
    }
    plat::Group* notice = parent->newGroup();
    notice->name = "load-failure";

    plat::TextOptions t;
    t.text = kMessage;
    t.font = env_.theme.fonts.light;
    t.fontSize = kMessageSize;
    t.align = plat::Align::Center;
    // Takes 90% of the content width, at most 260: a width of 320 gives 288, cut to 260, while 280
    // gives 252.
    t.width = std::min(kMessageWidth, 0.9 * env_.platform.display->contentWidth());
    plat::Text* message = notice->newText(t);
    message->setFillColor(ink_);

    ButtonOptions b = amberButton(env_.theme, kRetry, 11);
    b.parent = notice;
    b.id = "try-again";
    b.width = kButtonWidth;
    b.height = kButtonHeight;
    b.scrollView = scrollView_;
    b.onRelease = [this](const plat::TouchEvent&) { retry(); };
    Button* button = newButton(env_, std::move(b));

    // The line over the button, the pair centred on the notice's place.
    const double mh = message->height(), bh = button->height();
    // Heights are read after creation because the message may have wrapped. With a message 20 high
    // and a button 34 high, top is -35, the message sits at -25 and the button at 18, so the pair
    // spans -35 to 35 around the notice's origin.
    const double top = -(mh + kGap + bh) / 2;
    message->setPosition(0, top + mh / 2);
    button->setPosition(0, top + mh + kGap + bh / 2);
    notice->setPosition(centre_.x, centre_.y);

    notice_ = plat::WeakRef<plat::Group>(notice);
    message_ = plat::WeakRef<plat::Text>(message);
    button_ = plat::WeakRef<Button>(button);
}

void LoadFailure::hide() {
    // The notice may already have gone with its parent, hence the check; clearing the references
    // makes a repeated hide harmless.
    if (plat::Group* notice = notice_.get()) notice->removeSelf();
    notice_ = {};
    message_ = {};
    button_ = {};
}

bool LoadFailure::isShown() const {
    return notice_.get() != nullptr;
}

plat::Group* LoadFailure::notice() const {
    return notice_.get();
}

plat::Text* LoadFailure::message() const {
    return message_.get();
}

Button* LoadFailure::retryButton() const {
    return button_.get();
}

void LoadFailure::retry() {
    // Hidden first: the retry's own failure, however soon it comes, shows a fresh notice.
    hide();
    // Without a callback, the tap just removes the notice.
    if (onRetry_) onRetry_();
}

}  // namespace vq

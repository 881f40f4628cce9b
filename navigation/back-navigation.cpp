/*
 * Keeps the trail of screens the user has left and walks back along it on the back key or a tap on
 * the back button. The go-to listener records the latest go-to; the arriving screen then calls
 * addBack, which reads that record to decide whether to push the previous screen and with which
 * transition. goToBackScene pops an entry and issues a go-to marked isBack, which stops addBack
 * from pushing the screen just left. A set externalBackFuction takes the place of the history for
 * both key and button, until addBack clears it.
 */
#include "navigation/back-navigation.h"

#include <array>
#include <utility>

#include "platform/display/display.h"
#include "platform/touch/touch.h"

namespace vq {

// Linear search of the table; the "from" effects map one way only, so fromRight gives slideRight,
// but slideRight gives slideLeft. An unlisted effect returns the caller's own view, so copy the
// result while the argument still lives, as addBack does.
std::string_view inverseEffect(std::string_view effect) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kInverse{{
        {"zoomOutIn", "zoomInOut"},
        {"zoomInOut", "zoomOutIn"},
        {"zoomOutInFade", "zoomInOutFade"},
        {"zoomInOutFade", "zoomOutInFade"},
        {"zoomOutInRotate", "zoomInOutRotate"},
        {"zoomInOutRotate", "zoomOutInRotate"},
        {"zoomOutInFadeRotate", "zoomInOutFadeRotate"},
        {"zoomInOutFadeRotate", "zoomOutInFadeRotate"},
        {"fromRight", "slideRight"},
        {"fromLeft", "slideLeft"},
        {"fromTop", "slideUp"},
        {"fromBottom", "slideDown"},
        {"slideLeft", "slideRight"},
        {"slideRight", "slideLeft"},
        {"slideUp", "slideDown"},
        {"slideDown", "slideUp"},
    }};
    for (auto [from, to] : kInverse)
        if (from == effect) return to;
    return effect;
}

KtBack::KtBack(plat::SceneManager& scenes, plat::Touch& touch, bool isSimulator)
    : scenes_(scenes), touch_(touch), isSimulator_(isSimulator) {
    gotoListener_ =
        scenes_.addGotoListener([this](const std::string& name, const plat::GotoOptions& options) {
            lastGoToSceneArgs = {name, options};
            lastGoToSceneIsBack = options.isBack;
        });
    keyListener_ = touch_.addKeyListener([this](const plat::KeyEvent& e) { return onKey(e); });
}

// The listeners and the button's tap handler capture this, so all three go here. The button may
// already have gone with the display tree, hence the check.
KtBack::~KtBack() {
    scenes_.removeGotoListener(gotoListener_);
    touch_.removeKeyListener(keyListener_);
    if (auto* button = backButton_.get()) button->removeSelf();
}

void KtBack::addBack(bool showBackButton, plat::Params params) {
    const std::string previous = scenes_.previousName();
    const std::string here =
        scenes_.overlayName().empty() ? scenes_.currentName() : scenes_.overlayName();

    const HistoryEntry* top = history_.getLastItem();
    // Pushes only on a forward move, and only once. Going from A to B pushes A; a second addBack
    // on B finds A on top and adds nothing. On returning to A the previous screen is B, and
    // without the isBack test B would be pushed and back would bounce between the two.
    if (!previous.empty() && (!top || top->name != previous) && !lastGoToSceneIsBack) {
        HistoryEntry entry{previous, {}};
        entry.options.params = std::move(params);
        // The recorded transition is inverted only if it led to this screen: arriving by fromRight
        // stores slideRight with the same time. Otherwise it belongs to another move, and the
        // effect is left empty.
        if (here == lastGoToSceneArgs.sceneName && lastGoToSceneArgs.options) {
            entry.options.effect = std::string(inverseEffect(lastGoToSceneArgs.options->effect));
            entry.options.time = lastGoToSceneArgs.options->time;
        } else {
            entry.options.effect.clear();
        }
        history_.pushTop(std::move(entry));
    }

    if (auto* button = backButton_.get()) button->setVisible(showBackButton && !history_.empty());
    lastSceneThatAddBackWasCalled = here;
    externalBackFuction = nullptr;
}

bool KtBack::goToBackScene() {
    if (externalBackFuction) {
        // Copied first: the action usually clears the field while it runs.
        auto action = externalBackFuction;
        action();
        return true;
    }
    // Hidden until the next addBack decides whether history remains to return to.
    hideBackButton();
    // An empty history means there is nowhere to return to; the key still counts as used.
    if (auto entry = history_.popTop()) {
        plat::GotoOptions options = std::move(entry->options);
        options.isBack = true;
        scenes_.gotoScene(entry->name, options);
    }
    return true;
}

// Precedence runs from the platform's panel to the replacement action and then the history. While
// a replacement action is set, the press is consumed too, but the action runs only on release; on
// the history path the press is left unhandled.
bool KtBack::onKey(const plat::KeyEvent& event) {
    const bool isBackKey = event.keyName == "back" || (isSimulator_ && event.keyName == "b");
    if (!isBackKey) return false;
    if (platformPanel && platformPanel(event.phase == plat::KeyPhase::Up)) return true;
    // An open menu or panel closes first, on any screen, the home screen too: it has no
    // history, so the check below would leave the key to the platform, which ends the app.
    if (externalBackFuction) return event.phase != plat::KeyPhase::Up || goToBackScene();
    if (scenes_.currentName() != lastSceneThatAddBackWasCalled) return false;
    if (event.phase != plat::KeyPhase::Up) return false;
    return goToBackScene();
}

void KtBack::setBackButton(plat::Display& display, const BackButtonOptions& options) {
    if (auto* old = backButton_.get()) old->removeSelf();
    backButton_ = {};
    if (options.image.empty()) return;
    // Left 10 and width 20 put the centre at x 20. A given y is the centre itself and replaces the
    // one worked out from top.
    plat::Image* button =
        display.stage().newImageRect(options.image.path, options.image.width, options.image.height);
    // Turned about its centre, so left and top stay its edges at any rotation.
    button->setPosition(options.left + options.image.width / 2,
                        options.top + options.image.height / 2);
    if (options.y) button->setY(*options.y);
    button->setRotation(options.rotation);
    // Stays hidden until addBack or showBackButton reveals it.
    button->setVisible(false);
    button->onTap = [this](const plat::TapEvent&) { return goToBackScene(); };
    backButton_ = plat::WeakRef<plat::Image>(button);
}

void KtBack::showBackButton() {
    if (auto* button = backButton_.get()) button->setVisible(true);
}

void KtBack::hideBackButton() {
    if (auto* button = backButton_.get()) button->setVisible(false);
}

plat::Image* KtBack::backButton() const {
    return backButton_.get();
}

}  // namespace vq

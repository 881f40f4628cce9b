#pragma once
// The app's screen history. Every go-to passes through a wrapper that remembers the last
// one; a screen that appears calls addBack, which pushes the screen it came from with
// the inverse of the transition that brought it; the back action pops and returns there.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "navigation/history-queue.h"
#include "platform/display/weak-ref.h"
#include "platform/scene/scene-manager.h"
#include "toolkit/image-catalogue.h"

namespace plat {
class Display;
class Image;
class Touch;
struct KeyEvent;
}  // namespace plat

namespace vq {

struct HistoryEntry {
    std::string name;
    plat::GotoOptions options;
};

struct LastGoTo {
    std::string sceneName;
    std::optional<plat::GotoOptions> options;  // absent before the first go-to
};

// The effect that undoes `effect`; one without an inverse is used unchanged.
std::string_view inverseEffect(std::string_view effect);

struct BackButtonOptions {
    ImageRecord image;  // the picture; an empty record makes no button
    double left = 10, top = 10;
    std::optional<double> y;
    double rotation = 180;
};

class KtBack {
public:
    // Installs the go-to wrapper and the back-key listener; the destructor removes both.
    KtBack(plat::SceneManager& scenes, plat::Touch& touch, bool isSimulator);
    ~KtBack();
    KtBack(const KtBack&) = delete;
    KtBack& operator=(const KtBack&) = delete;

    LastGoTo lastGoToSceneArgs;
    bool lastGoToSceneIsBack = false;
    std::string lastSceneThatAddBackWasCalled;
    // A replacement back action (an open menu or panel); screens may set it directly.
    std::function<void()> externalBackFuction;
    // What the platform shows over every screen (an alert, the advert) takes the key
    // before anything else: true while one is up; on the key's release it closes as its
    // cancel or its "✕" does.
    std::function<bool(bool release)> platformPanel;

    void addBack(bool showBackButton = true, plat::Params params = {});
    bool goToBackScene();
    void setBackFunction(std::function<void()> fn) { externalBackFuction = std::move(fn); }
    void cancelBackFunction() { externalBackFuction = nullptr; }
    void clearData() { history_.clear(); }

    void setBackButton(plat::Display& display, const BackButtonOptions& options);
    void showBackButton();
    void hideBackButton();
    plat::Image* backButton() const;

    const KtQueue<HistoryEntry>& history() const { return history_; }

    // Whether a key event was handled; exposed for the platform's listener.
    bool onKey(const plat::KeyEvent& event);

private:
    plat::SceneManager& scenes_;
    plat::Touch& touch_;
    bool isSimulator_;
    plat::SceneManager::GotoListenerId gotoListener_ = 0;
    std::uint64_t keyListener_ = 0;
    KtQueue<HistoryEntry> history_;
    plat::WeakRef<plat::Image> backButton_;  // owned by the display tree
};

}  // namespace vq

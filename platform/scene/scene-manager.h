#pragma once
// Scenes by name, the go-to between them with transition effects, and overlays.
//
// Order of a go-to from A to B with an effect:
//   A hide "will"; B create (first visit only); B show "will";
//   the effect runs over `time` ms (touches are blocked);
//   A hide "did" (A's view is hidden); B show "did".
// Without an effect (or time <= 0) all of it happens inside the call. An overlay over A
// is hidden (without effect) and removed before the go-to starts. A go-to to the
// current scene does nothing; to an unregistered scene logs and does nothing. A go-to
// while an effect runs finishes that effect at once first.
//
// Overlays: showOverlay(B) over A runs B create (if needed), B show "will", the effect
// on B's view only, B show "did". hideOverlay runs B hide "will", the effect, B hide
// "did", then removes B (destroy, view gone). A modal overlay swallows every touch that
// would reach what lies below it.
//
// Effects: "fade" (out then in), "crossFade", "slideLeft/Right/Up/Down" (both views
// move), "fromLeft/Right/Top/Bottom" (the new view moves in over the old), "zoomOutIn",
// "zoomInOut" and their "Fade", "Rotate" and "FadeRotate" forms (the old view zooms
// away in the first half, the new one zooms in in the second), "" = none. An unknown
// name acts as none (logged).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/params.h"
#include "platform/scene/scene.h"

namespace plat {

class Runtime;
class Display;
class Touch;
class Group;
class Rect;

struct GotoOptions {
    std::string effect = {};  // "" = none
    double time = 500;        // ms
    Params params = {};
    bool isModal = false;  // overlays only
    bool isBack = false;   // carried for the app's history; the manager ignores it
};

class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    SceneManager(Runtime& runtime, Display& display, Touch& touch);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void registerScene(const std::string& name, Factory factory);
    bool isRegistered(const std::string& name) const;

    void gotoScene(const std::string& name, const GotoOptions& options);
    // Told of every go-to before it is carried out (also one that is then ignored), in the
    // order listeners were added: the app's history learns where each screen came from.
    using GotoListener = std::function<void(const std::string& name, const GotoOptions& options)>;
    using GotoListenerId = std::uint64_t;
    GotoListenerId addGotoListener(GotoListener listener);
    void removeGotoListener(GotoListenerId id);

    void showOverlay(const std::string& name, const GotoOptions& options = {});
    void hideOverlay(const std::string& effect = "", double time = 500);

    // "current", "previous" or "overlay"; empty when there is none.
    std::string getSceneName(const std::string& which) const;
    const std::string& currentName() const { return current_; }
    const std::string& previousName() const { return previous_; }
    const std::string& overlayName() const { return overlay_; }

    // The scene object while it exists (created and not removed), else nullptr.
    Scene* getScene(const std::string& name) const;
    // Create without showing (view hidden). Does nothing for an existing scene.
    void loadScene(const std::string& name, const Params& params = {});
    // Destroy a scene that is not shown; its view and object are gone. Removing the shown
    // overlay hides it first; the current scene is refused (logged).
    void removeScene(const std::string& name);

    // Scene variables, shared by all scenes for the whole run.
    Params& variables() { return variables_; }
    template <class T>
    void setVariable(const std::string& key, T value) {
        variables_.set(key, std::move(value));
    }
    const std::any* getVariable(const std::string& key) const;

    // The group holding the scene views (Display::sceneLayer()).
    Group& stage();

    bool isTransitioning() const { return static_cast<bool>(effect_); }

private:
    struct Entry {
        Factory factory;
        std::unique_ptr<Scene> scene;
    };
    struct RunningEffect;

    Scene* ensureCreated(const std::string& name, const Params& params);
    void startEffect(const std::string& effect, double time, Group* outgoing, Group* incoming,
                     std::function<void()> done);
    void finishEffect();
    void onFrame(double time);
    void destroyScene(Entry& entry, const Params& params);

    std::map<GotoListenerId, GotoListener> gotoListeners_;
    GotoListenerId nextGotoListener_ = 1;
    Runtime& runtime_;
    Display& display_;
    Touch& touch_;
    std::map<std::string, Entry> scenes_;
    std::string current_, previous_, overlay_;
    Rect* modalBlocker_ = nullptr;
    Params variables_;
    std::unique_ptr<RunningEffect> effect_;
    std::vector<std::unique_ptr<Scene>> removed_;  // freed on the next frame
    std::uint64_t frameListener_ = 0;
};

}  // namespace plat

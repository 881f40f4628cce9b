/*
 * Keeps scenes by name and moves between them. gotoScene, showOverlay and hideOverlay send the
 * "will" phase, then give startEffect a closure that sends the "did" phase. That closure runs at
 * once when there is no effect; otherwise effect_ holds it while onFrame moves the views, until a
 * timer or a newer request calls finishEffect. At most one effect is held, so each of the three
 * finishes the running one before it touches the scenes. Closures find scenes again by name and
 * views through weak references, since either may be removed while an effect runs.
 */
#include "platform/scene/scene-manager.h"

#include "platform/display/display.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-effect.h"
#include "platform/touch/touch.h"

namespace plat {

const char* toString(ScenePhase phase) {
    return phase == ScenePhase::Will ? "will" : "did";
}

// Defined before the destructor below, because effect_ can only be destroyed where this type is
// complete.
struct SceneManager::RunningEffect {
    std::string effect;
    double start = 0, time = 0;
    WeakRef<Group> outgoing, incoming;
    std::function<void()> done;
    TimerHandle end;
};

namespace {
// Lives as long as the program, as SceneEvent holds its parameters by reference.
const Params kNoParams;
}

SceneManager::SceneManager(Runtime& runtime, Display& display, Touch& touch)
    : runtime_(runtime), display_(display), touch_(touch) {
    frameListener_ = runtime_.addFrameListener([this](const FrameEvent& e) { onFrame(e.time); },
                                               Runtime::FrameDemand::OnRequest);
}

// The frame listener and the end timer both capture this, so both must go before the object does.
// A running effect is dropped without calling its done, but its touch block is still given back.
SceneManager::~SceneManager() {
    runtime_.removeFrameListener(frameListener_);
    if (effect_) {
        runtime_.cancel(effect_->end);
        touch_.unblock();
    }
}

// Registering a name again replaces the factory only. A scene already built stays, and the new
// factory serves the next creation after that scene is removed.
void SceneManager::registerScene(const std::string& name, Factory factory) {
    scenes_[name].factory = std::move(factory);
}

bool SceneManager::isRegistered(const std::string& name) const {
    auto it = scenes_.find(name);
    return it != scenes_.end() && it->second.factory;
}

Scene* SceneManager::getScene(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second.scene.get();
}

std::string SceneManager::getSceneName(const std::string& which) const {
    if (which == "current") return current_;
    if (which == "previous") return previous_;
    if (which == "overlay") return overlay_;
    log("scene: getSceneName of unknown kind \"", which, "\"");
    return {};
}

Group& SceneManager::stage() {
    return display_.sceneLayer();
}

// Points into variables_, so it is good only until that key is erased; nullptr when the key is
// absent.
const std::any* SceneManager::getVariable(const std::string& key) const {
    return variables_.raw(key);
}

Scene* SceneManager::ensureCreated(const std::string& name, const Params& params) {
    auto it = scenes_.find(name);
    if (it == scenes_.end() || !it->second.factory) {
        log("scene: \"", name, "\" is not registered");
        return nullptr;
    }
    Entry& entry = it->second;
    if (entry.scene) return entry.scene.get();
    std::unique_ptr<Scene> scene = entry.factory();
    if (!scene) {
        log("scene: the factory of \"", name, "\" built nothing");
        return nullptr;
    }
    Group* view = display_.sceneLayer().newGroup();
    view->name = name;
    view->setVisible(false);
    scene->view = view;
    scene->sceneName = name;
    scene->manager = this;
    Scene* raw = scene.get();
    // Stored before create runs, so getScene finds the scene from inside its own create, and a
    // nested request for the same name gets this object instead of building a second one.
    entry.scene = std::move(scene);
    raw->create(SceneEvent{ScenePhase::Will, params, nullptr});
    return raw;
}

void SceneManager::loadScene(const std::string& name, const Params& params) {
    ensureCreated(name, params);
}

void SceneManager::destroyScene(Entry& entry, const Params& params) {
    if (!entry.scene) return;
    // Taken out of the entry first: during the destroy hook getScene already answers nullptr and a
    // nested removal does nothing. The factory stays, so a later visit builds the scene afresh.
    std::unique_ptr<Scene> scene = std::move(entry.scene);
    scene->destroy(SceneEvent{ScenePhase::Did, params, nullptr});
    if (scene->view) scene->view->removeSelf();
    scene->view = nullptr;
    // The scene may be running one of its own callbacks (a button that closes it): free later.
    removed_.push_back(std::move(scene));
}

void SceneManager::removeScene(const std::string& name) {
    if (name == current_ && !name.empty()) {
        log("scene: removeScene of the current scene \"", name, "\" refused");
        return;
    }
    if (name == overlay_ && !name.empty()) {
        // With the default empty effect this completes inside the call, so the overlay is already
        // destroyed on return.
        hideOverlay();
        return;
    }
    auto it = scenes_.find(name);
    if (it == scenes_.end() || !it->second.scene) return;
    destroyScene(it->second, kNoParams);
}

void SceneManager::startEffect(const std::string& effect, double time, Group* outgoing,
                               Group* incoming, std::function<void()> done) {
    if (!effect.empty() && !isKnownEffect(effect))
        log("scene: unknown effect \"", effect, "\"; none used");
    // Written as !(time > 0) so that NaN counts as no effect too, along with zero and negative
    // times.
    if (effect.empty() || !isKnownEffect(effect) || !(time > 0)) {
        done();
        log("scene: \"", current_, "\" shown, taking touches");
        return;
    }
    effect_ = std::make_unique<RunningEffect>(
        RunningEffect{effect, runtime_.now(), time, WeakRef<Group>(outgoing),
                      WeakRef<Group>(incoming), std::move(done), TimerHandle{}});
    // Ends at its own time, not at the next frame after it: the last frame shows the new
    // scene in place and it takes touches from then on.
    effect_->end = runtime_.timerPerformWithDelay(time, [this](const TimerEvent&) {
        // This timer has fired, so its handle is emptied and the cancel in finishEffect has
        // nothing to stop. effect_ is sure to be set here, since finishing early cancels the
        // timer.
        effect_->end = {};
        finishEffect();
    });
    // Paired with the unblock in finishEffect, or in the destructor if the effect never finishes.
    touch_.block();
    runtime_.requestFrame();
    // Places the views for progress 0 straight away. The new view is already visible, and without
    // this it could be seen at rest before the first frame moves it; slideLeft, for example,
    // starts it one screen width to the right.
    applySceneEffect(effect, 0, outgoing, incoming, display_.contentWidth(),
                     display_.contentHeight());
}

void SceneManager::finishEffect() {
    if (!effect_) return;
    // effect_ is emptied before done runs, because the hooks called there may start another go-to
    // or overlay. That nested call must find no effect to finish, and the one it starts must not
    // be overwritten here.
    std::unique_ptr<RunningEffect> e = std::move(effect_);
    runtime_.cancel(e->end);
    resetSceneView(e->outgoing.get());
    resetSceneView(e->incoming.get());
    // The zoom effects hide the new view during their first half, so an effect cut short there
    // would otherwise leave it hidden.
    if (Group* in = e->incoming.get()) in->setVisible(true);
    touch_.unblock();
    e->done();
    log("scene: \"", current_, "\" shown, taking touches");
}

void SceneManager::onFrame(double time) {
    removed_.clear();
    if (!effect_) return;
    const double left = effect_->start + effect_->time - time;
    if (left <= 0) {
        finishEffect();
        return;
    }
    // The end comes within half a frame: a frame drawn now could only make it late.
    if (left < Runtime::kFrameMs / 2) return;
    // With start 1000 and time 500, a frame at 1200 has 300 ms left and p = 0.4. A frame at 1495
    // has 5 ms left, under the half frame of about 8.3 ms, so it returned above and leaves the end
    // to the timer.
    const double p = (time - effect_->start) / effect_->time;
    // Asks for one frame at a time; the listener is OnRequest, so without this the movement would
    // stop.
    runtime_.requestFrame();
    applySceneEffect(effect_->effect, p, effect_->outgoing.get(), effect_->incoming.get(),
                     display_.contentWidth(), display_.contentHeight());
}

SceneManager::GotoListenerId SceneManager::addGotoListener(GotoListener listener) {
    const GotoListenerId id = nextGotoListener_++;
    gotoListeners_.emplace(id, std::move(listener));
    return id;
}

void SceneManager::removeGotoListener(GotoListenerId id) {
    gotoListeners_.erase(id);
}

void SceneManager::gotoScene(const std::string& name, const GotoOptions& options) {
    // A copy: a listener may add or remove listeners.
    const auto listeners = gotoListeners_;
    for (const auto& [id, listener] : listeners) listener(name, options);
    if (name == current_) {
        log("scene: go-to of the current scene \"", name, "\" ignored");
        return;
    }
    if (!isRegistered(name)) {
        log("scene: go-to of unknown scene \"", name, "\" ignored");
        return;
    }
    // Runs the pending "did" hooks, which may change current_, so the old scene is looked up only
    // after this.
    finishEffect();
    if (!overlay_.empty()) hideOverlay();

    Scene* old = getScene(current_);
    if (old) old->hide(SceneEvent{ScenePhase::Will, options.params, nullptr});
    Scene* next = ensureCreated(name, options.params);
    if (!next) return;
    // The names change before the show hook runs, so a scene asking the manager there sees itself
    // as current.
    previous_ = current_;
    current_ = name;
    next->view->toFront();
    next->view->setVisible(true);
    next->show(SceneEvent{ScenePhase::Will, options.params, nullptr});

    WeakRef<Group> oldView(old ? old->view : nullptr);
    const std::string oldName = old ? old->sceneName : std::string();
    // Copies the parameters, since the caller's options may be gone when the effect ends. If the
    // old scene was removed meanwhile, both lookups come back empty and its steps are skipped.
    auto done = [this, oldView, oldName, name, params = options.params] {
        if (Group* v = oldView.get()) {
            v->setVisible(false);
            resetSceneView(v);
        }
        if (Scene* o = getScene(oldName)) o->hide(SceneEvent{ScenePhase::Did, params, nullptr});
        if (Scene* n = getScene(name)) n->show(SceneEvent{ScenePhase::Did, params, nullptr});
    };
    startEffect(options.effect, options.time, oldView.get(), next->view, std::move(done));
}

void SceneManager::showOverlay(const std::string& name, const GotoOptions& options) {
    if (name == overlay_ || name == current_) {
        log("scene: overlay \"", name, "\" is already shown; ignored");
        return;
    }
    if (!isRegistered(name)) {
        log("scene: overlay of unknown scene \"", name, "\" ignored");
        return;
    }
    finishEffect();
    if (!overlay_.empty()) hideOverlay();
    Scene* overlay = ensureCreated(name, options.params);
    if (!overlay) return;
    overlay_ = name;
    Group* view = overlay->view;
    if (options.isModal) {
        // Swallows everything that would reach the scenes below.
        Rect* blocker = view->newRect(display_.contentWidth() / 2, display_.contentHeight() / 2,
                                      display_.contentWidth(), display_.contentHeight());
        blocker->name = "modal-blocker";
        blocker->setVisible(false);
        // Not drawn, yet still able to take touches. It goes in at index 0, ahead of the children
        // the overlay's create has already added.
        blocker->setHitTestable(true);
        blocker->onTouch = [](const TouchEvent&) { return true; };
        blocker->onTap = [](const TapEvent&) { return true; };
        view->insert(0, blocker);
    }
    view->toFront();
    view->setVisible(true);
    Scene* parent = getScene(current_);
    overlay->show(SceneEvent{ScenePhase::Will, options.params, parent});
    auto done = [this, name, params = options.params] {
        if (Scene* o = getScene(name))
            o->show(SceneEvent{ScenePhase::Did, params, getScene(current_)});
    };
    startEffect(options.effect, options.time, nullptr, view, std::move(done));
}

void SceneManager::hideOverlay(const std::string& effect, double time) {
    if (overlay_.empty()) {
        log("scene: hideOverlay without an overlay; ignored");
        return;
    }
    finishEffect();
    const std::string name = overlay_;
    Scene* overlay = getScene(name);
    // Reached when hideOverlay is called again while the overlay's hide effect runs: finishEffect
    // has just completed that hide and cleared overlay_, so name is empty.
    if (!overlay) {
        overlay_.clear();
        return;
    }
    overlay->hide(SceneEvent{ScenePhase::Will, kNoParams, getScene(current_)});
    auto done = [this, name] {
        // The name stays set throughout the effect and is cleared before the "did" hook, so that
        // hook already sees no overlay.
        if (overlay_ == name) overlay_.clear();
        auto it = scenes_.find(name);
        if (it == scenes_.end() || !it->second.scene) return;
        it->second.scene->hide(SceneEvent{ScenePhase::Did, kNoParams, getScene(current_)});
        destroyScene(it->second, kNoParams);
    };
    startEffect(effect, time, overlay->view, nullptr, std::move(done));
}

}  // namespace plat

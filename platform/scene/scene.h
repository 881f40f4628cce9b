#pragma once
// One screen: a view group and the phase hooks the scene manager calls.
#include <string>

#include "platform/scene/params.h"

namespace plat {

class Group;
class SceneManager;

enum class ScenePhase { Will, Did };
const char* toString(ScenePhase phase);  // "will", "did"

struct SceneEvent {
    ScenePhase phase = ScenePhase::Will;  // meaningful for show and hide
    const Params& params;                 // the go-to's (or overlay's) parameters
    // For an overlay's phases: the scene it lies over; else nullptr.
    class Scene* parent = nullptr;
};

class Scene {
public:
    virtual ~Scene() = default;

    // Build the view; called once, before the first show (or by loadScene).
    virtual void create(const SceneEvent&) {}
    virtual void show(const SceneEvent&) {}
    virtual void hide(const SceneEvent&) {}
    // The view is removed right after this returns.
    virtual void destroy(const SceneEvent&) {}

    // Set by the manager before create; owned by the display tree.
    Group* view = nullptr;
    std::string sceneName;
    SceneManager* manager = nullptr;
};

}  // namespace plat

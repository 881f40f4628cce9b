#pragma once
// The connection-lost screen: over the screen whose request found no connection, or in
// place of the splash screen during boot. Its one button probes and, on success, resends
// the failed request (overlay) or returns to the splash screen (scene).
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/scene-manager.h"
#include "platform/scene/scene.h"

namespace plat {
class DisplayObject;
class Text;
}  // namespace plat

namespace vq {

struct Context;
class Button;

inline constexpr const char* kSceneNoInternet = "scene-no-internet";

class SceneNoInternet : public plat::Scene {
public:
    explicit SceneNoInternet(Context& ctx);

    void create(const plat::SceneEvent& event) override;
    void show(const plat::SceneEvent& event) override;
    void hide(const plat::SceneEvent& event) override;

    struct ComingFrom {
        std::string sceneName;
        std::optional<plat::GotoOptions> sceneParams;
    };
    const ComingFrom& comingFrom() const { return comingFrom_; }
    bool isOverlay() const { return isOverlay_; }

    plat::Text* title = nullptr;
    plat::Text* line = nullptr;
    Button* button = nullptr;

private:
    void reset();
    void retry();
    void removeLoading();

    Context& ctx_;
    ComingFrom comingFrom_;
    bool isOverlay_ = false;
    bool resending_ = false;  // the check found the connection: the request goes again
    plat::DisplayObject* loading_ = nullptr;
};

// Makes the screen known to the scene manager under kSceneNoInternet.
void registerSceneNoInternet(Context& ctx);

// What a request that found no connection does (start-up wires the service client's
// onConnectionLost here): replace the splash screen, or lay the connection-lost screen
// over the current one.
void showConnectionLost(Context& ctx);

}  // namespace vq

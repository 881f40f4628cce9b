#pragma once
// Which sections send push notifications: one switch per section preference. The
// device's tags are read before the switches can be touched; a change that does not
// reach the push service puts its switch back.
#include <string>
#include <vector>

#include "platform/scene/scene.h"

namespace plat {
class Group;
class Image;
}  // namespace plat

namespace vq {

struct Context;
class Switch;
class TopBar;

class SceneSettings : public plat::Scene {
public:
    explicit SceneSettings(Context& ctx) : ctx(ctx) {}

    void create(const plat::SceneEvent& event) override;
    void show(const plat::SceneEvent& event) override;

    TopBar* topBar = nullptr;
    plat::Group* panel = nullptr;  // hidden until the tags have arrived
    // One per preference, in their order.
    std::vector<Switch*> switches;

private:
    void changed(Switch& control, const std::string& id, bool value);

    Context& ctx;
    plat::Image* loading_ = nullptr;
};

}  // namespace vq

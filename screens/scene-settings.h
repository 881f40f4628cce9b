#pragma once
// Which sections send push notifications: one switch per section preference. The
// device's tags are read before the switches can be touched; a change that does not
// reach the push service puts its switch back.
#include <string>
#include <vector>

#include "screens/section-screen.h"
#include "support/lifetime.h"

namespace plat {
class Group;
class Image;
}  // namespace plat

namespace vq {

class Switch;

class SceneSettings : public SectionScreen {
public:
    explicit SceneSettings(Context& ctx) : SectionScreen(ctx, "scene-settings") {}

    plat::Group* panel = nullptr;  // hidden until the tags have arrived
    // One per preference, in their order.
    std::vector<Switch*> switches;

protected:
    void build(const plat::SceneEvent& event) override;

private:
    void changed(Switch& control, const std::string& id, bool value);

    plat::Image* loading_ = nullptr;
    Lifetime lifetime_;
};

}  // namespace vq

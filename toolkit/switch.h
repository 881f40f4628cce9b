#pragma once
// newSwitch: the on/off switch of the settings, from the catalogue's switch pictures; the
// knob slides and the off picture uncovers the on picture.
#include <functional>
#include <optional>
#include <string>

#include "platform/display/container.h"
#include "platform/display/group.h"
#include "toolkit/placement.h"

namespace plat {
class Image;
}

namespace vq {

struct Environment;

struct SwitchEvent {
    bool newStatus = false;
    std::string id;
    plat::DisplayObject* target = nullptr;
};

struct SwitchOptions {
    plat::Group* parent = nullptr;
    std::string id;
    std::string accessibleName;           // the setting it turns on and off
    std::optional<double> width, height;  // the switch-off picture's size when absent
    Placement position;                   // x, else right; y
    bool initialSwitchState = false;
    std::function<void(const SwitchEvent&)> onChange;  // changes the user made
};

class Switch : public plat::Group {
public:
    static constexpr double kDurationMs = 1500;

    Switch(plat::Display& display, Environment& env, SwitchOptions options);

    bool currentStatus = false;
    // Animates to status (even when already there) without calling onChange.
    void setStatus(bool status, bool disableAnimation = false);
    bool isBusy() const { return busy_; }

    plat::Image* on = nullptr;
    plat::Container* cover = nullptr;
    plat::Image* knob = nullptr;

private:
    void change(bool status, bool disableAnimation, bool fromUser);

    Environment& env_;
    SwitchOptions options_;
    double width_ = 0, height_ = 0;
    bool busy_ = false;
};

Switch* newSwitch(Environment& env, SwitchOptions options);

}  // namespace vq

#pragma once
// What the app may ask the system about the device it runs on.
#include <ctime>
#include <optional>
#include <string>

#include "platform/system/device-profile.h"

namespace plat {

class SystemInfo {
public:
    explicit SystemInfo(DeviceProfile profile = defaultDeviceProfile(), bool simulator = false);

    // "device" or "simulator".
    const std::string& environment() const { return environment_; }
    bool isSimulator() const { return environment_ == "simulator"; }
    // In the simulator this is the host's name ("Mac OS X", "Win", "Linux").
    const std::string& platformName() const { return platformName_; }
    const std::string& platformVersion() const { return profile_.platformVersion; }
    const std::string& model() const { return profile_.model; }
    const std::string& targetStore() const { return profile_.targetStore; }
    int pixelWidth() const { return profile_.pixelWidth; }
    int pixelHeight() const { return profile_.pixelHeight; }
    double contentScale() const { return profile_.contentScale; }
    double contentWidth() const { return profile_.contentWidth(); }
    double contentHeight() const { return profile_.contentHeight(); }
    // Content units.
    double statusBarHeight() const { return profile_.statusBarHeight; }
    const DeviceProfile& profile() const { return profile_; }
    // The date and time of day; a fixed one makes pictures of dated content the same on
    // every day (the screen tour's goldens).
    std::time_t wallTime() const { return fixedTime_ ? *fixedTime_ : std::time(nullptr); }
    void fixWallTime(std::time_t t) { fixedTime_ = t; }

private:
    DeviceProfile profile_;
    std::string environment_;
    std::string platformName_;
    std::optional<std::time_t> fixedTime_;
};

}  // namespace plat

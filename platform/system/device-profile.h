#pragma once
// The devices the app can be run as: screen, scale and what the system reports.
#include <span>
#include <string>
#include <string_view>

namespace plat {

struct DeviceProfile {
    std::string name;             // the --device name, e.g. "iphone"
    std::string platformName;     // "iPhone OS", "Android", "WinPhone", "HTML5"
    std::string platformVersion;  // e.g. "7.1"
    std::string model;            // as the device reports it, e.g. "iPhone", "KFTHWI"
    std::string targetStore;      // "apple", "google", "amazon", "windows", "none"
    int pixelWidth = 0;
    int pixelHeight = 0;
    double contentScale = 1;     // pixels per content unit
    double statusBarHeight = 0;  // content units

    double contentWidth() const { return pixelWidth / contentScale; }
    double contentHeight() const { return pixelHeight / contentScale; }
};

// Every known profile, the default ("iphone") first.
std::span<const DeviceProfile> deviceProfiles();

// nullptr when no profile has that name.
const DeviceProfile* findDeviceProfile(std::string_view name);

const DeviceProfile& defaultDeviceProfile();

// The platform name the development simulator reports on this host.
std::string hostPlatformName();

}  // namespace plat

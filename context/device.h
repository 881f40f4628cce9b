#pragma once
// The device and store the app runs for, classified once at start.
#include <string>

namespace plat {
class SystemInfo;
}

namespace vq {

// What the classification reads from the system.
struct DeviceFacts {
    std::string environment;  // "simulator" or "device"
    std::string platformName;
    std::string platformVersion;
    std::string model;  // as reported
    std::string targetStore;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

struct Device {
    bool isApple = false, is_iPad = false, is_iOS7 = false;
    bool isAndroid = false, isGoogle = false, isKindleFire = false, isFireTV = false;
    bool isNook = false, isGlass = false, isHTML5 = false, isWindows = false;
    bool isTall = false;
    bool isSimulator = false, isSimulatorMac = false, isSimulatorWin = false;
    std::string OS = "unknown";  // "ios", "android", "windows" or "unknown"
    std::string store;
    std::string model;         // lower case
    std::string platformName;  // kept for the store name of Windows Phone
};

Device classifyDevice(const DeviceFacts& facts);
DeviceFacts deviceFacts(const plat::SystemInfo& system);

// "iTunes", "Google Play", "Amazon", "Windows Phone", or empty for any other device.
std::string storeName(const Device& device);

}  // namespace vq

#include "platform/system/device-profile.h"

#include <array>

namespace plat {

namespace {

// Status-bar heights in points as the devices draw them: 20 on iOS, 25 on KitKat-era
// Android phones, 24 on Fire OS and Windows Phone (32 px on its 480-px-wide grid).
const std::array<DeviceProfile, 7> kProfiles{{
    {"iphone", "iPhone OS", "7.1", "iPhone", "apple", 640, 1136, 2, 20},
    {"iphone-plus", "iPhone OS", "8.1", "iPhone", "apple", 1242, 2208, 3, 20},
    {"ipad", "iPhone OS", "7.1", "iPad", "apple", 1536, 2048, 2, 20},
    {"android", "Android", "4.4.4", "Nexus 5", "google", 1080, 1920, 3, 25},
    {"kindle", "Android", "4.2.2", "KFTHWI", "amazon", 1200, 1920, 2, 24},
    {"winphone", "WinPhone", "8.1", "Lumia 1520", "windows", 1080, 1920, 3, 24},
    {"html5", "HTML5", "1.0", "Browser", "none", 640, 1136, 2, 0},
}};

}  // namespace

std::span<const DeviceProfile> deviceProfiles() {
    return kProfiles;
}

const DeviceProfile* findDeviceProfile(std::string_view name) {
    for (const auto& p : kProfiles)
        if (p.name == name) return &p;
    return nullptr;
}

const DeviceProfile& defaultDeviceProfile() {
    return kProfiles.front();
}

std::string hostPlatformName() {
#if defined(__APPLE__)
    return "Mac OS X";
#elif defined(_WIN32)
    return "Win";
#else
    return "Linux";
#endif
}

}  // namespace plat

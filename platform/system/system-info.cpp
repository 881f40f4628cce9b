/*
 * Keeps a device profile and settles at construction which environment and platform name are
 * reported.
 */
#include "platform/system/system-info.h"

#include <utility>

namespace plat {

// platformName_ reads the member profile_, since the parameter has been moved from by then.
SystemInfo::SystemInfo(DeviceProfile profile, bool simulator)
    : profile_(std::move(profile)),
      environment_(simulator ? "simulator" : "device"),
      platformName_(simulator ? hostPlatformName() : profile_.platformName) {}

}  // namespace plat

/*
 * Turns raw system facts into device flags, then derives the OS and store names from those flags.
 * The model is tested before the platform name, and whatever matches no earlier branch counts as
 * Android.
 */
#include "context/device.h"

#include "platform/system/system-info.h"
#include "support/utf8.h"

namespace vq {

namespace {

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.starts_with(prefix);
}

}  // namespace

Device classifyDevice(const DeviceFacts& f) {
    Device d;
    if (f.environment == "simulator") {
        d.isSimulator = true;
        if (f.platformName == "Mac OS X")
            d.isSimulatorMac = true;
        else if (f.platformName == "Win")
            d.isSimulatorWin = true;
    }
    // 640 by 1136 gives 1.775 and is tall; 640 by 960 gives exactly 1.5 and is not. The width test
    // prevents a division by zero.
    d.isTall = f.pixelWidth > 0 && static_cast<double>(f.pixelHeight) / f.pixelWidth > 1.5;

    const std::string platform = lowerCase(f.platformName);
    if (startsWith(f.model, "iP")) {
        d.isApple = true;
        d.is_iOS7 = startsWith(f.platformVersion, "7");
        d.is_iPad = startsWith(f.model, "iPad");
    } else if (platform == "html5") {
        d.isHTML5 = true;
    } else if (platform == "winphone") {
        d.isWindows = true;
    } else {
        // Google is the default store; each special model below clears isGoogle but stays Android.
        d.isAndroid = d.isGoogle = true;
        if (f.model == "Kindle Fire" || f.model == "WFJWI" || startsWith(f.model, "KF"))
            d.isKindleFire = true, d.isGoogle = false;
        if (f.model == "AFTB") d.isFireTV = true, d.isGoogle = false;
        if (startsWith(f.model, "Nook") || startsWith(f.model, "BNRV"))
            d.isNook = true, d.isGoogle = false;
        // substr from 0 accepts a model shorter than five characters, even an empty one.
        if (lowerCase(f.model.substr(0, 5)) == "glass") d.isGlass = true, d.isGoogle = false;
    }

    d.OS = d.isApple ? "ios" : d.isAndroid ? "android" : d.isWindows ? "windows" : "unknown";
    d.store = f.targetStore;
    d.model = lowerCase(f.model);
    d.platformName = f.platformName;
    return d;
}

DeviceFacts deviceFacts(const plat::SystemInfo& s) {
    return {s.environment(), s.platformName(), s.platformVersion(), s.model(),
            s.targetStore(), s.pixelWidth(),   s.pixelHeight()};
}

// Fire TV, Nook and Glass devices get an empty name, since isGoogle was cleared for them.
std::string storeName(const Device& d) {
    if (d.isApple) return "iTunes";
    if (d.isGoogle) return "Google Play";
    if (d.isKindleFire) return "Amazon";
    if (d.platformName == "WinPhone") return "Windows Phone";
    return {};
}

}  // namespace vq

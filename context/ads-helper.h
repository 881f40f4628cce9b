#pragma once
// Interstitial adverts on one screen entry in seven (counted over all screens).
#include <functional>
#include <string>
#include <vector>

#include "context/app-config.h"
#include "platform/runtime/timer.h"
#include "platform/services/advert-event.h"

namespace plat {
class AdvertClient;
class Runtime;
}  // namespace plat

namespace vq {

// The advert service's operations, by role.
struct AdvertService {
    std::function<void(const std::string& provider, const std::string& unitId,
                       std::function<void(const plat::AdvertEvent&)> listener)>
        init;
    std::function<void()> load;
    std::function<bool()> isLoaded;
    std::function<void()> show;
};

AdvertService advertServiceOf(plat::AdvertClient& client);

class AdsHelper {
public:
    // Initialises the service at once: the platform's unit, and on every platform but
    // iOS ("iPhone OS") a first interstitial is loaded.
    AdsHelper(plat::Runtime& runtime, AdvertService service, const AdsConfig& ads,
              std::string platformName);
    ~AdsHelper();
    AdsHelper(const AdsHelper&) = delete;
    AdsHelper& operator=(const AdsHelper&) = delete;

    // Called by a screen when it is entered; shows an advert on the first entry and
    // every showSkip-th after it. Off iOS only a loaded advert shows, after delay ms.
    void showInterstitial(double delay = 0);

    int counter() const { return counter_; }

private:
    bool isIOS() const { return platformName_ == "iPhone OS"; }

    plat::Runtime& runtime_;
    AdvertService service_;
    int showSkip_;
    std::string platformName_;
    int counter_ = 0;
    std::vector<plat::TimerHandle> pending_;
};

}  // namespace vq

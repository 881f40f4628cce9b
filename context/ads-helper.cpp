/*
 * Shows interstitial adverts on some of the calls that ask for one. The constructor picks the
 * platform's unit and starts the service; off iOS it also loads an advert ahead and loads again
 * after each one shown.
 */
#include "context/ads-helper.h"

#include <algorithm>

#include "platform/runtime/runtime.h"
#include "platform/services/advert-client.h"

namespace vq {

AdvertService advertServiceOf(plat::AdvertClient& client) {
    // The closures refer to the client without owning it, so it must outlive every copy of this
    // service.
    return {[&client](const std::string& provider, const std::string& unit,
                      std::function<void(const plat::AdvertEvent&)> listener) {
                client.init(provider, unit, std::move(listener));
            },
            [&client] { client.load(); }, [&client] { return client.isLoaded(); },
            [&client] { client.show(); }};
}

AdsHelper::AdsHelper(plat::Runtime& runtime, AdvertService service, const AdsConfig& ads,
                     std::string platformName)
    : runtime_(runtime),
      service_(std::move(service)),
      showSkip_(std::max(1, ads.showSkip)),
      platformName_(std::move(platformName)) {
    std::string unit;
    if (platformName_ == "Android")
        unit = ads.ANDROID_AD_UNIT_ID;
    else if (isIOS())
        unit = ads.IOS_AD_UNIT_ID;

    // The listener holds copies, not this: the service may outlive the helper.
    auto reload = isIOS() ? std::function<void()>() : service_.load;
    if (service_.init)
        service_.init(ads.provider, unit, [reload](const plat::AdvertEvent& e) {
            if (!e.isError && e.phase == "shown" && reload) reload();
        });
    if (!isIOS() && service_.load) service_.load();
}

AdsHelper::~AdsHelper() {
    // The timer callbacks capture this, so none may fire after the helper is gone.
    for (auto handle : pending_) runtime_.cancel(handle);
}

void AdsHelper::showInterstitial(double delay) {
    if (counter_ == 0) {
        if (isIOS()) {
            if (service_.show) service_.show();
        } else {
            // Drops handles of finished timers, so the list does not grow with each advert.
            std::erase_if(pending_, [this](plat::TimerHandle h) { return !runtime_.isPending(h); });
            pending_.push_back(
                runtime_.timerPerformWithDelay(delay, [this](const plat::TimerEvent&) {
                    // Checked when the delay ends, which gives an advert still loading time to
                    // arrive.
                    if (service_.isLoaded && service_.isLoaded() && service_.show) service_.show();
                }));
        }
    }
    // Advances even if nothing was shown. With showSkip_ 3 the counter runs 0, 1, 2, 0, so one
    // call in three tries an advert.
    counter_ = (counter_ + 1) % showSkip_;
}

}  // namespace vq

#pragma once
// Stand-in for an interstitial advert service: loading takes a short while, and
// showing draws a full-screen house advert of the label with a close button.
#include <functional>
#include <memory>
#include <string>

#include "platform/services/advert-event.h"

namespace plat {

class Native;

class AdvertClient {
public:
    static constexpr double kLoadDelayMs = 500;
    static constexpr double kFadeInMs = 300;

    explicit AdvertClient(Native& native);
    ~AdvertClient();
    AdvertClient(const AdvertClient&) = delete;
    AdvertClient& operator=(const AdvertClient&) = delete;

    void init(std::string provider, std::string unitId,
              std::function<void(const AdvertEvent&)> listener);
    // Without a unit id the load fails with an error event.
    void load();
    bool isLoaded() const;
    // Shows the loaded advert, or loads one and shows it when it is ready; "shown"
    // follows once the advert is up.
    void show();
    bool isShowing() const;
    // Closes the shown advert as its "✕" does (the back key); false when none is up.
    bool close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat

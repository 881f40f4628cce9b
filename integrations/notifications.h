#pragma once
// Push notifications: the five section preferences kept as device tags at the push
// service, and the routing of an opened notification to its section.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/timer.h"
#include "support/lifetime.h"

namespace plat {
struct Platform;
}

namespace vq {

class Notifications {
public:
    struct Preference {
        std::string id, label;
        bool value = false;
    };

    // Probes the connection (the service client's hasInternet).
    using HasInternet = std::function<void(std::function<void(bool connected)>)>;

    // Whether the boot stopped on the connection-lost screen and waits for a retry.
    using BootHeld = std::function<bool()>;

    // In the simulator the device's tags are not read.
    Notifications(plat::Platform& platform, HasInternet hasInternet, bool isSimulator,
                  BootHeld bootHeld = {});

    // The module's first load in a run: on the app's first run the five default tags go
    // to the push service, once. Later calls do nothing.
    void load(bool isFirstRun);

    // The records themselves, in their fixed order.
    std::vector<Preference>& getNotificationsPreferences() { return preferences; }

    // Sets the section at once; onDone(true) once the tag change reached the push
    // service, onDone(false) without a connection. Not called without a push client.
    void updateNotificationPreference(const std::string& id, bool value,
                                      std::function<void(bool)> onDone);

    // Reads the device's tags into the preferences (a section without its tag is off),
    // then calls onDone.
    void downloadNotificationSettings(std::function<void()> onDone);

    // The open handler: only the additional data matters.
    void DidReceiveRemoteNotification(const std::string& message,
                                      const nlohmann::json& additionalData, bool isActive);

    // The default tags, as sent on a first run.
    static nlohmann::json defaultTags();

private:
    void goToSectionAfterSplash(const std::string& scene);
    void routeOnce(const std::string& scene);
    bool booting() const;

    plat::Platform& platform_;
    HasInternet hasInternet_;
    BootHeld bootHeld_;
    bool isSimulator_;
    std::vector<Preference> preferences;
    bool loaded = false;
    plat::TimerHandle routing;  // the timer that waits for the splash to be left
    int routingTriesLeft = 0;
    Lifetime lifetime_;
};

}  // namespace vq

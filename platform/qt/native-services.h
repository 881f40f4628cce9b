#pragma once
// Builds the native facilities and the push, analytics and advert clients for one run
// of the app on Qt, and fills them into the platform record.
#include <memory>
#include <string>

#include "platform/native/native.h"
#include "platform/platform.h"
#include "platform/qt/native-host-qt.h"
#include "platform/qt/native-notify.h"
#include "platform/qt/native-system-events.h"
#include "platform/services/advert-client.h"
#include "platform/services/analytics-client.h"
#include "platform/services/push-client.h"

namespace plat {
class Display;
class Files;
class Runtime;
}  // namespace plat

namespace plat::qt {

class NativeServices {
public:
    struct Options {
        std::string appName;
        std::string photoLibrary;  // empty: the user's pictures folder / appName
    };

    // Needs the Qt application. Tags and the analytics log live in the documents folder.
    NativeServices(Runtime& runtime, Display& display, const Files& files, Options options);
    ~NativeServices();

    void fill(Platform& platform);

    QtNativeHost& host() { return host_; }
    Native& native() { return native_; }
    PushClient& push() { return push_; }
    AnalyticsClient& analytics() { return analytics_; }
    AdvertClient& adverts() { return adverts_; }
    SystemEventBridge& systemEvents() { return systemEvents_; }

    // Takes notifications from later launches ("velimar-app --notify ...") of the same
    // user and data folder, and shows the window for them.
    void listenForNotifications();
    // A notification the user opened; reaches the push client's open handler.
    void openNotification(const std::string& payload, bool appActive);

private:
    Options options_;
    std::string notifyName_;
    QtNativeHost host_;
    Native native_;
    PushClient push_;
    AnalyticsClient analytics_;
    AdvertClient adverts_;
    SystemEventBridge systemEvents_;
    std::unique_ptr<NotifyServer> notify_;
};

// True when a running instance of appName on the same data folder took the payload
// (kShowOnlyPayload: none), so this launch can end. Needs the Qt application.
bool handOverNotification(const std::string& appName, const std::filesystem::path& dataDir,
                          const std::string& payload);

}  // namespace plat::qt

/*
 * Builds the app's native services around one host and lends them to the platform. A notification
 * from another launch arrives through the notify server, is parsed in openNotification and ends in
 * the push service.
 */
#include "platform/qt/native-services.h"

#include "platform/files/files.h"
#include "platform/native/native-record.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/services/notification-payload.h"

namespace plat::qt {

// Members are set up in the order the class declares them, so options_ must precede notifyName_
// and host_, host_ must precede native_, and native_ the services built on it. The posting
// function holds runtime by reference, so runtime must outlive its use.
NativeServices::NativeServices(Runtime& runtime, Display& display, const Files& files,
                               Options options)
    : options_(std::move(options)),
      notifyName_(notifyServerName(options_.appName, files.dir(Directory::Documents))),
      host_([&runtime](std::function<void()> fn) { runtime.post(std::move(fn)); },
            options_.photoLibrary.empty() ? QtNativeHost::standardPhotoLibrary(options_.appName)
                                          : options_.photoLibrary),
      native_(runtime, display, host_),
      push_(native_, files.pathFor("push-tags.json", Directory::Documents).string()),
      analytics_(native_.record(), files.pathFor("analytics.log", Directory::Documents).string()),
      adverts_(native_),
      systemEvents_(native_) {}

NativeServices::~NativeServices() = default;

// Lends plain pointers: this object must outlive the platform's use of them.
void NativeServices::fill(Platform& platform) {
    platform.native = &native_;
    platform.push = &push_;
    platform.analytics = &analytics_;
    platform.adverts = &adverts_;
}

void NativeServices::listenForNotifications() {
    notify_ = std::make_unique<NotifyServer>(notifyName_, [this](const std::string& payload) {
        // Another launch of the app: this one comes forward instead of a second window.
        host_.showWindow();
        // Compared as exact text, so "{ }" would go on as a notification.
        if (payload != kShowOnlyPayload) openNotification(payload, systemEvents_.isActive());
    });
}

void NativeServices::openNotification(const std::string& payload, bool appActive) {
    const auto notification = parseNotificationPayload(payload);
    if (!notification) {
        log("notify: not a JSON object, ignored");
        return;
    }
    log("notify: a notification was opened");
    push_.receive(*notification, true, appActive);
}

// Both arguments must match the running instance's, whose folder is its Documents directory;
// otherwise the socket name differs and the call returns false.
bool handOverNotification(const std::string& appName, const std::filesystem::path& dataDir,
                          const std::string& payload) {
    return sendToRunningInstance(notifyServerName(appName, dataDir), payload);
}

}  // namespace plat::qt

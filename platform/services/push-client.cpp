/*
 * Acts as a push service inside the process: notifications enter through receive, and tags live in
 * a local JSON file. Until init supplies an application id, notifications wait in a queue and tag
 * changes are ignored; init then drains the queue in order of arrival. deliver decides whether a
 * notification calls the open handler, raises an alert or does nothing. Tag changes are saved at
 * once and copied to the native record.
 */
#include "platform/services/push-client.h"

#include <deque>
#include <filesystem>

#include "platform/data/json.h"
#include "platform/files/files.h"
#include "platform/native/native-record.h"
#include "platform/native/native.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {

struct PushClient::Impl {
    Native& native;
    std::string tagsFile;
    Json tags = Json::object();
    std::string appId;
    OpenHandler onOpen;
    bool inAppAlerts = false;
    // Keeps the app's state as it was on arrival, so a late delivery is not judged by the state at
    // init.
    struct Pending {
        PushNotification notification;
        bool tapped;
        bool appActive;
    };
    std::deque<Pending> pending;  // arrived before init

    Impl(Native& n, std::string file) : native(n), tagsFile(std::move(file)) {
        // A missing file simply means no tags. Content that is not a JSON object is refused too,
        // since tags are stored by name.
        if (auto text = Files::readText(tagsFile)) {
            auto decoded = jsonDecode(*text);
            if (decoded && decoded->is_object()) {
                tags = std::move(*decoded);
            } else {
                log("push: unreadable tags file ", tagsFile, ", starting without tags");
            }
        }
        native.record().pushTags = tags;
    }

    // init refuses an empty id, so a non-empty one doubles as the "initialised" flag.
    bool ready() const { return !appId.empty(); }

    void save() {
        native.record().pushTags = tags;
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(tagsFile).parent_path(), ignored);
        // After a failed write the tags stay in memory, and the next save writes the whole set
        // again.
        if (!Files::writeText(tagsFile, jsonEncode(tags))) {
            log("push: cannot write ", tagsFile);
        }
    }

    void open(const PushNotification& n, bool appActive) {
        if (onOpen) {
            onOpen(n.message, n.additionalData, appActive);
        }
    }

    void deliver(const Pending& p) {
        // A tapped notification opens at once, whether or not the app was active. An untapped one
        // leads to an alert only when the app was active and in-app alerts are on.
        if (p.tapped || !p.appActive || !inAppAlerts) {
            // A notification that was not tapped waits in the system tray: nothing to open.
            if (p.tapped) {
                open(p.notification, p.appActive);
            }
            return;
        }
        const std::string title =
            p.notification.message.empty() ? "Notificação" : p.notification.message;
        // The callback takes its own copy of the notification, because the answer can come after p
        // is gone.
        native.showAlert(title, "", {"Fechar", "Ver"}, [this, n = p.notification](int index) {
            // Buttons count from 1, so 2 is "Ver"; other answers open nothing.
            if (index == 2) {
                open(n, true);
            }
        });
    }
};

PushClient::PushClient(Native& native, std::string tagsFile)
    : impl_(std::make_unique<Impl>(native, std::move(tagsFile))) {}

PushClient::~PushClient() = default;

void PushClient::init(std::string appId, std::string senderNumber, OpenHandler onOpen) {
    (void)senderNumber;  // only a real Android service registers with it
    if (appId.empty()) {
        log("push: no application id, the client stays off");
        return;
    }
    // Id and handler must be in place before the queue is drained, as delivery may call the
    // handler straight away. For queued notifications to raise alerts, in-app alerts must be
    // enabled before init.
    impl_->appId = std::move(appId);
    impl_->onOpen = std::move(onOpen);
    while (!impl_->pending.empty()) {
        auto p = std::move(impl_->pending.front());
        // Removed before delivery, so a handler that calls back into the client does not meet the
        // same entry again.
        impl_->pending.pop_front();
        impl_->deliver(p);
    }
}

bool PushClient::isInitialised() const {
    return impl_->ready();
}

void PushClient::enableInAppAlertNotification(bool enabled) {
    impl_->inAppAlerts = enabled;
}

void PushClient::sendTag(const std::string& name, const Json& value) {
    sendTags(Json{{name, value}});
}

void PushClient::sendTags(const Json& tags) {
    if (!impl_->ready() || !tags.is_object()) {
        return;
    }
    for (const auto& [name, value] : tags.items()) {
        // Merges into the stored set: names not mentioned keep their values, and a null is stored
        // rather than deleting the tag.
        impl_->tags[name] = value;
    }
    impl_->save();
}

void PushClient::deleteTag(const std::string& name) {
    if (!impl_->ready()) {
        return;
    }
    impl_->tags.erase(name);
    impl_->save();
}

void PushClient::getTags(std::function<void(const std::optional<Json>&)> onTags) {
    if (!onTags) {
        return;
    }
    std::optional<Json> answer;
    if (impl_->ready()) {
        // A snapshot taken now, so changes made before the callback runs do not show in it. Absent
        // means not initialised; an empty object means there are no tags.
        answer = impl_->tags;
    }
    // A push service answers over the network: never inside the call.
    impl_->native.runtime().post(
        [onTags = std::move(onTags), answer = std::move(answer)] { onTags(answer); });
}

void PushClient::receive(const PushNotification& notification, bool tapped, bool appActive) {
    Impl::Pending p{notification, tapped, appActive};
    if (!impl_->ready()) {
        impl_->pending.push_back(std::move(p));
        return;
    }
    impl_->deliver(p);
}

}  // namespace plat

#include "integrations/notifications.h"

#include "platform/native/native.h"
#include "platform/platform.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "platform/services/push-client.h"

namespace vq {

namespace {

const char* const kSectionScenes[][2] = {
    {"news", "scene-news"},
    {"videos", "scene-videos"},
    {"photos", "scene-photos"},
    {"discography", "scene-discography"},
};

// A tag comes back as a flag or as a text, depending on the service.
bool tagIsOn(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) return v == "true" || v == "1";
    return false;
}

bool selects(const nlohmann::json& data, const char* key) {
    auto it = data.find(key);
    return it != data.end() && !it->is_null() && *it != false;
}

constexpr double kRoutingMs = 300;
constexpr int kRoutingTries = 15;

}  // namespace

Notifications::Notifications(plat::Platform& platform, HasInternet hasInternet, bool isSimulator,
                             BootHeld bootHeld)
    : platform_(platform),
      hasInternet_(std::move(hasInternet)),
      bootHeld_(std::move(bootHeld)),
      isSimulator_(isSimulator),
      preferences{{"news", "Notícias", true},
                  {"agenda", "Agenda", true},
                  {"videos", "Vídeos", true},
                  {"photos", "Fotos", false},
                  {"discography", "Discografia", false}} {}

nlohmann::json Notifications::defaultTags() {
    return {{"news", true},
            {"agenda", true},
            {"videos", true},
            {"photos", false},
            {"discography", false}};
}

void Notifications::load(bool isFirstRun) {
    if (loaded) return;
    loaded = true;
    if (isFirstRun && platform_.push) platform_.push->sendTags(defaultTags());
}

void Notifications::updateNotificationPreference(const std::string& id, bool value,
                                                 std::function<void(bool)> onDone) {
    for (auto& p : preferences)
        if (p.id == id) p.value = value;
    if (!platform_.push || !hasInternet_) return;
    hasInternet_(lifetime_.bind([this, id, value, onDone](bool connected) {
        if (connected) {
            if (value)
                platform_.push->sendTag(id, true);
            else
                platform_.push->deleteTag(id);
        }
        if (onDone) onDone(connected);
    }));
}

void Notifications::downloadNotificationSettings(std::function<void()> onDone) {
    if (!platform_.push) return;
    auto apply = [this, onDone = std::move(onDone)](const std::optional<nlohmann::json>& tags) {
        // Turning a section off deletes its tag, and a first run sends all five: a tag
        // that is not there is a section the user turned off.
        if (tags && tags->is_object())
            for (auto& p : preferences) {
                auto it = tags->find(p.id);
                p.value = it != tags->end() && tagIsOn(*it);
            }
        if (onDone) onDone();
    };
    if (isSimulator_)
        apply(std::nullopt);
    else
        platform_.push->getTags(std::move(apply));
}

void Notifications::DidReceiveRemoteNotification(const std::string& /*message*/,
                                                 const nlohmann::json& data, bool /*isActive*/) {
    if (!data.is_object()) return;
    auto& scenes = *platform_.scenes;
    if (selects(data, "news")) return goToSectionAfterSplash("scene-news");
    if (selects(data, "agenda")) {
        // No screen of the app exists before the boot has been through: wait for it.
        if (bootHeld_ && bootHeld_()) return goToSectionAfterSplash("scene-agenda");
        std::string current = scenes.getSceneName("current");
        if (current == "scene-loading")
            scenes.gotoScene("scene-loading-agenda", {});
        else if (current != "scene-agenda")
            scenes.gotoScene("scene-agenda", {});
        return;
    }
    for (const auto& [key, scene] : kSectionScenes)
        if (selects(data, key)) return goToSectionAfterSplash(scene);
    if (auto it = data.find("actionSelected"); it != data.end() && !it->is_null()) {
        std::string id = it->is_string() ? it->get<std::string>() : it->dump();
        if (platform_.native)
            platform_.native->showAlert("Button Pressed!", "ButtonID:" + id, {"OK"});
    }
}

// Waits (15 tries, 300 ms apart) for the boot to leave the splash, then goes once. A boot
// stopped on the connection-lost screen holds the tries until a retry has booted again:
// the sections' screens need what the boot makes (the side menu).
void Notifications::goToSectionAfterSplash(const std::string& scene) {
    platform_.runtime->cancel(routing);
    routingTriesLeft = kRoutingTries;
    routeOnce(scene);
}

void Notifications::routeOnce(const std::string& scene) {
    routing = platform_.runtime->timerPerformWithDelay(
        kRoutingMs, lifetime_.bind([this, scene](const plat::TimerEvent&) {
            if (bootHeld_ && bootHeld_()) return routeOnce(scene);
            if (!booting()) return platform_.scenes->gotoScene(scene, {});
            if (--routingTriesLeft > 0) routeOnce(scene);
        }));
}

bool Notifications::booting() const {
    const std::string& current = platform_.scenes->currentName();
    return current == "scene-loading" || current == "scene-loading-agenda";
}

}  // namespace vq

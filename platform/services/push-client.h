#pragma once
// Stand-in for a push service client. The device's tags live in a JSON file (kept
// across launches like a push service keeps them); notifications come from the
// backend (the --notify command line, handed to a running instance).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace plat {

class Native;

struct PushNotification {
    std::string message;
    nlohmann::json additionalData;  // null when the notification carries none
};

class PushClient {
public:
    // message, additional data, whether the app was in the foreground
    using OpenHandler =
        std::function<void(const std::string&, const nlohmann::json&, bool isActive)>;

    PushClient(Native& native, std::string tagsFile);
    ~PushClient();
    PushClient(const PushClient&) = delete;
    PushClient& operator=(const PushClient&) = delete;

    void init(std::string appId, std::string senderNumber, OpenHandler onOpen);
    // A notification arriving in the foreground first shows an alert; opening it
    // ("Ver") calls the open handler.
    void enableInAppAlertNotification(bool enabled);

    void sendTag(const std::string& name, const nlohmann::json& value);
    void sendTags(const nlohmann::json& tags);  // an object of name -> value
    void deleteTag(const std::string& name);
    // Answers later on the UI thread with the tags, or nothing before init.
    void getTags(std::function<void(const std::optional<nlohmann::json>&)> onTags);

    // A notification reaches the device. tapped: the user opened it from outside the
    // app; otherwise it arrived while the app runs.
    void receive(const PushNotification& notification, bool tapped, bool appActive);
    // Held until init when it comes before (a launch by a tapped notification).
    bool isInitialised() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat

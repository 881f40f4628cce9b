#pragma once
// Every request the app made of the device, in order, for tests to read.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/native/share-request.h"
#include "platform/native/status-bar.h"

namespace plat {

struct NativeRecord {
    struct Alert {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        bool operator==(const Alert&) const = default;
    };

    std::vector<Alert> alerts;
    std::vector<std::string> openedURLs;
    std::vector<std::string> refusedURLs;
    std::vector<ShareRequest> shares;
    std::vector<std::string> savedPhotos;   // source paths asked to be saved
    std::vector<std::string> webViewLoads;  // addresses the app asked web views to load
    std::vector<StatusBarStyle> statusBarStyles;
    int exitRequests = 0;

    std::vector<std::string> analyticsEvents;            // only those accepted (client had a key)
    nlohmann::json pushTags = nlohmann::json::object();  // the device's tags now
    std::vector<std::string> advertPhases;               // "loaded", "shown", "error"
};

}  // namespace plat

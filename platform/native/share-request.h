#pragma once
// What the app hands to the share panel: the Apple activity sheet or the
// social-share pop-up of other devices, each with a message, a link and an image.
#include <optional>
#include <string>

namespace plat {

struct ShareRequest {
    enum class Kind { ActivitySheet, SocialPopup };
    Kind kind = Kind::SocialPopup;
    std::string message;
    std::optional<std::string> url;        // absent: no link shared
    std::optional<std::string> imagePath;  // absolute path of an image file; may not exist yet
};

}  // namespace plat

#pragma once
// newShareButton: "COMPARTILHAR" with the share icon on its right. On release it logs its
// analytics event (when given), then opens the system's share panel: the activity sheet on
// Apple devices, the social-share pop-up elsewhere.
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "toolkit/placement.h"

namespace plat {
class Group;
class ScrollView;
}  // namespace plat

namespace vq {

struct Environment;
class Button;

struct ShareButtonOptions {
    plat::Group* parent = nullptr;  // the stage when absent
    double right = 0;
    std::optional<double> y, top;  // centre, else top edge
    std::string shareMessage;
    // Absent: the artist's site. Set noShareURL for no link at all.
    std::optional<std::string> shareURL;
    bool noShareURL = false;
    // A file name in the temporary directory, or what a function gives when sharing.
    std::variant<std::monostate, std::string, std::function<std::string()>> shareImageFilename;
    bool useBlackColor = false;
    plat::ScrollView* scrollViewParent = nullptr;  // takes the touch over when the finger moves
    std::string flurry;                            // the analytics event, when given
};

Button* newShareButton(Environment& env, ShareButtonOptions options);

}  // namespace vq

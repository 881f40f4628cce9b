#pragma once
// The artist's profile: photo, biography, awards and Facebook likes, shown by the top
// bar and the profile screen. Requested once per run; absent fields until it arrives.
#include <optional>
#include <string>

#include "service/profile-answer.h"
#include "service/remote-image.h"

#include <memory>

namespace vq {

class Server;

struct Profile {
    struct Name {
        std::string first, last;
    };

    Name name;
    std::optional<RemoteImage> image;
    std::optional<std::string> description;
    Awards awards;
    std::optional<double> likesFacebook;

    void assign(const ProfileAnswer& answer);

    bool requested = false;  // the request goes once per run
};

// The module's first load in a run: the profile request that fills the record. Later
// calls do nothing.
void loadProfile(const std::shared_ptr<Profile>& profile, Server& server);

}  // namespace vq

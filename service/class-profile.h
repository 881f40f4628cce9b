#pragma once
// The artist's profile: photo, biography, awards and Facebook likes, shown by the top
// bar and the profile screen. Absent fields until it arrives.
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

    bool arrived = false;
};

// The profile request that fills the record, from each boot until an answer has arrived
// (a request lost with the connection is not resent by the retry). Later calls do nothing.
void loadProfile(const std::shared_ptr<Profile>& profile, Server& server);

}  // namespace vq

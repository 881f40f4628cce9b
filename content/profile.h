#pragma once
// The artist's profile: photo, biography, awards and Facebook likes, shown by the top
// bar and the profile screen. Absent fields until it arrives.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/profile-answer.h"
#include "content/remote-image.h"
#include "support/lifetime.h"
#include "support/owned-listeners.h"

namespace vq {

class ContentClient;

struct Profile {
    struct Name {
        std::string first, last;
    };

    Name name;
    std::optional<RemoteImage> image;
    std::optional<std::string> description;
    Awards awards;
    std::optional<double> likesFacebook;

    // Fills the record and tells the listeners.
    void assign(const ProfileAnswer& answer);
    // Marks the last request for it as failed and tells the failure listeners.
    void fail();
    // Calls fn after each answer fills the record, for as long as `owner` lives (a screen
    // that goes away first is simply forgotten).
    void onArrived(const Lifetime& owner, std::function<void()> fn);
    // Calls fn after each failed request for it, for as long as `owner` lives.
    void onFailed(const Lifetime& owner, std::function<void()> fn);

    bool arrived = false;
    // The last request for it failed (an error status, a dropped or broken answer) and
    // none has arrived since.
    bool failed = false;

private:
    OwnedListeners arrivedListeners_, failedListeners_;
};

// The profile request that fills the record, from each boot until an answer has arrived
// (a request lost with the connection is not resent by the retry); a screen may ask again
// after a failure. Later calls do nothing.
void loadProfile(const std::shared_ptr<Profile>& profile, ContentClient& server);

}  // namespace vq

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/json-read.h"

namespace vq {

struct OtherArtist {
    std::string name, imageURL;
    std::string appURL;  // "" while the artist's app is not available

    static std::shared_ptr<OtherArtist> fromJson(const read::Json& item);
};

using OtherArtistList = std::vector<std::shared_ptr<OtherArtist>>;

}  // namespace vq

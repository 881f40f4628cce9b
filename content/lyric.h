#pragma once
#include <memory>
#include <string>

#include "content/json-read.h"

namespace vq {

struct Lyric {
    std::string title;   // "" when absent: the song's title stands in
    std::string author;  // "" means none
    std::string lyric;

    static std::shared_ptr<Lyric> fromJson(const read::Json& item);
};

}  // namespace vq

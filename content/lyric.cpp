#include "content/lyric.h"

namespace vq {

std::shared_ptr<Lyric> Lyric::fromJson(const read::Json& item) {
    return std::make_shared<Lyric>(
        Lyric{read::text(item, "title"), read::text(item, "author"), read::text(item, "lyric")});
}

}  // namespace vq

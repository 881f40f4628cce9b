/*
 * Builds a shared lyric record from one JSON object.
 */
#include "content/lyric.h"
#include "content/record-fields.h"

namespace vq {

namespace F = fields::lyric;

std::shared_ptr<Lyric> Lyric::fromJson(const read::Json& item) {
    // The values fill the struct by position, so their order must match the member order.
    return std::make_shared<Lyric>(Lyric{read::text(item, F::title.key),
                                         read::text(item, F::author.key),
                                         read::text(item, F::lyric.key)});
}

}  // namespace vq

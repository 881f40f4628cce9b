#pragma once
// Turns the value under each operation's envelope into typed records, once, and shapes it
// the way the screens read it. Pure functions: the fuzz target and the tests call them
// directly.
#include <cstddef>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/album.h"
#include "content/event.h"
#include "content/featured-album-answer.h"
#include "content/json-read.h"
#include "content/lyric.h"
#include "content/news.h"
#include "content/other-artist.h"
#include "content/photo.h"
#include "content/profile-answer.h"
#include "content/social-post.h"
#include "content/video.h"

namespace vq {

// A month of a year, as the agenda selects it.
struct YearMonth {
    int year = 0;
    int month = 0;  // 1 to 12
    auto operator<=>(const YearMonth&) const = default;
};

// Events by the year and month they fall in, each month in time order.
using EventGrouping = std::map<YearMonth, EventList>;

namespace answers {

NewsList news(const read::Json& data);
VideoList videos(const read::Json& data);
PhotoAlbumList photos(const read::Json& data);
EventGrouping events(const read::Json& data);
Discography discography(const read::Json& data);
AlbumList radioAlbums(const read::Json& data);    // the discography's albums with radio links
AlbumList previewAlbums(const read::Json& data);  // albums whose first song has a preview
std::shared_ptr<Lyric> lyric(const read::Json& data);
PostGroupList socialFeed(const read::Json& data);
OtherArtistList otherArtists(const read::Json& data);
ProfileAnswer profile(const read::Json& data);
FeaturedAlbumAnswer featuredAlbum(const read::Json& data);

}  // namespace answers

// Items (page - 1) * num + 1 through page * num; shorter or empty past the end.
template <class T>
std::vector<T> pageSlice(const std::vector<T>& list, int num, int page) {
    if (num <= 0 || page <= 0) return {};
    std::size_t first = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(num);
    if (first >= list.size()) return {};
    std::size_t last = std::min(list.size(), first + static_cast<std::size_t>(num));
    return std::vector<T>(list.begin() + static_cast<std::ptrdiff_t>(first),
                          list.begin() + static_cast<std::ptrdiff_t>(last));
}

}  // namespace vq

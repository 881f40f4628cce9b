/*
 * Turns each operation's JSON value into typed records, then filters, sorts or groups them where a
 * screen needs it. Lists go through the one records() template, which calls the record type's
 * fromJson on each object, while answers that are a single record go straight to their own
 * fromJson. Nothing is kept between calls.
 */
#include "content/answers.h"
#include "content/record-fields.h"

#include <algorithm>
#include <tuple>

#include "platform/data/json.h"

namespace vq {

namespace answers {

namespace {
// Each object of a list becomes a record; anything else in the list is not an item.
template <class Record>
auto records(const read::Json& list) {
    // The element type is whatever the record's fromJson returns, a shared pointer for Album.
    std::vector<decltype(Record::fromJson(list))> out;
    if (!list.is_array()) return out;
    for (const auto& item : list) {
        if (item.is_object()) out.push_back(Record::fromJson(item));
    }
    return out;
}
}  // namespace

NewsList news(const read::Json& data) {
    return records<NewsItem>(data);
}
VideoList videos(const read::Json& data) {
    return records<Video>(data);
}
PhotoAlbumList photos(const read::Json& data) {
    return records<PhotoAlbum>(data);
}

EventGrouping events(const read::Json& data) {
    EventGrouping grouping;
    for (auto& event : records<Event>(data)) {
        const DateRecord& date = event->date;
        // An event with no year, or with a month outside 1 to 12, fits no agenda month and is left
        // out.
        if (!date.year.present || date.month.value < 1 || date.month.value > 12) continue;
        grouping[{date.year.value, date.month.value}].push_back(std::move(event));
    }
    auto when = [](const DateRecord& d) {
        return std::tuple{d.day.value, d.hour.value, d.min.value};
    };
    for (auto& [month, list] : grouping) {
        // Day decides first, then hour, then minute, so day 5 at 23:10 precedes day 6 at 09:00.
        // The stable sort leaves events at the same minute in the order they came.
        std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
            return when(a->date) < when(b->date);
        });
    }
    return grouping;
}

Discography discography(const read::Json& data) {
    return {records<Album>(read::list(data, fields::discography::album.key)),
            records<Album>(read::list(data, fields::discography::dvd.key)),
            records<Album>(read::list(data, fields::discography::single.key))};
}

AlbumList radioAlbums(const read::Json& data) {
    AlbumList albums = records<Album>(read::list(data, fields::discography::album.key));
    std::erase_if(albums, [](const auto& album) { return !album->hasRadio; });
    return albums;
}

AlbumList previewAlbums(const read::Json& data) {
    AlbumList albums = records<Album>(data);
    // The empty test must come first, as front() on an empty vector is undefined.
    std::erase_if(albums, [](const auto& album) {
        return album->musics.empty() || album->musics.front().previewURL.empty();
    });
    return albums;
}

std::shared_ptr<Lyric> lyric(const read::Json& data) {
    // Lyric::fromJson is given an object even when the value is a list or null.
    return Lyric::fromJson(data.is_object() ? data : read::Json::object());
}

PostGroupList socialFeed(const read::Json& data) {
    const read::Json* info = read::field(data, fields::socialFeed::networkInfo.key);
    return formatFeed(records<SocialPost>(read::list(data, fields::socialFeed::posts.key)),
                      info ? readNetworkInfo(*info) : NetworkInfo{});
}

OtherArtistList otherArtists(const read::Json& data) {
    return records<OtherArtist>(data);
}
ProfileAnswer profile(const read::Json& data) {
    return ProfileAnswer::fromJson(data);
}
FeaturedAlbumAnswer featuredAlbum(const read::Json& data) {
    return FeaturedAlbumAnswer::fromJson(data);
}

}  // namespace answers
}  // namespace vq

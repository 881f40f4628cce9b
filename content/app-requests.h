#pragma once
// Every service request the app makes, with the parameters its screens send and the
// records the answer holds. The content checker walks it, and the service's export
// writes an answer for each.
#include <string_view>

#include "content/record-fields.h"

namespace vq::requests {

inline constexpr int kPageSize = 10;  // what every list screen asks for
inline constexpr int kAll = -1;       // the whole list at once

enum class Shape {
    List,        // the value is a list of records
    Record,      // the value is one record
    RecordList,  // the value is a record whose list `pagedBy` pages
};

struct Request {
    std::string_view operation;
    std::string_view media;  // getDiscography's list; "" sends none
    int num;                 // 0 sends none
    bool paged;              // pages from 1 until one comes back empty
    Shape shape;
    const fields::Record* record;  // each item of the list, or the whole value
    std::string_view pagedBy = {};
};

inline constexpr Request all[] = {
    {"getFeaturedAlbum", "", 0, false, Shape::Record, &fields::featuredAlbum::record},
    {"getProfile", "", 0, false, Shape::Record, &fields::profile::record},
    {"getNews", "", kPageSize, true, Shape::List, &fields::news::record},
    {"getEvents", "", kAll, false, Shape::List, &fields::event::record},
    {"getVideos", "", kPageSize, true, Shape::List, &fields::video::record},
    {"getPhotos", "", kPageSize, true, Shape::List, &fields::photo::record},
    {"getDiscography", "album", kPageSize, true, Shape::RecordList, &fields::discography::record,
     fields::discography::album.key},
    {"getDiscography", "dvd", kPageSize, true, Shape::RecordList, &fields::discography::record,
     fields::discography::dvd.key},
    {"getDiscography", "single", kPageSize, true, Shape::RecordList, &fields::discography::record,
     fields::discography::single.key},
    // The online radios: the whole album list at once.
    {"getDiscography", "album", kAll, false, Shape::RecordList, &fields::discography::record,
     fields::discography::album.key},
    {"getPreviewAlbums", "", kPageSize, true, Shape::List, &fields::album::record},
    {"getSocialFeed", "", kPageSize, true, Shape::RecordList, &fields::socialFeed::record,
     fields::socialFeed::posts.key},
    {"getOtherArtists", "", 0, false, Shape::List, &fields::otherArtist::record},
};

// Asked for each track that has a lyric, with the track's lyric key.
inline constexpr std::string_view kLyricOperation = "getLyric";
inline constexpr std::string_view kLyricKey = "musicid";

}  // namespace vq::requests

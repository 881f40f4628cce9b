/*
 * Builds an album and its songs from one JSON object in a single pass, field by field through the
 * read helpers. Nested parts are handled apart: each entry of the musics list becomes a Song, and
 * the radios object becomes a map from name to address.
 */
#include "content/album.h"

#include <nlohmann/json.hpp>

namespace vq {

namespace {
Song readSong(const read::Json& j) {
    Song song;
    song.title = read::text(j, "title");
    song.previewURL = read::text(j, "previewURL");
    song.buyMusicURL = read::text(j, "buyMusicURL");
    // Only an explicit false means no lyric (field() would report false as absent).
    auto flag = j.is_object() ? j.find("hasLyric") : j.end();
    // A missing key, a null or a value of another type all count as having a lyric.
    song.hasLyric = flag == j.end() || *flag != false;
    if (const auto* d = read::field(j, "duration"))
        song.duration = {read::text(*d, "min"), read::text(*d, "sec")};
    return song;
}
}  // namespace

std::shared_ptr<Album> Album::fromJson(const read::Json& item) {
    auto album = std::make_shared<Album>();
    if (const auto* d = read::field(item, "date")) album->date = DateRecord::fromJson(*d);
    album->image = RemoteImage::fromField(item, "image");
    album->title = read::text(item, "title");
    album->artist = read::text(item, "artist");
    album->barcode = read::text(item, "barcode");
    for (const auto& song : read::list(item, "musics")) album->musics.push_back(readSong(song));
    // Anything but an object leaves the map empty, since only an object's items carry service
    // names.
    if (const auto* r = read::field(item, "radios"); r && r->is_object()) {
        for (const auto& [name, address] : r->items()) album->radios[name] = read::text(address);
    }
    album->previewURL = read::text(item, "previewURL");
    album->buyDiscURL = read::text(item, "buyDiscURL");
    album->buyDigitalAlbumURL = read::text(item, "buyDigitalAlbumURL");
    album->hasRadio = read::flag(item, "HasRadio");
    return album;
}

}  // namespace vq

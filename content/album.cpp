#include "content/album.h"
#include "content/record-fields.h"

#include <nlohmann/json.hpp>

namespace vq {

namespace F = fields::album;
namespace S = fields::song;

namespace {
Song readSong(const read::Json& j) {
    Song song;
    song.title = read::text(j, S::title.key);
    song.previewURL = read::text(j, S::previewURL.key);
    song.buyMusicURL = read::text(j, S::buyMusicURL.key);
    // Only an explicit false means no lyric (field() would report false as absent).
    auto flag = j.is_object() ? j.find(S::hasLyric.key) : j.end();
    song.hasLyric = flag == j.end() || *flag != false;
    if (const auto* d = read::field(j, S::duration.key))
        song.duration = {read::text(*d, fields::duration::min.key),
                         read::text(*d, fields::duration::sec.key)};
    return song;
}
}  // namespace

std::shared_ptr<Album> Album::fromJson(const read::Json& item) {
    auto album = std::make_shared<Album>();
    if (const auto* d = read::field(item, F::date.key)) album->date = DateRecord::fromJson(*d);
    album->image = RemoteImage::fromField(item, F::image.key);
    album->title = read::text(item, F::title.key);
    album->artist = read::text(item, F::artist.key);
    album->barcode = read::text(item, F::barcode.key);
    for (const auto& song : read::list(item, F::musics.key))
        album->musics.push_back(readSong(song));
    if (const auto* r = read::field(item, F::radios.key); r && r->is_object()) {
        for (const auto& [name, address] : r->items()) album->radios[name] = read::text(address);
    }
    album->previewURL = read::text(item, F::previewURL.key);
    album->buyDiscURL = read::text(item, F::buyDiscURL.key);
    album->buyDigitalAlbumURL = read::text(item, F::buyDigitalAlbumURL.key);
    album->hasRadio = read::flag(item, F::hasRadio.key);
    return album;
}

}  // namespace vq

#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/date-record.h"
#include "content/remote-image.h"

namespace vq {

struct SongDuration {
    std::string min, sec;
};

struct Song {
    std::string title;
    std::string previewURL;   // "" means none
    std::string buyMusicURL;  // "" means none (the service may send false)
    bool hasLyric = true;     // only an explicit false means no lyric
    SongDuration duration;
};

struct Album {
    DateRecord date;
    std::optional<RemoteImage> image;
    std::string title, artist, barcode;
    std::vector<Song> musics;
    std::map<std::string, std::string> radios;  // streaming service -> address ("" for none)
    std::string previewURL, buyDiscURL, buyDigitalAlbumURL;
    bool hasRadio = false;
    bool hasShown = false;

    static std::shared_ptr<Album> fromJson(const read::Json& item);
};

using AlbumList = std::vector<std::shared_ptr<Album>>;

// The discography answer: the lists as the service gave them.
struct Discography {
    AlbumList album, dvd, single;
};

}  // namespace vq

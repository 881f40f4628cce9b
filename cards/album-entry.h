#pragma once
// albumEntry: one album, single or DVD of the discography as a card. A header with the
// cover, the release month and the purchase buttons; below it one row per track with the
// preview's play and pause buttons, the "LETRA" tag that opens the lyric in a pop-up and,
// in the discography, "COMPRAR FAIXA". The card drives the shared preview player itself
// and asks the content service for lyrics.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plat {
class Group;
class NearView;
class ScrollView;
}  // namespace plat

namespace vq {

struct Album;
struct Environment;
struct Lyric;
class AudioPlayer;
class ContentClient;

// What the card uses beyond its environment. showLyric opens the lyric panel (the
// pop-ups live above the cards) and says whether it did: a lyric that came after the
// user left its screen is not shown.
struct AlbumCardServices {
    AudioPlayer* PLAYER = nullptr;
    ContentClient* SERVER = nullptr;
    std::function<bool(const Lyric&)> showLyric;
};

struct AlbumEntryOptions {
    // Rows with "COMPRAR FAIXA" and no durations (the discography), or durations and no
    // buy buttons (the lyrics list).
    bool showBuyTrack = false;
    bool isSizeEstimateCalculation = false;
    // The list, for the touch hand-off. A card in a list makes its track rows only as
    // showRowsNear asks; one without makes them all at once.
    plat::ScrollView* scrollView = nullptr;
    // The kind of record; an absent flag is neither true nor false.
    std::optional<bool> isDVD, isSingle;
};

struct AlbumCard {
    plat::Group* group = nullptr;  // made in the parent given; the screen places it
    // At least one track whose hasLyric is anything but false.
    bool hasAnyLyric = false;
    // Makes the rows near the list's view and drops the ones far from it (the view in
    // the list's content); nothing once the card is gone.
    std::function<void(const plat::NearView& near)> showRowsNear;
};

// The analytics section and subsection fixed by the kind of record.
struct AlbumCardContext {
    std::string section, subsection;
};
AlbumCardContext albumCardContext(std::optional<bool> isDVD, std::optional<bool> isSingle);

// "01" to "09", then "10", "11" ...
std::string trackNumber(int position);

// The lyric's address at the service: "{barcode}-{position}", the position from 1.
std::string lyricID(const std::string& barcode, int position);

AlbumCard albumEntry(Environment& env, const AlbumCardServices& services, plat::Group& parent,
                     const Album& album, const AlbumEntryOptions& options);

}  // namespace vq

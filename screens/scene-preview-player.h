#pragma once
// The preview player: plays the first track of each album of one page of the previews
// list through the shared audio player, with the cover, a progress bar with the elapsed
// and total times, play/pause, previous, next, repeat and shuffle, the lyric and the buy
// link. The list hands over the page (albumsList) and the tapped album's position
// (selectedAlbumIndex, from 1), and discards the player each time it is shown again.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/album.h"
#include "navigation/sections.h"
#include "platform/native/native.h"
#include "screens/section-screen.h"
#include "support/lifetime.h"

namespace plat {
class Group;
class Image;
class ScrollView;
class Spinner;
class Text;
}  // namespace plat

namespace vq {

class AudioPlayer;
class Button;
class LyricButton;
class ProgressBar;
struct ImageRecord;
struct PlayerEvent;

inline constexpr Section kPreviewPlayerSection{"scene-preview-player", "Previews", "preview",
                                               "Preview", ""};

class ScenePreviewPlayer : public SectionScreen {
public:
    enum class Change { Next, Previous, Random };

    static constexpr double kDefaultLengthSeconds = 60;
    static constexpr const char* kAlbumsList = "albumsList";
    static constexpr const char* kSelectedAlbumIndex = "selectedAlbumIndex";

    explicit ScenePreviewPlayer(Context& ctx);
    ~ScenePreviewPlayer() override;

    // "0:29" from 29.6 s: whole minutes, then whole seconds with two digits.
    static std::string clockText(double seconds);

    // What the screen shows, for tests.
    int selectedAlbumIndex() const { return selected_; }
    const Album* shownAlbum() const;
    bool repeatOn() const { return repeatOn_; }
    bool shuffleOn() const { return shuffleOn_; }

    // The controls of the album shown (rebuilt with every album).
    struct Controls {
        Button *play, *pause, *previous, *next, *repeat, *shuffle, *buy;
        LyricButton* lyric;
        plat::Text *elapsed, *total;
        ProgressBar* progress;
    };
    Controls controls() const {
        return {playButton_,   pauseButton_,   previousButton_, nextButton_,
                repeatButton_, shuffleButton_, buyButton_,      lyricButton_,
                elapsed_,      total_,         progress_};
    }
    // Whether the spinner stands in the play button's place (a preview loading).
    bool isLoadingPreview() const { return spinner_ != nullptr; }

protected:
    void build(const plat::SceneEvent& event) override;
    void willShow(const plat::SceneEvent& event) override;
    void didShow(const plat::SceneEvent& event) override;
    void willHide(const plat::SceneEvent& event) override;

private:
    void play();
    void btPauseHandler();
    void changeAlbum(Change mode);
    void setRepeat(bool on);
    void setShuffle(bool on);
    void takeParams(const plat::Params& params);
    // Builds the album's part of the screen afresh, in the steps below, top to bottom; each
    // add* step takes the y it starts at and returns the y below what it added.
    void showMusic(const Album& album);
    void dropShownAlbum();
    plat::Group& newAlbumScroll();
    double addCover(plat::Group& content, const Album& album);
    double addTitles(plat::Group& content, const std::string& artist, const std::string& title,
                     double y);
    double addToggles(plat::Group& content, double y);
    double addProgress(plat::Group& content, double y);
    void addTransport(plat::Group& content, double y);
    struct Column {
        double left, width;
    };
    Column controlsColumn() const;
    struct ControlLook {
        const char* id;      // for scripts
        const char* spoken;  // for screen readers
        const ImageRecord& icon;
    };
    Button* addControl(plat::Group& content, const ControlLook& look, double x, double y,
                       double size, std::function<void()> action);
    void onPlayerEvent(const PlayerEvent& event);
    // playing: the fill glides on towards the next tick; else it stands at currentTime.
    void setProgress(double currentTime, bool playing);
    void showPlaying(bool playing);
    void removeSpinner();
    void openLyric();
    void paintToggles();
    const Album& openingAlbum() const { return opening_ ? *opening_ : *albums_.at(selected_ - 1); }
    const Song* track() const;

    AlbumList albums_;
    int selected_ = 0;  // 1-based; 0 before any album
    std::shared_ptr<const Album> opening_;
    const Song* currentMusic_ = nullptr;
    std::string musicId_;
    std::string buyMusicURL_;
    std::optional<double> totalDuration_;
    bool repeatOn_ = false, shuffleOn_ = false;
    bool leaveForList_ = false;
    // Left since the album was shown: the audio player was released with its listener.
    bool released_ = false;

    // Above the album's scroll view, built once.
    LyricButton* lyricButton_ = nullptr;
    Button* buyButton_ = nullptr;
    plat::Spinner* lyricSpinner_ = nullptr;
    double contentTop_ = 0;
    // Inside the album's scroll view, rebuilt for every album.
    plat::ScrollView* scroll_ = nullptr;
    Button* playButton_ = nullptr;
    Button* pauseButton_ = nullptr;
    Button* previousButton_ = nullptr;
    Button* nextButton_ = nullptr;
    Button* repeatButton_ = nullptr;
    Button* shuffleButton_ = nullptr;
    plat::Spinner* spinner_ = nullptr;
    ProgressBar* progress_ = nullptr;
    plat::Text* elapsed_ = nullptr;
    plat::Text* total_ = nullptr;

    plat::Native::ListenerId systemListener_ = 0;
    Lifetime lifetime_;
};

}  // namespace vq

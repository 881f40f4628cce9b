/*
 * Plays the first track of each album in a page of albums, one album on screen at a time.
 * takeParams stores the page and the selection, showMusic builds the cover, titles and controls
 * for it, and play hands the track's address to the shared audio player. That player reports back
 * through onPlayerEvent, which moves the progress bar and, at the end, repeats the track or draws
 * another album. Hiding the screen stops the player and sets released_, so that the next willShow
 * builds the controls afresh.
 */
#include "screens/scene-preview-player.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "cards/card-parts.h"
#include "content/content-client.h"
#include "context/context.h"
#include "context/random-engine.h"
#include "integrations/audio-player.h"
#include "navigation/back-navigation.h"
#include "navigation/pop-up-panels.h"
#include "navigation/top-bar.h"
#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/scene/scene-manager.h"
#include "platform/widget/scroll-view.h"
#include "platform/widget/spinner.h"
#include "toolkit/analytics-log.h"
#include "toolkit/button-presets.h"
#include "toolkit/button.h"
#include "toolkit/card-columns.h"
#include "toolkit/display-helpers.h"
#include "toolkit/lyric-button.h"
#include "toolkit/open-link.h"
#include "toolkit/progress-bar.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

constexpr const char* kSection = "Previews";
constexpr double kRowHeight = 24;
// Taken from a default Palette because constants at this level are set up without a context, and
// so without its theme.
const plat::Color kToggleOn = Palette{}.amber;
const plat::Color kToggleOff = withAlpha(Palette{}.white, 0.45);

}  // namespace

ScenePreviewPlayer::ScenePreviewPlayer(Context& context)
    : SectionScreen(context, kPreviewPlayerSection) {}

// The suspend listener is bound to the screen's lifetime and removed when it is hidden; a
// screen is never destroyed while shown but at the end of the run, when the native layer
// may already be gone.
ScenePreviewPlayer::~ScenePreviewPlayer() = default;

// Drops fractions and turns negative times into zero: 75.9 gives "1:15", 5 gives "0:05" and -2
// gives "0:00". Minutes are not split into hours, so 3600 gives "60:00".
std::string ScenePreviewPlayer::clockText(double seconds) {
    const auto whole = static_cast<long long>(std::max(0.0, std::floor(seconds)));
    const long long s = whole % 60;
    return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

// selected_ counts from 1, so 1 is albums_[0]. A selection outside the page, as with an empty
// page, gives null.
const Album* ScenePreviewPlayer::shownAlbum() const {
    if (selected_ < 1 || selected_ > static_cast<int>(albums_.size())) return nullptr;
    return albums_[selected_ - 1].get();
}

// Points into the album's own list, so the result holds only while albums_ or another owner keeps
// that album.
const Song* ScenePreviewPlayer::track() const {
    const Album* album = shownAlbum();
    return album && !album->musics.empty() ? &album->musics.front() : nullptr;
}

// Takes over a new page and selection, keeping the old page when none comes or when nothing in the
// new one is playable. The filter upholds a rule that showMusic and didShow rely on: each album in
// albums_ has at least one track. Without an index the former selection stays. With 5 albums an
// index of 9 becomes 5 and 0 becomes 1.
void ScenePreviewPlayer::takeParams(const plat::Params& params) {
    if (const auto* list = params.get<AlbumList>(kAlbumsList)) {
        // The service layer keeps only albums with a first track; an odd record is skipped
        // rather than shown blank.
        AlbumList albums;
        for (const auto& a : *list)
            if (a && !a->musics.empty()) albums.push_back(a);
        if (!albums.empty()) albums_ = std::move(albums);
    }
    // The clamp below needs an upper bound of at least 1, so an empty page has to leave here.
    if (albums_.empty()) return;
    const int index = params.value<int>(kSelectedAlbumIndex, selected_);
    selected_ = std::clamp(index, 1, static_cast<int>(albums_.size()));
}

void ScenePreviewPlayer::build(const plat::SceneEvent& event) {
    plat::Group& v = *view;
    const auto& images = ctx.IMAGES.previewPlayer;

    // The stage picture covers the screen behind the bar, whatever its proportions.
    const ImageRecord& bg = images["background"];
    auto* backdrop = v.newImageRect(bg.path, bg.width, bg.height);
    // The larger ratio leaves no edge bare: a 320 by 400 picture on a 320 by 480 screen gets
    // max(1, 1.2) = 1.2 and becomes 384 by 480, cut off at the sides.
    const double cover = std::max(ctx.SCREEN_W / bg.width, ctx.SCREEN_H / bg.height);
    backdrop->setScale(cover, cover);
    backdrop->setPosition(ctx.CENTER_X, ctx.CENTER_Y);
    backdrop->toBack();
    // The bar's own ground would hide the top of the stage picture, so it is made fully
    // transparent.
    if (topBar && topBar->background) topBar->background->setAlpha(0);

    const double rowY = contentTop() + 4 + kRowHeight / 2;
    const ImageRecord& arrow = ctx.IMAGES.icons["arrowLeft"];
    ButtonOptions back = iconButton(ctx.theme, arrow.path, arrow.width, arrow.height);
    back.parent = &v;
    back.position.left = 12;
    back.position.y = rowY;
    back.width = 36;
    back.height = kRowHeight + 8;
    back.accessibleName = "Voltar";
    back.onRelease = [this](const plat::TouchEvent&) { ctx.ktBack->goToBackScene(); };
    newButton(ctx, std::move(back));

    LyricButtonOptions lyric;
    lyric.width = 36;
    lyric.height = kRowHeight;
    lyric.position.right = ctx.SCREEN_W - 12;
    lyric.position.y = rowY;
    lyric.onRelease = [this](const plat::TouchEvent&) { openLyric(); };
    lyricButton_ = newLyricButton(ctx, v, lyric);

    ButtonOptions buy = amberButton(ctx.theme, "COMPRAR ÁLBUM DIGITAL", 9);
    buy.parent = &v;
    // Leaves room for the lyric button: its margin of 12, its width of 36 and a gap of 6. On a
    // screen 320 wide this button ends at 266 and the other starts at 272.
    buy.position.right = ctx.SCREEN_W - 12 - 36 - 6;
    buy.position.y = rowY;
    buy.width = 140;
    buy.height = kRowHeight;
    buy.onRelease = [this](const plat::TouchEvent&) {
        // The button is built once and outlives the albums shown, so the address is read at the
        // press; showMusic changes it with each album.
        if (buyMusicURL_.empty() || !shownAlbum()) return;
        openLink(ctx, buyMusicURL_);
        ctx.analytics.logEvent(eventText({"outClick", kSection, "Player", "Comprar Álbum Digital",
                                          ctx.storeName, openingAlbum().title}));
    };
    buyButton_ = newButton(ctx, std::move(buy));
    // Has to be set before showMusic runs below, because the scroll area starts here and the
    // cover's size is worked out from it.
    contentTop_ = rowY + kRowHeight / 2 + 4;

    takeParams(event.params);
    if (const Album* album = shownAlbum()) {
        opening_ = albums_[selected_ - 1];
        showMusic(*album);
    }
}

// Replaces all that belongs to the album on show. The album must have a track, which takeParams
// sees to, and the buy button must exist, so build calls this last. Each add function takes the y
// where it may start and returns the y for the next one, so their order here is their order on
// screen.
void ScenePreviewPlayer::showMusic(const Album& album) {
    dropShownAlbum();
    const Song& song = album.musics.front();
    // openLyric sends this id: a barcode of "789" gives "789-1".
    musicId_ = album.barcode + "-1";
    buyMusicURL_ = song.buyMusicURL;
    buyButton_->setVisible(!buyMusicURL_.empty());

    plat::Group& content = newAlbumScroll();
    double y = addCover(content, album);
    y = addTitles(content, album.artist, song.title, y);
    // Controls: toggles, the bar and its times, then the transport buttons.
    y = addToggles(content, y);
    y = addProgress(content, y);
    addTransport(content, y);

    ctx.PLAYER->listener = lifetime_.bind([this](const PlayerEvent& e) { onPlayerEvent(e); });
    // Kept as an address only, for willShow to tell whether the track it is about to show is
    // already built.
    currentMusic_ = &song;
}

// The progress bar and the controls are children of the scroll view and go with it. The button and
// time pointers are not cleared here; showMusic assigns them again, so nothing may use them
// between the two steps. With no duration held, setProgress works with the default length until
// the player reports the real one.
void ScenePreviewPlayer::dropShownAlbum() {
    if (scroll_) scroll_->removeSelf();
    scroll_ = nullptr;
    spinner_ = nullptr;
    progress_ = nullptr;
    totalDuration_.reset();
    repeatOn_ = false;  // shuffle keeps its state from album to album
}

plat::Group& ScenePreviewPlayer::newAlbumScroll() {
    plat::ScrollViewOptions so =
        verticalScrollArea(0, contentTop_, ctx.SCREEN_W, ctx.SCREEN_H - contentTop_);
    so.topPadding = 10;
    so.bottomPadding = 40;
    scroll_ = view->add<plat::ScrollView>(ctx.platform, so);
    return scroll_->content();
}

double ScenePreviewPlayer::addCover(plat::Group& content, const Album& album) {
    // The cover shrinks to the readable column's width less 36 units (and, so that the controls
    // stay in view on short screens, to what the height leaves), never grows.
    const RemoteImage image = album.image.value_or(RemoteImage{});
    // An image without a declared size is laid out as a 300 by 300 square.
    const double declaredW = image.declaredSize() ? *image.width : 300;
    const double declaredH = image.declaredSize() ? *image.height : 300;
    const double controlsHeight = 200;
    const double scrollHeight = ctx.SCREEN_H - contentTop_;
    // The smallest of three limits wins. Take a 300 by 300 cover, a readable width of 320 and a
    // scroll height of 400: the width allows 284 / 300 = 0.95, the height allows (400 - 50 - 200)
    // / 300 = 0.5, so the cover is 150 by 150. On very short screens the height limit stops at
    // 120, and the controls are then reached by scrolling.
    const double fit = std::min({1.0, (readableWidth(ctx) - 36) / declaredW,
                                 std::max(120.0, scrollHeight - 50 - controlsHeight) / declaredH});
    const double coverW = std::floor(declaredW * fit), coverH = std::floor(declaredH * fit);
    addRemotePicture(ctx, content, image, coverW, coverH, ctx.CENTER_X, coverH / 2);
    return coverH + 10;
}

double ScenePreviewPlayer::addTitles(plat::Group& content, const std::string& artist,
                                     const std::string& title, double y) {
    // Captures y by reference and moves it on by the measured height, so a long name that wraps
    // pushes the title and the controls down.
    auto centred = [&](const std::string& text, const std::string& font, double size,
                       plat::Color colour) {
        plat::TextOptions o;
        o.text = text;
        o.font = font;
        o.fontSize = size;
        o.width = ctx.SCREEN_W - 36;
        o.align = plat::Align::Center;
        auto* t = content.newText(o);
        t->setAnchor(0.5, 0);
        t->setPosition(ctx.CENTER_X, y);
        t->setFillColor(colour);
        y += t->height();
    };
    centred(artist, ctx.theme.fonts.light, 14, ctx.theme.palette.mist);
    y += 6;
    centred(title, ctx.theme.fonts.medium, 17, ctx.theme.palette.white);
    return y + 10;
}

ScenePreviewPlayer::Column ScenePreviewPlayer::controlsColumn() const {
    // In the readable column: the whole width on a phone.
    return {readableLeft(ctx) + 10, readableWidth(ctx) - 20};
}

Button* ScenePreviewPlayer::addControl(plat::Group& content, const ControlLook& look, double x,
                                       double y, double size, std::function<void()> action) {
    // Named, as they have no text to be found by (the id for scripts, the name for speech).
    ButtonOptions o = iconButton(ctx.theme, look.icon.path, look.icon.width, look.icon.height);
    o.parent = &content;
    o.id = look.id;
    o.accessibleName = look.spoken;
    o.position.x = x;
    o.position.y = y;
    o.width = size;
    o.height = size;
    // scroll_ is already the new album's view here, because showMusic calls newAlbumScroll before
    // any control is added.
    o.scrollView = scroll_;
    o.onRelease = [action = std::move(action)](const plat::TouchEvent&) { action(); };
    return newButton(ctx, std::move(o));
}

// Places the two toggles at the column's ends: half of their size of 32 is 16, so their outer
// edges meet the column's edges. With a column from 10 to 310 their centres are at 26 and 294.
double ScenePreviewPlayer::addToggles(plat::Group& content, double y) {
    auto& icons = ctx.IMAGES.previewPlayer;
    const Column column = controlsColumn();
    const double toggleY = y + 16;
    repeatButton_ = addControl(content, {"player-repeat", "Repetir", icons["repeat"]},
                               column.left + 16, toggleY, 32, [this] { setRepeat(!repeatOn_); });
    shuffleButton_ = addControl(content, {"player-shuffle", "Aleatório", icons["shuffle"]},
                                column.left + column.width - 16, toggleY, 32,
                                [this] { setShuffle(!shuffleOn_); });
    repeatButton_->access().role = plat::AccessRole::ToggleButton;
    shuffleButton_->access().role = plat::AccessRole::ToggleButton;
    // The buttons are new with each album while shuffle may still be on from the one before, so
    // the state has to be painted again.
    paintToggles();
    return toggleY + 22;
}

double ScenePreviewPlayer::addProgress(plat::Group& content, double y) {
    const Column column = controlsColumn();
    ProgressBarOptions bar;
    bar.parent = &content;
    bar.position.left = column.left;
    bar.position.y = y;
    bar.width = column.width;
    bar.height = 2;
    bar.fillColor = ctx.theme.palette.amber;
    progress_ = newProgressBar(ctx, std::move(bar));
    progress_->access().name = "Progresso";
    y += 8;

    // anchorX says which end of the text sits at x: 0 lets the elapsed time grow to the right, 1
    // keeps the total's right end on the column's edge.
    auto time = [&](const std::string& text, double x, double anchorX) {
        plat::TextOptions o;
        o.text = text;
        o.font = ctx.theme.fonts.light;
        o.fontSize = 11;
        auto* t = content.newText(o);
        t->setAnchor(anchorX, 0);
        t->setPosition(x, y);
        t->setFillColor(ctx.theme.palette.mist);
        return t;
    };
    elapsed_ = time("0:00", column.left, 0);
    // Stands until the player reports a length in its Loaded event.
    total_ = time("0:30", column.left + column.width, 1);
    return y + elapsed_->height() + 10;
}

void ScenePreviewPlayer::addTransport(plat::Group& content, double y) {
    auto& icons = ctx.IMAGES.previewPlayer;
    const ImageRecord& playIcon = icons["play"];
    const double transportY = y + playIcon.height / 2;
    const double centreX = ctx.CENTER_X;
    playButton_ = addControl(content, {"player-play", "Reproduzir", playIcon}, centreX, transportY,
                             playIcon.width, [this] { play(); });
    // Shares the play button's centre and size, so the two can swap places. It starts hidden, and
    // showPlaying then shows one and hides the other.
    pauseButton_ = addControl(content, {"player-pause", "Pausar", icons["pause"]}, centreX,
                              transportY, playIcon.width, [this] { btPauseHandler(); });
    pauseButton_->setVisible(false);
    const ImageRecord& reward = icons["reward"];
    // Half of each picture plus a gap of 10: with a play picture 60 wide and a reward picture 30
    // wide the offset is 30 + 10 + 15 = 55. The next button uses the same offset and size, which
    // keeps the row even.
    const double skipOffset = playIcon.width / 2 + 10 + reward.width / 2;
    // Makes the action for one direction. The change is copied into it, as the action is run long
    // after this function has returned. The player is stopped first, before the album and its
    // controls are replaced.
    auto skip = [this](Change change) {
        return [this, change] {
            ctx.PLAYER->stop();
            changeAlbum(change);
        };
    };
    previousButton_ =
        addControl(content, {"player-previous", "Anterior", reward}, centreX - skipOffset,
                   transportY, reward.width + 8, skip(Change::Previous));
    nextButton_ =
        addControl(content, {"player-next", "Próxima", icons["forward"]}, centreX + skipOffset,
                   transportY, reward.width + 8, skip(Change::Next));
}

void ScenePreviewPlayer::paintToggles() {
    if (repeatButton_ && repeatButton_->image)
        repeatButton_->image->setFillColor(repeatOn_ ? kToggleOn : kToggleOff);
    if (shuffleButton_ && shuffleButton_->image)
        shuffleButton_->image->setFillColor(shuffleOn_ ? kToggleOn : kToggleOff);
    // The colour shows the state to the eye; the checked flag gives the same state to speech
    // output.
    if (repeatButton_) repeatButton_->access().checked = repeatOn_;
    if (shuffleButton_) shuffleButton_->access().checked = shuffleOn_;
}

// Repeat and shuffle exclude each other: turning one on turns the other off, while turning one off
// leaves the other as it is. So at the end of a track at most one of them applies.
void ScenePreviewPlayer::setRepeat(bool on) {
    repeatOn_ = on;
    if (on) shuffleOn_ = false;
    paintToggles();
}

void ScenePreviewPlayer::setShuffle(bool on) {
    shuffleOn_ = on;
    if (on) repeatOn_ = false;
    paintToggles();
}

// Shows a spinner in place of the play button until the player answers. The pause button is not
// shown yet: it appears with the first Loaded or Progress event, and an error event brings the
// play button back. An earlier spinner is removed first, so that two starts in a row do not leave
// one behind.
void ScenePreviewPlayer::play() {
    const Song* song = track();
    if (!song || !playButton_) return;
    playButton_->setVisible(false);
    removeSpinner();
    spinner_ = showSpinner(ctx, *playButton_);
    ctx.analytics.logEvent(
        openEndedEventText({"view", kSection, "Play", openingAlbum().title, song->title}));
    ctx.PLAYER->play(song->previewURL);
}

void ScenePreviewPlayer::btPauseHandler() {
    ctx.PLAYER->pause();
    // setProgress lets the fill glide ahead to the next tick; without this stop it would go on
    // moving after the pause.
    if (progress_) progress_->stop();
    showPlaying(false);
}

void ScenePreviewPlayer::showPlaying(bool playing) {
    if (playButton_) playButton_->setVisible(!playing);
    if (pauseButton_) pauseButton_->setVisible(playing);
}

void ScenePreviewPlayer::removeSpinner() {
    if (spinner_) spinner_->removeSelf();
    spinner_ = nullptr;
}

// Before the length is known the default one stands in, and a length of zero gives an empty bar
// instead of a division by zero. With a tick of half a second, 10 seconds into a 30-second preview
// the fill heads for 10.5 / 30 = 0.35. When nothing plays it goes straight to 10 / 30. The text
// shows the true time in both cases.
void ScenePreviewPlayer::setProgress(double currentTime, bool playing) {
    const double length = totalDuration_.value_or(kDefaultLengthSeconds);
    auto fraction = [length](double seconds) { return length > 0 ? seconds / length : 0; };
    // While it plays the fill glides to where the next tick will find it, so it moves
    // on every frame instead of jumping twice a second.
    constexpr double kTickSeconds = AudioPlayer::kProgressMs / 1000;
    if (playing)
        progress_->setProgress(fraction(currentTime + kTickSeconds), AudioPlayer::kProgressMs);
    else
        progress_->setProgress(fraction(currentTime), 0);
    elapsed_->setText(clockText(currentTime));
    progress_->access().valueText = clockText(currentTime) + " de " + clockText(length);
}

// Turns the player's reports into the state of the controls. Ended shares the Progress branch so
// that the bar is set to its last position, without a glide, and then goes on below the switch.
// The other phases stop before that part.
void ScenePreviewPlayer::onPlayerEvent(const PlayerEvent& event) {
    // The play button is made after the progress bar and the times, so once it is set those exist
    // too, and setProgress and the Loaded case use them without a test.
    if (!playButton_) return;
    switch (event.phase) {
        case PlayerPhase::Progress:
        case PlayerPhase::Ended:
            removeSpinner();
            showPlaying(true);
            setProgress(event.currentTime, event.phase == PlayerPhase::Progress);
            break;
        case PlayerPhase::Loaded:
            // A length of zero or less is ignored, which keeps the default length and the total
            // shown so far.
            if (event.totalTime > 0) {
                totalDuration_ = event.totalTime;
                total_->setText(clockText(event.totalTime));
            }
            removeSpinner();
            showPlaying(true);
            break;
        case PlayerPhase::Canceled:
            // A preview that failed to load or play gives the play button back for a retry.
            if (event.isError) {
                removeSpinner();
                showPlaying(false);
            }
            return;
        default:
            return;
    }
    if (event.phase != PlayerPhase::Ended) return;
    // Undoes the showPlaying(true) of the shared branch, so the play button is back if neither
    // repeat nor shuffle goes on.
    showPlaying(false);
    const Song* song = track();
    ctx.analytics.logEvent(openEndedEventText(
        {"view", kSection, "Stop", openingAlbum().title, song ? song->title : ""}));
    // Comes before the restart: called after play, it would stop the track just begun.
    ctx.PLAYER->stop();
    if (repeatOn_)
        play();
    else if (shuffleOn_)
        changeAlbum(Change::Random);
}

// Moves the selection, rebuilds the screen for it and starts playing at once. Both directions wrap
// round within 1 to count. With 5 albums, Next takes 5 to 5 % 5 + 1 = 1, and Previous takes 1 to
// (1 + 5 - 2) % 5 + 1 = 5. Adding count keeps the left side of the remainder from going below
// zero. With a single album each mode selects it again.
void ScenePreviewPlayer::changeAlbum(Change mode) {
    const int count = static_cast<int>(albums_.size());
    if (count == 0) return;
    int next = selected_;
    switch (mode) {
        case Change::Next:
            next = selected_ % count + 1;
            break;
        case Change::Previous:
            next = (selected_ + count - 2) % count + 1;
            break;
        case Change::Random:
            // A page of one album has no other to draw: it plays again.
            if (count > 1) {
                std::uniform_int_distribution<int> draw(1, count);
                // Draws until the result differs from the current album, which could never end
                // with a count of 1.
                do next = draw(*ctx.random);
                while (next == selected_);
            }
            break;
    }
    selected_ = next;
    showMusic(*albums_[selected_ - 1]);
    play();
}

// Swaps the button for a spinner while the lyric is fetched, which also keeps a second request
// from being started by touch. The button comes back whatever the answer is. After that, a failed
// or empty answer is dropped without a message, and so is one that arrives when this screen is no
// longer in front.
void ScenePreviewPlayer::openLyric() {
    if (!lyricButton_ || musicId_.empty()) return;
    lyricButton_->setVisible(false);
    if (lyricSpinner_) lyricSpinner_->removeSelf();
    lyricSpinner_ = showSpinner(ctx, *lyricButton_);
    ctx.SERVER->getLyric(musicId_, lifetime_.bind([this](const Result<std::shared_ptr<Lyric>>& r) {
        lyricButton_->setVisible(true);
        if (lyricSpinner_) lyricSpinner_->removeSelf();
        lyricSpinner_ = nullptr;
        if (!r.result || !r.data || !*r.data || !isInFront()) return;
        // A copy, so that filling in a missing title does not change the shared record.
        Lyric lyric = **r.data;
        const Song* song = track();
        if (lyric.title.empty() && song) lyric.title = song->title;
        ctx.POPUPS->show(lyric);
        ctx.analytics.logEvent(
            eventText({"view", kSection, "Letra", openingAlbum().title, lyric.title}));
    }));
}

// Takes in new params before the screen is seen and rebuilds only when needed. The first time,
// build has already shown the track, so the same address means there is nothing to do. An empty
// page is only noted in leaveForList_; didShow does the scene change.
void ScenePreviewPlayer::willShow(const plat::SceneEvent& event) {
    ctx.ktBack->addBack();
    // May belong to a page that takeParams is about to replace, so it is compared as an address
    // and not read through unless it equals wanted.
    const Song* before = currentMusic_;
    takeParams(event.params);
    leaveForList_ = albums_.empty();
    const Song* wanted = track();
    // Coming back after leaving, the same album is shown afresh too: leaving stopped the
    // audio player and dropped this screen's listener, so what the controls showed is gone.
    if (wanted &&
        (released_ || wanted != before || !before || wanted->previewURL != before->previewURL))
        showMusic(*shownAlbum());
    released_ = false;
}

void ScenePreviewPlayer::didShow(const plat::SceneEvent&) {
    if (leaveForList_) {
        // Shown without a page and none kept: there is nothing to play here.
        // As a way back, so that the list does not note this empty player as a screen to
        // return to.
        plat::GotoOptions o;
        o.effect = "slideRight";
        o.time = 400;
        o.isBack = true;
        ctx.platform.scenes->gotoScene("scene-preview", o);
        return;
    }
    // Sets the opening album when build had no page to take it from. The early return above
    // guarantees a page here, and takeParams has put selected_ within it, so shownAlbum below is
    // not null either.
    if (!opening_) opening_ = albums_[selected_ - 1];
    // Zero means that no listener is registered, so showing the screen again does not add a second
    // one. When the app is suspended the listener goes back a screen, but only if this scene is
    // the current one.
    if (!systemListener_)
        systemListener_ = ctx.platform.native->addSystemEventListener(
            lifetime_.bind([this](const plat::SystemEvent& e) {
                if (e.type == "applicationSuspend" &&
                    ctx.platform.scenes->getSceneName("current") == sceneName)
                    ctx.ktBack->goToBackScene();
            }));
    const Album& album = *shownAlbum();
    ctx.analytics.logEvent(
        eventText({"view", kSection, "Player", album.title, album.musics.front().title}));
}

// Undoes what showing set up. released_ makes willShow rebuild even the same album, and the zeroed
// handle lets didShow register the listener again. The handle is tested because a visit that went
// straight to the list never registered one.
void ScenePreviewPlayer::willHide(const plat::SceneEvent&) {
    ctx.PLAYER->stop(true);
    released_ = true;
    if (systemListener_) ctx.platform.native->removeSystemEventListener(systemListener_);
    systemListener_ = 0;
}

}  // namespace vq

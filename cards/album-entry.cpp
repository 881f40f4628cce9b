#include "cards/album-entry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/album.h"
#include "content/content-client.h"
#include "content/lyric.h"
#include "integrations/audio-player.h"
#include "platform/display/display.h"
#include "platform/native/native.h"
#include "platform/widget/near-view.h"
#include "platform/widget/scroll-view.h"
#include "platform/widget/spinner.h"
#include "toolkit/button-presets.h"
#include "toolkit/button.h"
#include "toolkit/card-columns.h"
#include "toolkit/display-helpers.h"
#include "toolkit/environment.h"
#include "toolkit/lyric-button.h"
#include "toolkit/open-link.h"
#include "toolkit/scroll-handoff.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

constexpr double kSideMargin = 16;  // between the card and the screen's edges
constexpr double kCoverWidth = 88;  // on a 320-unit-wide screen
constexpr double kColumnGap = 10;
constexpr double kPurchaseHeight = 30, kPurchaseGap = 6;
constexpr double kRowsGap = 14;  // between the header and the first row
constexpr double kRowHeight = 34;
constexpr double kNumberWidth = 18;
constexpr double kPlaySize = 24;
constexpr double kBuyTrackWidth = 74, kBuyTrackHeight = 18;
constexpr double kLyricWidth = 46, kLyricHeight = 16;
constexpr double kDurationWidth = 34;
constexpr double kSmallGap = 6;
constexpr double kSpacerHeight = 6;
// Rows come and go with the view in blocks: an album of thousands of tracks is a few
// hundred blocks to look at when the list moves, not thousands of rows.
constexpr std::size_t kRowsPerBlock = 16;

bool present(const std::string& link) {
    return !link.empty();
}

// One preview row as its listener sees it: the objects may be gone when a refresh removed
// the card while the player still reported to it.
struct PlayRow {
    enum class Look { Idle, Waiting, Playing };

    plat::WeakRef<Button> play, pause;
    plat::WeakRef<plat::Spinner> spinner;
    // What the player last told this row, and about which preview: a card built again
    // takes the row over and shows the same.
    Look look = Look::Idle;
    const AudioPlayer* player = nullptr;
    std::string url;

    void waiting(Environment& env) {
        look = Look::Waiting;
        Button* button = play.get();
        if (!button) return;
        button->setVisible(false);
        if (!spinner) spinner = plat::WeakRef<plat::Spinner>(showSpinner(env, *button));
    }
    void playing() {
        look = Look::Playing;
        dropSpinner();
        if (Button* b = play.get()) b->setVisible(false);
        if (Button* b = pause.get()) b->setVisible(true);
    }
    void idle() {
        look = Look::Idle;
        dropSpinner();
        if (Button* b = play.get()) b->setVisible(true);
        if (Button* b = pause.get()) b->setVisible(false);
    }
    void show(Environment& env) {
        if (look == Look::Waiting) waiting(env);
        if (look == Look::Playing) playing();
    }
    void dropSpinner() {
        if (plat::Spinner* s = spinner.get()) s->removeSelf();
        spinner.reset();
    }
};

// The row the player reports to. The lists recycle cards far out of view: when the card
// of a row still playing is built again, its new row takes this one over.
std::weak_ptr<PlayRow> heldRow;

std::shared_ptr<PlayRow> rowFor(const AudioPlayer* player, const std::string& url) {
    auto held = heldRow.lock();
    if (held && player && held->player == player && held->url == url && !held->play.get())
        return held;
    return std::make_shared<PlayRow>();
}

// The card's state, shared by its buttons' handlers, its lyric requests and the list
// that has it make its rows, so it lives as long as the card's objects, an answer still
// due or that list.
struct Card : std::enable_shared_from_this<Card> {
    Card(Environment& e, AlbumCardServices s, const Album& a, AlbumEntryOptions o)
        : env(e),
          services(std::move(s)),
          album(a),
          options(o),
          context(albumCardContext(o.isDVD, o.isSingle)) {}

    Environment& env;
    const AlbumCardServices services;
    const Album album;
    const AlbumEntryOptions options;
    const AlbumCardContext context;
    plat::Group* group = nullptr;  // valid while building
    double width = 0;
    plat::WeakRef<plat::Group> tracks;
    // The rows in blocks of kRowsPerBlock; null while the block is not made.
    std::vector<plat::WeakRef<plat::Group>> blocks;

    plat::Text* text(plat::Group& parent, const std::string& value, const std::string& font,
                     double size, plat::Color color, double maxWidth = 0) {
        plat::TextOptions o;
        o.text = value;
        o.font = font;
        o.fontSize = size;
        o.width = maxWidth;
        auto* t = parent.newText(o);
        t->setAnchor(0, 0);
        t->setFillColor(color);
        return t;
    }

    Button* button(plat::Group& parent, ButtonOptions o) {
        o.parent = &parent;
        o.scrollView = options.scrollView;
        return newButton(env, std::move(o));
    }

    void open(const std::string& url, const std::string& action, const std::string& label) {
        if (!present(url)) return;
        openLink(env, url);
        env.analytics.logEvent(eventText(
            {"outClick", context.section, context.subsection, action, label, album.title}));
    }

    double header();
    void purchaseButtons(double left, double columnWidth, double top);
    void buildTracks(double top);
    void showRowsNear(const plat::NearView& near);
    std::size_t blockEnd(std::size_t b) const;
    void buildBlock(std::size_t b);
    void trackRow(plat::Group& block, std::size_t i);
    void previewButtons(plat::Group& row, const Song& song, double mid);
    void buyTrackButton(plat::Group& row, const Song& song, double right, double mid);
    void lyricTag(plat::Group& row, const Song& song, int position, double left, double mid);
    void playRow(const Song& song, const std::shared_ptr<PlayRow>& row);
    void stopRow(const Song& song);
    void openLyric(LyricButton& button, const std::string& musicID, const std::string& title);
};

double Card::header() {
    const Theme& theme = env.theme;
    const double grow = cardFrameWidth(env) / 320;
    const double coverWidth = std::round(kCoverWidth * grow);
    double coverHeight = coverWidth;
    if (album.image) {
        RemoteImage cover = *album.image;
        if (cover.width.value_or(0) > 0 && cover.height.value_or(0) > 0)
            coverHeight = coverWidth * *cover.height / *cover.width;
        cover.width = coverWidth;
        cover.height = coverHeight;
        RemoteImageFlags flags;
        flags.placeholderOnly = options.isSizeEstimateCalculation;
        // The picture and its placeholder both stand on their centre.
        if (plat::DisplayObject* picture = loadImageFromInternet(env, group, cover, flags)) {
            picture->setPosition(coverWidth / 2, coverHeight / 2);
        }
    }

    const double left = coverWidth + kColumnGap;
    const double columnWidth = width - left;
    double y = 0;
    auto line = [&](const std::string& value, const std::string& font, double size,
                    plat::Color color, double gapAfter) {
        plat::Text* t = text(*group, value, font, size, color, columnWidth);
        t->setPosition(left, y);
        y += t->height() + gapAfter;
        return t;
    };
    plat::Text* title = line(album.title, theme.fonts.medium, 14, theme.palette.titleInk, 2);
    // One item to a screen reader, named by the album's title; its tracks are items inside.
    group->access().role = plat::AccessRole::ListItem;
    group->access().nameFrom = plat::WeakRef<plat::DisplayObject>(title);
    line(album.artist, theme.fonts.light, 12, theme.palette.softInk, 4);
    if (!album.musics.empty() && options.isSingle == false) {
        line(std::to_string(album.musics.size()) + " músicas", theme.fonts.light, 11,
             theme.palette.softInk, 1);
    }
    line("Lançado em " + formatDateToMonthYear(album.date), theme.fonts.light, 11,
         theme.palette.softInk, 0);

    // The buttons rest on the cover's bottom line when the texts leave room for them.
    const double buttonsTop = std::max(y + kPurchaseGap, coverHeight - kPurchaseHeight);
    purchaseButtons(left, columnWidth, buttonsTop);
    return std::max(coverHeight, buttonsTop + kPurchaseHeight);
}

void Card::purchaseButtons(double left, double columnWidth, double top) {
    const Theme& theme = env.theme;
    const double half = (columnWidth - kPurchaseGap) / 2;
    auto purchase = [&](const std::string& id, const std::string& label, double x, bool filled,
                        std::function<void()> onRelease) {
        ButtonOptions o =
            filled ? amberButton(theme, label, 9) : amberOutlineButton(theme, label, 9);
        // The two-line label is a text block of its lines.
        if (label.find('\n') != std::string::npos) o.labelLineSpacing = 0;
        o.id = id;
        o.position.left = x;
        o.position.top = top;
        o.width = half;
        o.height = kPurchaseHeight;
        o.onRelease = [onRelease = std::move(onRelease)](const plat::TouchEvent&) { onRelease(); };
        button(*group, std::move(o));
    };
    const bool single = options.isSingle == true;
    const bool dvd = options.isDVD == true;
    if (present(album.buyDigitalAlbumURL)) {
        purchase("buyDigitalAlbumURL", single ? "COMPRAR SINGLE" : "COMPRAR\nÁLBUM DIGITAL", left,
                 true, [self = shared_from_this(), single] {
                     self->open(self->album.buyDigitalAlbumURL,
                                single ? "Comprar Single" : "Comprar Álbum Digital",
                                self->env.storeName);
                 });
    }
    // The disc button keeps the right half even when the digital one is absent.
    if (present(album.buyDiscURL)) {
        purchase("buyDiscURL", dvd ? "COMPRAR DVD" : "COMPRAR CD", left + half + kPurchaseGap,
                 false, [self = shared_from_this(), dvd] {
                     self->open(self->album.buyDiscURL, dvd ? "Comprar DVD" : "Comprar CD",
                                "Vexa Shopping");
                 });
    }
}

void Card::buildTracks(double top) {
    // The place of every row is known from the start: the card keeps its whole extent,
    // and in a list only the rows near the view are made (see showRowsNear).
    tracks = plat::WeakRef<plat::Group>(group->newGroup());
    tracks->name = "tracks";
    tracks->setY(top);
    const double height = double(album.musics.size()) * kRowHeight + kSpacerHeight;
    auto* extent = tracks->newRect(0, 0, width, height);
    extent->setAnchor(0, 0);
    extent->setVisible(false);
    blocks.resize((album.musics.size() + kRowsPerBlock - 1) / kRowsPerBlock);
    if (!options.scrollView) {
        for (std::size_t b = 0; b < blocks.size(); ++b) buildBlock(b);
    }
}

void Card::showRowsNear(const plat::NearView& near) {
    plat::Group* within = tracks.get();
    if (!within || !options.scrollView) return;
    plat::Group& content = options.scrollView->content();
    // The rows' top in the list's content, wherever the card stands in it.
    const double top =
        content.contentToLocal(within->contentTransform().apply(plat::Point{0, 0})).y;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const double y0 = top + double(b * kRowsPerBlock) * kRowHeight;
        const double y1 = y0 + double(blockEnd(b) - b * kRowsPerBlock) * kRowHeight;
        plat::Group* block = blocks[b].get();
        switch (near.actionFor(y0, y1, block != nullptr)) {
            case plat::NearView::Action::Build:
                buildBlock(b);
                break;
            case plat::NearView::Action::Release:
                block->removeSelf();
                blocks[b].reset();
                break;
            case plat::NearView::Action::Keep:
                break;
        }
    }
}

std::size_t Card::blockEnd(std::size_t b) const {
    return std::min(album.musics.size(), (b + 1) * kRowsPerBlock);
}

void Card::buildBlock(std::size_t b) {
    auto* block = tracks->newGroup();
    for (std::size_t i = b * kRowsPerBlock; i < blockEnd(b); ++i) trackRow(*block, i);
    blocks[b] = plat::WeakRef<plat::Group>(block);
}

void Card::trackRow(plat::Group& block, std::size_t i) {
    const Theme& theme = env.theme;
    const Song& song = album.musics[i];
    const int position = int(i) + 1;
    const double y = double(i) * kRowHeight;
    const double mid = y + kRowHeight / 2;
    auto* row = block.newGroup();
    row->name = "track-" + std::to_string(position);

    plat::Text* number =
        text(*row, trackNumber(position), theme.fonts.medium, 11, theme.palette.softInk);
    number->setAnchor(0, 0.5);
    number->setPosition(0, mid);

    // Titles keep one column whether or not their track has a preview.
    const double titleLeft = kNumberWidth + kPlaySize + kSmallGap;
    if (present(song.previewURL)) previewButtons(*row, song, mid);

    double right = width;
    if (options.showBuyTrack) {
        if (present(song.buyMusicURL)) buyTrackButton(*row, song, right, mid);
        right -= kBuyTrackWidth + kSmallGap;
    }
    // The tag's place is kept when the track has no lyric, so titles end alike.
    const double lyricLeft = right - kLyricWidth;
    if (song.hasLyric) lyricTag(*row, song, position, lyricLeft, mid);

    double titleRight = lyricLeft - kSmallGap;
    if (!options.showBuyTrack) {
        const bool both = !song.duration.min.empty() && !song.duration.sec.empty();
        plat::Text* duration = text(*row, both ? song.duration.min + ":" + song.duration.sec : "",
                                    theme.fonts.light, 11, theme.palette.softInk);
        duration->setAnchor(1, 0.5);
        duration->setPosition(titleRight, mid);
        titleRight -= kDurationWidth;
    }

    plat::Text* title = text(*row, song.title, theme.fonts.light, 12, theme.palette.titleInk);
    title->setAnchor(0, 0.5);
    title->setPosition(titleLeft, mid);
    adjustTextSize(*title, std::max(0.0, titleRight - titleLeft));
    // A row of its own to a screen reader, not a line of the album's: named by the whole
    // title, which its line may cut.
    row->access().role = plat::AccessRole::ListItem;
    row->access().name = song.title;
    row->access().nameFrom = plat::WeakRef<plat::DisplayObject>(title);

    if (i + 1 < album.musics.size()) {
        auto* separator = row->newLine(0, y + kRowHeight, width, y + kRowHeight);
        separator->setStrokeColor(theme.palette.rule);
        separator->setStrokeWidth(0.5);
    }
}

void Card::previewButtons(plat::Group& row, const Song& song, double mid) {
    const Theme& theme = env.theme;
    const ImageGroup& images = env.IMAGES.discography;
    auto state = rowFor(services.PLAYER, song.previewURL);
    auto playButton = [&](const char* id, const char* image, const char* over) {
        ButtonOptions o;
        o.id = id;
        o.position.left = kNumberWidth;
        o.position.y = mid;
        o.backgroundColor = theme.palette.clear;
        o.imageFile = images[image].path;
        o.imageOverFile = images[over].path;
        o.imageWidth = kPlaySize;
        o.imageHeight = kPlaySize;
        o.accessibleName =
            (std::string_view(id) == "btPause" ? "Pausar " : "Reproduzir ") + song.title;
        // One handler for both, told apart by the id.
        o.onRelease = [self = shared_from_this(), state, &song](const plat::TouchEvent&) {
            Button* pause = state->pause.get();
            if (pause && pause->isVisible())
                self->stopRow(song);
            else
                self->playRow(song, state);
        };
        return button(row, std::move(o));
    };
    state->play = plat::WeakRef<Button>(playButton("btPlay", "btPlay", "btPlayOver"));
    state->pause = plat::WeakRef<Button>(playButton("btPause", "btPause", "btPauseOver"));
    state->pause->setVisible(false);
    state->show(env);
}

void Card::buyTrackButton(plat::Group& row, const Song& song, double right, double mid) {
    ButtonOptions o = amberOutlineButton(env.theme, "COMPRAR FAIXA", 8);
    o.id = "btBuyMusic";
    o.position.right = right;
    o.position.y = mid;
    o.width = kBuyTrackWidth;
    o.height = kBuyTrackHeight;
    o.onRelease = [self = shared_from_this(), url = song.buyMusicURL](const plat::TouchEvent&) {
        self->open(url, "Comprar Faixa", self->env.storeName);
    };
    button(row, std::move(o));
}

void Card::lyricTag(plat::Group& row, const Song& song, int position, double left, double mid) {
    auto made = std::make_shared<plat::WeakRef<LyricButton>>();
    LyricButtonOptions o;
    o.position.left = left;
    o.position.y = mid;
    o.width = kLyricWidth;
    o.height = kLyricHeight;
    o.onRelease = [self = shared_from_this(), made, musicID = lyricID(album.barcode, position),
                   title = song.title](const plat::TouchEvent&) {
        if (LyricButton* b = made->get()) self->openLyric(*b, musicID, title);
    };
    o.onEvent = [scroll = options.scrollView](const plat::TouchEvent& e) {
        handOffToScroll(scroll, e);
    };
    LyricButton* lyric = newLyricButton(env, row, std::move(o));
    lyric->name = "btLyric";
    *made = plat::WeakRef<LyricButton>(lyric);
}

void Card::playRow(const Song& song, const std::shared_ptr<PlayRow>& row) {
    AudioPlayer* player = services.PLAYER;
    if (!player) return;
    // Whoever holds the player hears "stopped" and goes back to idle: another track that
    // plays, and also one still waiting for its preview, which no later event would reach.
    const bool otherSource =
        !player->loadedSourceURL.empty() && player->loadedSourceURL != song.previewURL;
    if (otherSource || player->listener) player->stop();
    row->player = player;
    row->url = song.previewURL;
    heldRow = row;
    row->waiting(env);
    player->listener = [row](const PlayerEvent& e) {
        switch (e.phase) {
            case PlayerPhase::Started:
                row->playing();
                break;
            case PlayerPhase::Ended:
            case PlayerPhase::Stopped:
            case PlayerPhase::Paused:
            case PlayerPhase::Canceled:
                row->idle();
                break;
            case PlayerPhase::Loaded:
            case PlayerPhase::Progress:
                break;
        }
    };
    env.analytics.logEvent(
        openEndedEventText({"view", context.section, "Play", album.title, song.title}));
    player->play(song.previewURL);
}

void Card::stopRow(const Song& song) {
    env.analytics.logEvent(
        openEndedEventText({"view", context.section, "Stop", album.title, song.title}));
    if (services.PLAYER) services.PLAYER->stop();
}

void Card::openLyric(LyricButton& button, const std::string& musicID, const std::string& title) {
    // Transparent while the lyric loads, and deaf to touches meanwhile.
    if (!services.SERVER || button.alpha() == 0) return;
    button.setAlpha(0);
    auto spinner = plat::WeakRef<plat::Spinner>(showSpinner(env, button));
    auto weak = plat::WeakRef<LyricButton>(&button);
    services.SERVER->getLyric(musicID, [self = shared_from_this(), weak, spinner,
                                        title](const Result<std::shared_ptr<Lyric>>& answer) {
        // The card may be gone (a refresh, a left screen): its objects tell.
        LyricButton* b = weak.get();
        if (plat::Spinner* s = spinner.get()) s->removeSelf();
        if (!b) return;
        b->setAlpha(1);
        if (!answer.result || !answer.data || !*answer.data) return;
        Lyric lyric = **answer.data;
        if (lyric.title.empty()) lyric.title = title;
        // Only a lyric the user sees counts as viewed.
        if (!self->services.showLyric || !self->services.showLyric(lyric)) return;
        self->env.analytics.logEvent(
            eventText({"view", self->context.section, "Letra", self->album.title, lyric.title}));
    });
}

}  // namespace

AlbumCardContext albumCardContext(std::optional<bool> isDVD, std::optional<bool> isSingle) {
    if (isSingle == false && isDVD == false) return {"Discografia", "ÁLBUNS"};
    if (isSingle == true) return {"Discografia", "SINGLES"};
    if (isDVD == true) return {"Discografia", "DVDs"};
    return {"Letras", "Letras"};
}

std::string trackNumber(int position) {
    return (position < 10 ? "0" : "") + std::to_string(position);
}

std::string lyricID(const std::string& barcode, int position) {
    return barcode + "-" + std::to_string(position);
}

AlbumCard albumEntry(Environment& env, const AlbumCardServices& services, plat::Group& parent,
                     const Album& album, const AlbumEntryOptions& options) {
    auto card = std::make_shared<Card>(env, services, album, options);
    card->group = parent.newGroup();
    card->group->name = "album-card";
    card->width = cardFrameWidth(env) - 2 * kSideMargin;
    card->buildTracks(card->header() + kRowsGap);
    const bool hasAnyLyric = std::any_of(album.musics.begin(), album.musics.end(),
                                         [](const Song& song) { return song.hasLyric; });
    return {card->group, hasAnyLyric,
            [card](const plat::NearView& near) { card->showRowsNear(near); }};
}

}  // namespace vq

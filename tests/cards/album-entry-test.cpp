// The album card on the headless environment, with a scripted media player behind the
// real preview player: header variants, purchase links and their events, track rows, and
// the rows' playing states. Lyrics are tested through the screens, with the service.
#include "cards/album-entry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/album.h"
#include "integrations/audio-player.h"
#include "platform/display/text.h"
#include "platform/native/media-player.h"
#include "platform/widget/spinner.h"
#include "tests/toolkit/environment-fixture.h"
#include "toolkit/button.h"
#include "toolkit/lyric-button.h"

namespace vq::test {
namespace {

using nlohmann::json;

// Loads nothing; the test says when the source is ready or fails.
class ScriptedMedia final : public plat::MediaPlayer {
public:
    // Loading rewinds but leaves playing as it was, so a test can tell a loaded preview from a
    // started one.
    void load(const std::string& url) override {
        loaded = url;
        position_ = 0;
    }
    void play() override { playing = true; }
    void pause() override { playing = false; }
    void seek(double seconds) override { position_ = seconds; }
    double position() const override { return position_; }
    double length() const override { return 30; }
    bool isMuted() const override { return false; }
    void setMuted(bool) override {}
    bool isPlaying() const override { return playing; }

    // Calls the event handler directly, so the test decides the moment of each change. An error
    // carries a nonzero code, other types 0.
    void report(plat::MediaEvent::Type type) {
        onEvent({type, type == plat::MediaEvent::Type::Error ? 5 : 0, "x"});
    }

    std::string loaded;
    bool playing = false;

private:
    double position_ = 0;
};

// A track with a preview, a store link and a duration of 3:07. Anything in extra wins over these
// defaults.
json track(const std::string& title, json extra = json::object()) {
    json t = {{"title", title},
              {"previewURL", "http://127.0.0.1:9/media/audio/" + title + ".wav"},
              {"buyMusicURL", "http://127.0.0.1:9/store/" + title},
              {"duration", {{"min", "3"}, {"sec", "07"}}}};
    // update() replaces whole keys and does not merge inside them: a duration given as {"min":
    // "4"} loses the default "sec".
    t.update(extra);
    return t;
}

// Without a cover: the headless environment has no network for the image cache.
json albumJson(json musics, json extra = json::object()) {
    json a = {{"title", "Mare Alta"},
              {"artist", "Velimar Quostra"},
              {"barcode", "789"},
              {"date", {{"day", 3}, {"month", 8}, {"year", 2026}}},
              {"buyDigitalAlbumURL", "http://127.0.0.1:9/store/album"},
              {"buyDiscURL", "http://127.0.0.1:9/shop/cd"},
              {"musics", musics}};
    // As in track(), whole keys are replaced, so a test can blank one link and keep the rest.
    a.update(extra);
    return a;
}

// Gathers obj itself and everything under it that is a T, parents before their children. Hidden
// objects are included, so callers that care about visibility filter with shown(). The cast lets
// const helpers hand back objects a test can press.
template <class T>
void collect(const plat::DisplayObject& obj, std::vector<T*>& out) {
    if (auto* t = dynamic_cast<T*>(const_cast<plat::DisplayObject*>(&obj))) out.push_back(t);
    if (auto* g = dynamic_cast<const plat::Group*>(&obj)) {
        for (const auto& c : g->children()) collect(*c, out);
    }
}

// An object counts as shown only when it and all its ancestors are visible with a nonzero alpha,
// so the label of a hidden button is hidden too. A null object gives true.
bool shown(const plat::DisplayObject* obj) {
    for (; obj; obj = obj->parent()) {
        if (!obj->isVisible() || obj->alpha() == 0) return false;
    }
    return true;
}

// Holds one card at a time and rebuilds it on demand. The player belongs to the fixture and not to
// the card, so a preview goes on while its card is replaced, which the rebuilding test depends on.
class AlbumCardTest : public EnvironmentTest {
protected:
    AlbumCardTest() {
        // This name comes back as the fifth field of the outClick events for digital purchases.
        env.storeName = "Google Play";
        events.clear();
    }

    // Replaces the card under test. The old group leaves the stage before its album is let go and
    // the new card is built, so lookups and taps never meet two cards. Pointers to the old card's
    // buttons must not be used afterwards.
    AlbumCard build(const json& album, AlbumEntryOptions options) {
        if (card.group) card.group->removeSelf();
        album_ = Album::fromJson(album);
        AlbumCardServices services;
        services.PLAYER = &player;
        card = albumEntry(env, services, env.platform.display->stage(), *album_, options);
        card.group->setPosition(10, 20);
        advance(20);
        return card;
    }

    // The texts a user could see, in tree order; those under a hidden parent are left out.
    std::vector<std::string> texts() const {
        std::vector<plat::Text*> all;
        collect(*card.group, all);
        std::vector<std::string> out;
        for (auto* t : all)
            if (shown(t)) out.push_back(t->text());
        return out;
    }
    // Compares whole texts, not parts: "4:" is not found in a label that reads "4:07".
    bool has(const std::string& text) const {
        auto all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // Rows count from 1 while the musics array counts from 0, so musics[1] is "track-2". A row
    // that does not exist gives null, which rowButton() and waiting() dereference: ask them only
    // for tracks the album has.
    plat::Group* row(int n) const {
        std::vector<plat::Group*> groups;
        collect(*card.group, groups);
        for (auto* g : groups)
            if (g->name == "track-" + std::to_string(n)) return g;
        return nullptr;
    }
    // Buttons are told apart by id, other types by name. Hidden matches are returned as well, so a
    // null result means the object was never built, not that it is out of sight.
    template <class T>
    T* find(const plat::DisplayObject& in, const std::string& id) const {
        std::vector<T*> all;
        collect(in, all);
        for (T* b : all) {
            if constexpr (std::is_same_v<T, Button>) {
                if (b->id == id) return b;
            } else if (b->name == id) {
                return b;
            }
        }
        return nullptr;
    }
    Button* button(const std::string& id) const { return find<Button>(*card.group, id); }
    Button* rowButton(int n, const std::string& id) const { return find<Button>(*row(n), id); }
    // Any spinner in the row's tree counts, shown or not, so a row stops waiting only when its
    // spinner is removed.
    bool waiting(int n) const {
        std::vector<plat::Spinner*> spinners;
        collect(*row(n), spinners);
        return !spinners.empty();
    }
    // Taps the middle of the object's bounds. A null object fails the test but returns from this
    // helper only; the calling test carries on.
    void press(const plat::DisplayObject* obj) {
        ASSERT_NE(obj, nullptr);
        const plat::Bounds b = obj->contentBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        advance(20);
    }
    // The row's look: 'p' play shown, 'w' waiting (spinner), '|' pause shown.
    char look(int n) const {
        // The spinner is asked first, so a waiting row reads 'w' whatever its buttons show. Use
        // this on rows with a preview: shown() is true for null, and a row without a pause button
        // would read '|'.
        if (waiting(n)) return 'w';
        if (shown(rowButton(n, "btPause"))) return '|';
        return shown(rowButton(n, "btPlay")) ? 'p' : '-';
    }

    // One letter for each row, in the order given: with row 1 idle and row 3 waiting, looks({1,
    // 3}) is "pw".
    std::string looks(std::initializer_list<int> rows) const {
        std::string out;
        for (int n : rows) out += look(n);
        return out;
    }

    // Borrowed: the player owns the media. It stays null until the factory below first runs, and
    // each run points it at the newest one.
    ScriptedMedia* media = nullptr;
    AudioPlayer player{core.runtime,
                       [this] {
                           auto m = std::make_unique<ScriptedMedia>();
                           media = m.get();
                           return m;
                       },
                       nullptr};
    // Declared before the card, so the album is destroyed after the card built from it.
    std::shared_ptr<Album> album_;
    AlbumCard card;
};

// All cases have three tracks, so the count would read "3 músicas"; it appears for albums and DVDs
// but not for singles. An unset isSingle stands for the lyrics list, which has no count and logs
// "Letras" as both section and subsection.
TEST_F(AlbumCardTest, TheKindOfRecordChoosesLabelsTrackCountAndEvents) {
    struct Case {
        std::optional<bool> isDVD, isSingle;
        bool count;
        const char *digital, *disc, *subsection, *section;
        const char *digitalAction, *discAction;
    } cases[] = {
        {false, false, true, "COMPRAR\nÁLBUM DIGITAL", "COMPRAR CD", "ÁLBUNS", "Discografia",
         "Comprar Álbum Digital", "Comprar CD"},
        {false, true, false, "COMPRAR SINGLE", "COMPRAR CD", "SINGLES", "Discografia",
         "Comprar Single", "Comprar CD"},
        {true, false, true, "COMPRAR\nÁLBUM DIGITAL", "COMPRAR DVD", "DVDs", "Discografia",
         "Comprar Álbum Digital", "Comprar DVD"},
        {false, std::nullopt, false, "COMPRAR\nÁLBUM DIGITAL", "COMPRAR CD", "Letras", "Letras",
         "Comprar Álbum Digital", "Comprar CD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subsection);
        build(albumJson({track("Um"), track("Dois"), track("Tres")}),
              {.showBuyTrack = true, .isDVD = c.isDVD, .isSingle = c.isSingle});
        EXPECT_EQ(has("3 músicas"), c.count);
        // From day 3, month 8 and year 2026 in albumJson(): the month is spelled out and the day
        // dropped.
        EXPECT_TRUE(has("Lançado em Agosto 2026"));
        EXPECT_TRUE(has(c.disc));
        EXPECT_EQ(button("buyDigitalAlbumURL")->label != nullptr, true);
        Button* digital = button("buyDigitalAlbumURL");
        ASSERT_NE(digital, nullptr);
        // Events and opened addresses pile up over the loop, so each case starts from empty lists
        // to compare its two presses alone.
        events.clear();
        record().openedURLs.clear();
        press(digital);
        press(button("buyDiscURL"));
        const std::string tail = std::string(";Mare Alta;");
        // The digital purchase names env.storeName as its shop, while the disc purchase has a
        // fixed one. Both end in an empty field after the album's title.
        EXPECT_EQ(events, (std::vector<std::string>{
                              std::string("outClick;") + c.section + ";" + c.subsection + ";" +
                                  c.digitalAction + ";Google Play" + tail,
                              std::string("outClick;") + c.section + ";" + c.subsection + ";" +
                                  c.discAction + ";Vexa Shopping" + tail}));
        EXPECT_EQ(record().openedURLs, (std::vector<std::string>{"http://127.0.0.1:9/store/album",
                                                                 "http://127.0.0.1:9/shop/cd"}));
    }
}

TEST_F(AlbumCardTest, MissingLinksHideTheirButtonsAndTheDiscButtonKeepsItsHalf) {
    build(albumJson({track("Um")}), {.isDVD = false, .isSingle = false});
    // The left edge while both buttons exist, as the measure for the cards below that lack the
    // digital one.
    const double discLeft = button("buyDiscURL")->contentBounds().xMin;
    // An empty string and false both mean that there is no link.
    for (const json& links :
         {json{{"buyDigitalAlbumURL", ""}}, json{{"buyDigitalAlbumURL", false}}}) {
        build(albumJson({track("Um")}, links), {.isDVD = false, .isSingle = false});
        EXPECT_EQ(button("buyDigitalAlbumURL"), nullptr);
        ASSERT_NE(button("buyDiscURL"), nullptr);
        EXPECT_DOUBLE_EQ(button("buyDiscURL")->contentBounds().xMin, discLeft);
    }
    build(albumJson({track("Um")}, {{"buyDigitalAlbumURL", ""}, {"buyDiscURL", ""}}),
          {.isDVD = false, .isSingle = false});
    EXPECT_EQ(button("buyDigitalAlbumURL"), nullptr);
    EXPECT_EQ(button("buyDiscURL"), nullptr);
}

// Ten tracks, three of them altered: row 2 has no preview, row 3 no lyric and a long title, row 4
// no store link and half a duration. The same list is then built as the discography and as the
// lyrics list.
TEST_F(AlbumCardTest, TrackRowsNumberTitleAndButtons) {
    json musics = json::array();
    for (int i = 1; i <= 10; ++i) musics.push_back(track("Faixa" + std::to_string(i)));
    musics[1] = track("SemPreview", {{"previewURL", ""}});
    musics[2] =
        track("SemLetra com um titulo longo demais para a linha da faixa", {{"hasLyric", false}});
    musics[3] = track("SemCompra", {{"buyMusicURL", false}, {"duration", {{"min", "4"}}}});
    build(albumJson(musics), {.showBuyTrack = true, .isDVD = false, .isSingle = false});
    // Numbers are padded to two digits: 9 becomes "09", and 10 gets no further zero.
    EXPECT_TRUE(has("09"));
    EXPECT_TRUE(has("10"));
    EXPECT_FALSE(has("010"));
    EXPECT_FALSE(has("3:07")) << "the discography shows no durations";

    // No preview: no play or pause, and the title starts further left.
    EXPECT_EQ(rowButton(2, "btPlay"), nullptr);
    EXPECT_EQ(rowButton(2, "btPause"), nullptr);
    // Looks for the beginning of a title, since a long one is cut short. Gives -1 when no text in
    // the row starts that way.
    auto titleLeft = [&](int n, const std::string& prefix) {
        std::vector<plat::Text*> all;
        collect(*row(n), all);
        for (auto* t : all)
            if (t->text().starts_with(prefix)) return t->contentBounds().xMin;
        return -1.0;
    };
    // Titles keep one column whether or not their track has a preview.
    EXPECT_DOUBLE_EQ(titleLeft(2, "SemPreview"), titleLeft(1, "Faixa1"));

    // No lyric: no tag, and a long title still ends where the tag would begin.
    EXPECT_EQ(find<LyricButton>(*row(3), "btLyric"), nullptr);
    LyricButton* tag = find<LyricButton>(*row(1), "btLyric");
    ASSERT_NE(tag, nullptr);
    std::vector<plat::Text*> row3;
    collect(*row(3), row3);
    // Found by its first word, because the end of this title is replaced by "...".
    const auto longTitle = std::find_if(
        row3.begin(), row3.end(), [](plat::Text* t) { return t->text().starts_with("SemLetra"); });
    ASSERT_NE(longTitle, row3.end());
    EXPECT_TRUE((*longTitle)->text().ends_with("..."));
    // Row 3 has no tag of its own, so the tag in row 1 gives the column; an overlap of up to one
    // unit is accepted.
    EXPECT_LE((*longTitle)->contentBounds().xMax, tag->contentBounds().xMin + 1);

    // "COMPRAR FAIXA" only where the track has its link; it logs the album's title.
    EXPECT_EQ(rowButton(4, "btBuyMusic"), nullptr);
    events.clear();
    // Row 5 keeps all the defaults of track(), so its address ends in its own title, "Faixa5".
    press(rowButton(5, "btBuyMusic"));
    EXPECT_EQ(record().openedURLs.back(), "http://127.0.0.1:9/store/Faixa5");
    EXPECT_EQ(events, (std::vector<std::string>{
                          "outClick;Discografia;ÁLBUNS;Comprar Faixa;Google Play;Mare Alta;"}));

    // The lyrics list: durations, no buy buttons; a duration needs both parts.
    build(albumJson(musics), {.showBuyTrack = false, .isDVD = false, .isSingle = std::nullopt});
    EXPECT_TRUE(has("3:07"));
    // Row 4 has minutes but no seconds, and must show nothing rather than a half-written "4:".
    EXPECT_FALSE(has("4:"));
    EXPECT_EQ(button("btBuyMusic"), nullptr);
}

// A track without the field counts as having a lyric, so one such track is enough for true. An
// album with no tracks has none, and gives false.
TEST_F(AlbumCardTest, HasAnyLyricUnlessEveryTrackSaysFalse) {
    struct Case {
        json musics;
        bool any;
    } cases[] = {
        {json::array({track("A", {{"hasLyric", false}}), track("B", {{"hasLyric", false}})}),
         false},
        {json::array({track("A", {{"hasLyric", false}}), track("B")}), true},
        {json::array({track("A", {{"hasLyric", true}})}), true},
        {json::array(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.musics.dump());
        EXPECT_EQ(
            build(albumJson(c.musics), {.isDVD = false, .isSingle = std::nullopt}).hasAnyLyric,
            c.any);
    }
}

// Follows the rows through waiting, playing, pausing, ending, being overtaken and failing. The
// events are never cleared on the way, so the list at the end covers the whole run.
TEST_F(AlbumCardTest, OneRowPlaysAtATimeAndEveryEndReturnsItToIdle) {
    build(albumJson({track("Um"), track("Dois"), track("Tres")}),
          {.showBuyTrack = true, .isDVD = false, .isSingle = false});
    using Type = plat::MediaEvent::Type;
    const std::string one = "http://127.0.0.1:9/media/audio/Um.wav";

    press(rowButton(1, "btPlay"));
    EXPECT_EQ(looks({1, 2}), "wp");
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->loaded, one);
    media->report(Type::Ready);
    // Ready alone is not the end of the wait: the player's continuation delay has to pass before
    // the row is expected to show pause.
    advance(AudioPlayer::kContinuationMs);
    EXPECT_EQ(looks({1, 2}), "|p");

    // Track 2 while 1 plays: 1 returns to play, 2 waits, then shows pause once started.
    press(rowButton(2, "btPlay"));
    EXPECT_EQ(looks({1, 2}), "pw");
    media->report(Type::Ready);
    advance(AudioPlayer::kContinuationMs);
    EXPECT_EQ(looks({1, 2}), "p|");

    // Pause, then play: from the beginning.
    press(rowButton(2, "btPause"));
    EXPECT_EQ(look(2), 'p');
    EXPECT_FALSE(media->playing);
    // The scripted media never advances by itself, so the test moves it to 12 seconds; playing
    // again must bring it back to 0.
    media->seek(12);
    press(rowButton(2, "btPlay"));
    // The preview is already loaded, so pause shows at once, with no spinner and no second Ready.
    EXPECT_EQ(look(2), '|');
    EXPECT_DOUBLE_EQ(media->position(), 0);

    // The end of the preview.
    media->report(Type::Ended);
    EXPECT_EQ(look(2), 'p');

    // Overtaken while waiting, and a preview that fails: both rows go back to idle.
    press(rowButton(1, "btPlay"));
    press(rowButton(3, "btPlay"));
    EXPECT_EQ(looks({1, 3}), "pw");
    // The error reaches row 3, the one now waiting; row 1 had gone back to idle when it was
    // overtaken.
    media->report(Type::Error);
    EXPECT_EQ(looks({1, 2, 3}), "ppp");

    // Only presses are logged, six in all. Being overtaken, reaching the end and failing add
    // nothing, so the single Stop is the pause pressed on track 2.
    const std::vector<std::string> expected = {
        "view;Discografia;Play;Mare Alta;Um",   "view;Discografia;Play;Mare Alta;Dois",
        "view;Discografia;Stop;Mare Alta;Dois", "view;Discografia;Play;Mare Alta;Dois",
        "view;Discografia;Play;Mare Alta;Um",   "view;Discografia;Play;Mare Alta;Tres"};
    EXPECT_EQ(events, expected);
}

// The lists destroy cards far out of view and build them again when they come back.
TEST_F(AlbumCardTest, ACardBuiltAgainShowsWhatItsPreviewIsDoing) {
    using Type = plat::MediaEvent::Type;
    const json album = albumJson({track("Um"), track("Dois")});
    const AlbumEntryOptions options{.showBuyTrack = true, .isDVD = false, .isSingle = false};
    build(album, options);

    press(rowButton(2, "btPlay"));
    // The card that started the preview is gone before the media is ready, so the new one has to
    // take its state from the player.
    build(album, options);
    EXPECT_EQ(looks({1, 2}), "pw");  // still waiting for its preview
    media->report(Type::Ready);
    advance(AudioPlayer::kContinuationMs);
    // The Ready event came after the rebuild, and still has to reach the new card's row.
    EXPECT_EQ(looks({1, 2}), "p|");

    build(album, options);
    EXPECT_EQ(looks({1, 2}), "p|");
    press(rowButton(2, "btPause"));  // stops the preview instead of starting it again
    EXPECT_FALSE(media->playing);
    EXPECT_EQ(looks({1, 2}), "pp");

    press(rowButton(2, "btPlay"));
    media->report(Type::Ready);
    advance(AudioPlayer::kContinuationMs);
    media->report(Type::Ended);
    // Here the preview ended before the rebuild, so the new card must not show it as still
    // playing.
    build(album, options);
    EXPECT_EQ(looks({1, 2}), "pp");
}

// With isSingle unset, the play event has "Letras" once, as its section, and the purchase event
// twice, as section and subsection.
TEST_F(AlbumCardTest, TheLyricsListLogsUnderLetras) {
    build(albumJson({track("Um")}),
          {.showBuyTrack = false, .isDVD = false, .isSingle = std::nullopt});
    press(rowButton(1, "btPlay"));
    press(button("buyDiscURL"));
    EXPECT_EQ(events, (std::vector<std::string>{
                          "view;Letras;Play;Mare Alta;Um",
                          "outClick;Letras;Letras;Comprar CD;Vexa Shopping;Mare Alta;"}));
}

}  // namespace
}  // namespace vq::test

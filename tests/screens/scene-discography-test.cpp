// The discography and the lyrics list through the whole app, on the local service.
#include "screens/scene-discography.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "context/ads-helper.h"
#include "context/app-config.h"
#include "integrations/audio-player.h"
#include "navigation/back-navigation.h"
#include "navigation/pop-up-panels.h"
#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/scene/scene-manager.h"
#include "platform/touch/touch.h"
#include "platform/widget/scroll-view.h"
#include "screens/scene-lyrics.h"
#include "server/content-server.h"
#include "server/fault.h"
#include "tests/screens/app-fixture.h"
#include "toolkit/button.h"

namespace vq::test {
namespace {

constexpr const char* kFeatured = "7891234500107";
constexpr const char* kFifthAlbum = "7891234500535";
constexpr const char* kSecondDvd = "7891234600222";

class DiscographyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(app.bootToHome()); }

    SceneDiscography& screen() {
        return *dynamic_cast<SceneDiscography*>(
            app.harness().scenes().getScene("scene-discography"));
    }
    bool loaded(int segment) {
        return app.runUntil([&] { return !screen().segment(segment).pages->records().empty(); });
    }
    int requests(const std::string& media) {
        int n = 0;
        for (const auto& r : app.server().requestLog()) {
            auto it = r.params.find("media");
            if (r.operation == "getDiscography" && it != r.params.end() && it->second == media) ++n;
        }
        return n;
    }
    // The card's top edge against its list's top edge.
    double cardOffset(int segment, const std::string& barcode) {
        const auto& pages = *screen().segment(segment).pages;
        const auto& records = pages.records();
        auto at = std::find_if(records.begin(), records.end(),
                               [&](const auto& a) { return a->barcode == barcode; });
        if (at == records.end()) return -1;
        // The list holds one holder per record, the card AlbumCardPages::kCardGap down in it.
        const plat::Bounds holder = pages.list().cardBounds(size_t(at - records.begin()));
        return holder.yMin + AlbumCardPages::kCardGap + pages.scrollView().getContentPosition().y;
    }

    AppFixture app;
};

TEST_F(DiscographyTest, MusicasOpensTheAlbumsScrolledToTheFeaturedAlbumThroughTheListsGrey) {
    ASSERT_TRUE(app.harness().tapText("MÚSICAS"));
    app.run(200);  // mid-fade: the background shows in the list's grey, not teal
    EXPECT_EQ(app.ctx().BACKGROUND->fillColor(), kListBackground);
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "scene-discography"; }));
    ASSERT_TRUE(loaded(1));
    app.closeAdvert(3000);
    app.run(900);
    EXPECT_EQ(screen().currentSegment(), 1);
    EXPECT_NEAR(cardOffset(1, kFeatured), 0, 1);
    const auto& events = app.events();
    EXPECT_NE(std::find(events.begin(), events.end(), "view;Discografia;ÁLBUNS;"), events.end());

    // An album further down comes to the top; an unknown barcode moves nothing.
    screen().goToAlbum(kFifthAlbum);
    app.run(900);
    EXPECT_NEAR(cardOffset(1, kFifthAlbum), 0, 1);
    screen().goToAlbum("0000");
    app.run(900);
    EXPECT_NEAR(cardOffset(1, kFifthAlbum), 0, 1);
}

TEST_F(DiscographyTest, EachSegmentLoadsOnceAndKeepsItsOwnRecords) {
    app.harness().scenes().gotoScene("scene-discography", {});
    ASSERT_TRUE(loaded(1));
    app.closeAdvert(3000);
    EXPECT_EQ(requests("album"), 1);

    // SINGLES and, before its page arrives, DVDs: each answer reaches its own segment.
    app.server().setFault("getDiscography", *vexa::parseFault("delay:400"));
    ASSERT_TRUE(app.harness().tapText("SINGLES"));
    app.run(60);
    ASSERT_TRUE(app.harness().tapText("DVDs"));
    ASSERT_TRUE(loaded(2));
    ASSERT_TRUE(loaded(3));
    app.server().clearFaults();
    EXPECT_EQ(screen().currentSegment(), 2);
    for (const auto& a : screen().segment(2).pages->records())
        EXPECT_EQ(a->barcode.substr(0, 8), "78912346");
    for (const auto& a : screen().segment(3).pages->records())
        EXPECT_EQ(a->barcode.substr(0, 8), "78912347");
    ASSERT_TRUE(app.harness().tapText("ÁLBUNS"));
    app.run(500);
    EXPECT_EQ(requests("album"), 1) << "a segment already loaded asks for nothing";
    EXPECT_EQ(requests("dvd"), 1);

    // A DVD's barcode from the albums: its segment is selected as if pressed.
    screen().goToAlbum(kSecondDvd);
    app.run(900);
    EXPECT_EQ(screen().currentSegment(), 2);
    EXPECT_NEAR(cardOffset(2, kSecondDvd), 0, 1);
    const auto& events = app.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "view;Discografia;DVDs;"), 2);
}

// Both album-card screens: leaving stops the preview a card plays and releases the player.
TEST_F(DiscographyTest, LeavingTheScreenStopsThePreviewAndReleasesThePlayer) {
    for (const char* scene : {"scene-discography", "scene-lyrics"}) {
        SCOPED_TRACE(scene);
        app.harness().scenes().gotoScene(scene, {});
        plat::ScrollView* list = nullptr;
        ASSERT_TRUE(app.runUntil([&] {
            auto* s = app.harness().scenes().getScene(scene);
            if (auto* d = dynamic_cast<SceneDiscography*>(s))
                list = d->segment(1).pages->records().empty() ? nullptr
                                                              : &d->segment(1).pages->scrollView();
            if (auto* l = dynamic_cast<SceneLyrics*>(s))
                list = l->pages().records().empty() ? nullptr : &l->pages().scrollView();
            return list != nullptr;
        }));
        app.closeAdvert(3000);
        AudioPlayer& player = *app.ctx().PLAYER;
        Button* play = nullptr;
        std::function<void(plat::DisplayObject&)> findPlay = [&](plat::DisplayObject& o) {
            if (auto* b = dynamic_cast<Button*>(&o); b && b->id == "btPlay" && !play) play = b;
            if (auto* g = dynamic_cast<plat::Group*>(&o))
                for (const auto& c : g->children()) findPlay(*c);
        };
        findPlay(*list);
        ASSERT_NE(play, nullptr);
        const plat::Bounds b = play->contentBounds();
        app.harness().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        ASSERT_TRUE(app.runUntil([&] { return player.hasMediaPlayer(); }, 8000));
        app.run(100);
        app.harness().scenes().gotoScene("scene-news", {});
        app.run(600);
        EXPECT_FALSE(player.hasMediaPlayer());
        EXPECT_FALSE(player.listener);
    }
}

// Both album-card screens ask for the interstitial on every arrival, a way back included.
TEST_F(DiscographyTest, EveryArrivalAsksForAnInterstitial) {
    for (const char* scene : {"scene-discography", "scene-lyrics"}) {
        SCOPED_TRACE(scene);
        const int before = app.ctx().adsHelper->counter();
        app.harness().scenes().gotoScene(scene, {});
        app.run(600);
        app.harness().scenes().gotoScene("scene-news", {});
        app.run(600);
        app.ctx().ktBack->goToBackScene();
        app.run(700);
        ASSERT_EQ(app.currentScene(), scene);
        EXPECT_EQ(app.ctx().adsHelper->counter(),
                  (before + 2) % app.ctx().APP_CONFIG->ads.showSkip);
        app.closeAdvert();
    }
}

int lyricRequests(AppFixture& app) {
    int n = 0;
    for (const auto& r : app.server().requestLog()) n += r.operation == "getLyric";
    return n;
}

// A lyric request that failed gives "LETRA" back: the next tap asks again.
TEST_F(DiscographyTest, AFailedLyricRequestLeavesLetraReadyForTheNextTap) {
    app.harness().scenes().gotoScene("scene-lyrics", {});
    auto& lyrics = *dynamic_cast<SceneLyrics*>(app.harness().scenes().getScene("scene-lyrics"));
    ASSERT_TRUE(app.runUntil([&] { return !lyrics.pages().records().empty(); }));
    app.closeAdvert(3000);
    for (const char* fault : {"500", "drop", "no-envelope"}) {
        SCOPED_TRACE(fault);
        app.server().setFault("getLyric", *vexa::parseFault(fault));
        const int before = lyricRequests(app);
        plat::Text* letra = app.harness().findByText("LETRA");
        ASSERT_NE(letra, nullptr);
        const plat::Bounds b = letra->contentBounds();
        app.harness().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        ASSERT_TRUE(app.runUntil([&] { return lyricRequests(app) > before; }));
        app.run(500);
        EXPECT_FALSE(app.ctx().POPUPS->isShown());
        const auto shown = app.harness().findAllByText("LETRA");
        ASSERT_TRUE(std::find(shown.begin(), shown.end(), letra) != shown.end())
            << "the same LETRA is ready again";
        app.server().clearFaults();
        app.harness().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        ASSERT_TRUE(app.runUntil([&] { return app.ctx().POPUPS->isShown(); }, 3000));
        EXPECT_EQ(lyricRequests(app), before + 2);
        app.harness().key("back");
        app.run(700);
        ASSERT_FALSE(app.ctx().POPUPS->isShown());
    }
}

// A lyric that arrives once the user has left the screen, or opened the side menu over
// it, is dropped: no panel opens over another screen or over the menu, and no view of
// it is logged.
TEST_F(DiscographyTest, ALyricThatComesAfterTheUserLeftIsDropped) {
    app.harness().scenes().gotoScene("scene-lyrics", {});
    auto& lyrics = *dynamic_cast<SceneLyrics*>(app.harness().scenes().getScene("scene-lyrics"));
    ASSERT_TRUE(app.runUntil([&] { return !lyrics.pages().records().empty(); }));
    app.closeAdvert(3000);
    app.server().setFault("getLyric", *vexa::parseFault("delay:800"));
    for (const char* away : {"menu", "agenda"}) {
        SCOPED_TRACE(away);
        const int before = lyricRequests(app);
        const std::size_t events = app.events().size();
        ASSERT_TRUE(app.harness().tapText("LETRA"));
        app.run(50);
        if (std::string(away) == "menu")
            app.harness().tap(28, 54);
        else
            app.harness().scenes().gotoScene("scene-agenda", {});
        ASSERT_TRUE(app.runUntil([&] { return lyricRequests(app) > before; }));
        app.run(1500);
        EXPECT_FALSE(app.ctx().POPUPS->isShown());
        for (std::size_t e = events; e < app.events().size(); ++e)
            EXPECT_FALSE(app.events()[e].starts_with("view;Letras;Letra;")) << app.events()[e];
        app.harness().key("back");
        app.run(800);
        ASSERT_EQ(app.currentScene(), "scene-lyrics");
    }
}

TEST_F(DiscographyTest, TheLyricsListShowsAlbumsWithLyricsAndOpensThemEvenAfterALostConnection) {
    app.harness().scenes().gotoScene("scene-lyrics", {});
    auto& lyrics = *dynamic_cast<SceneLyrics*>(app.harness().scenes().getScene("scene-lyrics"));
    ASSERT_TRUE(app.runUntil([&] { return !lyrics.pages().records().empty(); }));
    app.closeAdvert(3000);
    for (const auto& a : lyrics.pages().records()) EXPECT_TRUE(SceneLyrics::qualifies(*a));
    EXPECT_FALSE(app.harness().findByText("COMPRAR FAIXA"));
    EXPECT_TRUE(app.harness().findByText("3:30")) << "durations as delivered";

    // The connection is lost while the lyric loads: the spinner waits for the retry.
    app.server().stop();
    ASSERT_TRUE(app.harness().tapText("LETRA"));
    ASSERT_TRUE(app.runUntil(
        [&] {
            return app.currentScene() == "scene-no-internet" ||
                   app.harness().findByText("TENTAR NOVAMENTE");
        },
        8000));
    EXPECT_FALSE(app.ctx().POPUPS->isShown());
    ASSERT_TRUE(app.server().start());
    // One tap once the screen has slid in (touches wait for the slide) is enough.
    ASSERT_TRUE(app.runUntil([&] { return !app.harness().scenes().isTransitioning(); }, 2000));
    ASSERT_TRUE(app.harness().tapText("TENTAR NOVAMENTE"));
    ASSERT_TRUE(app.runUntil([&] { return app.ctx().POPUPS->isShown(); }, 3000))
        << "the first retry after the service came back opens the lyric";
    app.run(700);
    EXPECT_TRUE(app.harness().findByText("X"));
    const auto& events = app.events();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const std::string& e) {
        return e.starts_with("view;Letras;Letra;");
    }));
    app.harness().key("back");
    app.run(700);
    EXPECT_FALSE(app.ctx().POPUPS->isShown());
    EXPECT_EQ(app.currentScene(), "scene-lyrics");

    // Page after page until the list ends with its own end text.
    for (int i = 0; i < 5 && !app.harness().findByText("NÃO HÁ MAIS LETRAS"); ++i) {
        lyrics.pages().scrollView().scrollTo("bottom", 0);
        app.run(100);
        if (app.harness().findByText("CARREGAR MAIS")) app.harness().tapText("CARREGAR MAIS");
        app.runUntil([&] {
            return !app.harness().findAllByText("CARREGAR MAIS").empty() ||
                   app.harness().findByText("NÃO HÁ MAIS LETRAS");
        });
    }
    EXPECT_TRUE(app.harness().findByText("NÃO HÁ MAIS LETRAS"));
}

// The album card's "LETRA": the lyric opens in the panel under the track's own title when
// the service gives it none, and the button is ready again whatever the answer was.
TEST(AlbumCardLyric, TheButtonComesBackAndALyricWithoutTitleTakesTheTracks) {
    struct Case {
        const char* name;
        std::optional<vexa::Fault::Kind> fault;
        bool opens;
    } cases[] = {{"a lyric", std::nullopt, true},
                 {"an answer without envelope", vexa::Fault::Kind::NoEnvelope, false}};
    const SampleContent untitled(lyricsWithoutTitles());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture app(AppOptions{.dataDir = untitled.dir().string()});
        ASSERT_TRUE(app.bootToHome());
        if (c.fault) app.server().setFault("getLyric", vexa::Fault{*c.fault});
        app.harness().scenes().gotoScene("scene-discography", {});
        auto& screen =
            *dynamic_cast<SceneDiscography*>(app.harness().scenes().getScene("scene-discography"));
        ASSERT_TRUE(app.runUntil([&] { return !screen.segment(1).pages->records().empty(); }));
        app.closeAdvert(3000);

        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            app.server().clearRequestLog();
            // The first track's, well inside the screen.
            plat::Text* letra = nullptr;
            for (plat::Text* t : app.harness().findAllByText("LETRA"))
                if (!letra || t->contentBounds().yMin < letra->contentBounds().yMin) letra = t;
            ASSERT_NE(letra, nullptr);
            auto shownLetra = [&] {
                const auto all = app.harness().findAllByText("LETRA");
                return std::find(all.begin(), all.end(), letra) != all.end();
            };
            const plat::Bounds b = letra->contentBounds();
            app.harness().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            std::string musicId;
            ASSERT_TRUE(app.runUntil([&] {
                for (const auto& r : app.server().requestLog())
                    if (auto it = r.params.find("musicid");
                        r.operation == "getLyric" && it != r.params.end())
                        musicId = it->second;
                return !musicId.empty();
            }));
            EXPECT_TRUE(app.runUntil(shownLetra, 5000)) << "the button is ready again";
            app.run(700);
            EXPECT_EQ(app.ctx().POPUPS->isShown(), c.opens);
            if (!c.opens) continue;
            // musicid is barcode-N: the panel says track N's title.
            const auto dash = musicId.rfind('-');
            const std::string barcode = musicId.substr(0, dash);
            const int n = std::stoi(musicId.substr(dash + 1));
            std::string trackTitle;
            for (const auto& a : screen.segment(1).pages->records())
                if (a->barcode == barcode) trackTitle = a->musics.at(size_t(n - 1)).title;
            ASSERT_FALSE(trackTitle.empty());
            // The panel's words in drawing order: the title's come first.
            ASSERT_NE(app.ctx().POPUPS->panel(), nullptr);
            const std::string words = wordsOf(*app.ctx().POPUPS->panel());
            EXPECT_TRUE(words.starts_with(trackTitle + " ")) << words;
            app.harness().key("back");
            app.run(700);
        }
    }
}

// The sample discography with its first album holding `tracks` tracks, "Faixa 1" on,
// each with a preview address of its own (the first's is the sample's).
std::map<std::string, nlohmann::json> albumOfTracks(int tracks) {
    std::ifstream in(std::filesystem::path(vexa::ContentServer::defaultDataDir()) /
                     "discography.json");
    nlohmann::json discography = nlohmann::json::parse(in);
    nlohmann::json& musics = discography["album"][0]["musics"];
    const nlohmann::json track = musics[0];
    musics = nlohmann::json::array();
    for (int i = 1; i <= tracks; ++i) {
        musics.push_back(track);
        musics.back()["title"] = "Faixa " + std::to_string(i);
        if (i > 1)
            musics.back()["previewURL"] = "{base}/media/audio/faixa-" + std::to_string(i) + ".wav";
    }
    return {{"discography.json", discography}};
}

std::size_t trackRows(const plat::DisplayObject& obj) {
    std::size_t n = obj.name.starts_with("track-");
    if (const auto* g = dynamic_cast<const plat::Group*>(&obj))
        for (const auto& child : g->children()) n += trackRows(*child);
    return n;
}

// The play button of the row named `row` under obj, if that row is made.
Button* playButtonOf(plat::DisplayObject& obj, const std::string& row, bool inRow = false) {
    inRow = inRow || obj.name == row;
    if (auto* b = dynamic_cast<Button*>(&obj); b && inRow && b->id == "btPlay") return b;
    if (auto* g = dynamic_cast<plat::Group*>(&obj))
        for (const auto& child : g->children())
            if (Button* b = playButtonOf(*child, row, inRow)) return b;
    return nullptr;
}

// An album of thousands of tracks costs what a screenful of them does: its rows are made
// near the view, the last one once it is scrolled to, and the ones left behind go.
TEST(DiscographyLongAlbum, MakesTheTrackRowsNearTheViewOnly) {
    const SampleContent sample(albumOfTracks(10000));
    AppFixture app(AppOptions{.dataDir = sample.dir().string()});
    ASSERT_TRUE(app.bootToHome());
    // Object ids count up: the ids taken while the screen opens count what it made.
    auto nextId = [&] {
        plat::Rect* probe = app.ctx().platform.display->stage().newRect(0, 0, 1, 1);
        const std::uint64_t id = probe->id();
        probe->removeSelf();
        return id;
    };
    const std::uint64_t before = nextId();
    app.harness().scenes().gotoScene("scene-discography", {});
    auto& screen =
        *dynamic_cast<SceneDiscography*>(app.harness().scenes().getScene("scene-discography"));
    AlbumCardPages& pages = *screen.segment(1).pages;
    ASSERT_TRUE(app.runUntil([&] { return !pages.records().empty(); }));
    app.run(500);
    ASSERT_EQ(pages.records().front()->musics.size(), 10000u);
    EXPECT_LT(nextId() - before, 10000u) << "objects made to open the screen";
    plat::ScrollView& scroll = pages.scrollView();
    const std::size_t first = trackRows(scroll.content());
    EXPECT_GT(first, 10u);
    EXPECT_LT(first, 150u) << "rows made for a screenful and its neighbours";
    EXPECT_NE(app.harness().findByText("Faixa 1"), nullptr);
    EXPECT_EQ(app.harness().findByText("Faixa 10000"), nullptr);
    app.closeAdvert(3000);

    // The first track's preview plays: its row shows it, also when made again.
    Button* play = playButtonOf(scroll.content(), "track-1");
    ASSERT_NE(play, nullptr);
    const plat::Bounds b = play->contentBounds();
    app.harness().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    app.run(300);
    EXPECT_FALSE(play->isVisible());
    const plat::WeakRef<Button> firstPlay(play);

    // The card's end in the middle of the view.
    const plat::Bounds card = pages.list().cardBounds(0);
    EXPECT_GT(card.height(), 10000 * 30) << "the card keeps the place of every row";
    scroll.scrollToPosition(std::nullopt, scroll.viewHeight() / 2 - card.yMax, 0);
    app.run(200);
    EXPECT_NE(app.harness().findByText("Faixa 10000"), nullptr);
    EXPECT_EQ(app.harness().findByText("Faixa 1"), nullptr);
    EXPECT_LT(trackRows(scroll.content()), 150u) << "the rows left far behind are gone";
    EXPECT_FALSE(firstPlay.get()) << "the first row went with the others";

    scroll.scrollToPosition(std::nullopt, 0, 0);
    app.run(200);
    Button* again = playButtonOf(scroll.content(), "track-1");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isVisible()) << "the preview the first row started is still its own";
}

}  // namespace
}  // namespace vq::test

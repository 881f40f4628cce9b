// The previews list, the online radios and the artist's feed on the real app and the local
// service, some with a discography of their own.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "content/album.h"
#include "platform/display/line.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/scene/scene-manager.h"
#include "platform/widget/scroll-view.h"
#include "platform/widget/table-view.h"
#include "screens/album-card-pages.h"
#include "screens/scene-direct-from-artist.h"
#include "screens/scene-discography.h"
#include "screens/scene-lyrics.h"
#include "screens/scene-news.h"
#include "screens/scene-photos.h"
#include "screens/scene-preview-player.h"
#include "screens/scene-preview.h"
#include "screens/scene-radios.h"
#include "screens/scene-videos.h"
#include "server/fault.h"
#include "tests/lists/pull-down.h"
#include "tests/screens/app-fixture.h"
#include "toolkit/button.h"
#include "toolkit/load-failure.h"

namespace vq::test {
namespace {

namespace fs = std::filesystem;

// The shipped samples with a discography of `albums` albums ("Álbum 01" ...), each with
// radios; the ones in `firstTrackSilent` (from 1) have no preview on their first track.
class SampleData {
public:
    SampleData(int albums, std::set<int> firstTrackSilent = {}) {
        dir_ = fs::temp_directory_path() /
               ("vq-lists-" + std::to_string(::getpid()) + "-" + std::to_string(++count_));
        fs::create_directories(dir_);
        for (const auto& entry : fs::directory_iterator(VQ_SOURCE_DIR "/server/sample"))
            fs::copy(entry.path(), dir_ / entry.path().filename(),
                     fs::copy_options::overwrite_existing);
        std::ifstream in(dir_ / "discography.json");
        nlohmann::json d = nlohmann::json::parse(in);
        const nlohmann::json model = d["album"][0];
        d["album"] = nlohmann::json::array();
        for (int i = 1; i <= albums; ++i) {
            nlohmann::json a = model;
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            a["title"] = "Álbum " + n;
            a["barcode"] = "99000000000" + n;
            a["HasRadio"] = true;
            if (firstTrackSilent.count(i)) a["musics"][0]["previewURL"] = "";
            d["album"].push_back(a);
        }
        std::ofstream(dir_ / "discography.json") << d.dump();
    }
    ~SampleData() { fs::remove_all(dir_); }
    std::string dir() const { return dir_.string(); }

private:
    fs::path dir_;
    static inline int count_ = 0;
};

template <class Screen>
Screen& enter(AppFixture& app, const char* scene) {
    app.harness().scenes().gotoScene(scene, {});
    app.run(800);
    // The section's interstitial may come over it on entry.
    app.closeAdvert();
    return *static_cast<Screen*>(app.harness().scenes().getScene(scene));
}

template <class List>
std::string footerText(const List& list) {
    if (!list.footer()) return "(none)";
    if (Button* b = list.loadMoreButton()) return b->isVisible() ? "CARREGAR MAIS" : "(hidden)";
    for (const auto& child : list.footer()->children())
        if (auto* t = dynamic_cast<plat::Text*>(child.get())) return t->text();
    return "(empty)";
}

// Scrolls to the end of the list and taps "CARREGAR MAIS"; true once the page is shown.
template <class List>
bool loadMore(AppFixture& app, List& list) {
    Button* more = list.loadMoreButton();
    if (!more) return false;
    const int page = list.page();
    list.scrollView().scrollTo("bottom", 0);
    app.run(100);
    const auto b = more->contentBounds();
    app.harness().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    app.run(60);
    if (list.page() != page + 1) return false;  // the tap missed it
    return app.runUntil([&] { return footerText(list) != "(hidden)"; });
}

int requestsOf(AppFixture& app, const std::string& op) {
    int n = 0;
    for (const auto& r : app.server().requestLog())
        if (r.operation == op) ++n;
    return n;
}

TEST(RadiosList, FootersByTheNumberOfAlbums) {
    struct Case {
        int albums;
        std::vector<std::size_t> cards;  // after the first load, then after each load more
        std::vector<std::string> footers;
    } cases[] = {
        {25, {10, 20, 25}, {"CARREGAR MAIS", "CARREGAR MAIS", "NÃO HÁ MAIS ÁLBUNS"}},
        {10, {10, 10}, {"CARREGAR MAIS", "NÃO HÁ MAIS ÁLBUNS"}},
        {0, {0}, {"NÃO HÁ ÁLBUNS A SEREM EXIBIDOS"}},
        {7, {7}, {"(none)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.albums);
        SampleData data(c.albums);
        AppFixture app({.dataDir = data.dir()});
        ASSERT_TRUE(app.bootToHome());
        auto& radios = enter<SceneRadios>(app, "scene-radios");
        auto& list = *radios.list();
        ASSERT_TRUE(app.runUntil([&] { return !list.isFirstLoading(); }));
        for (std::size_t i = 0; i < c.cards.size(); ++i) {
            if (i > 0) {
                ASSERT_TRUE(loadMore(app, list));
            }
            EXPECT_EQ(list.cardCount(), c.cards[i]) << i;
            EXPECT_EQ(footerText(list), c.footers[i]) << i;
        }
        if (c.albums == 7) {
            // A refresh finds the same seven: still no footer.
            pullDown(list.scrollView(), 60);
            ASSERT_TRUE(app.runUntil([&] { return !list.isRefreshing(); }));
            EXPECT_EQ(list.cardCount(), 7u);
            EXPECT_EQ(footerText(list), "(none)");
        }
    }
}

TEST(PreviewsList, APageEmptiedByTheFilterEndsTheList) {
    std::set<int> silent;
    for (int i = 11; i <= 20; ++i) silent.insert(i);
    SampleData data(25, silent);
    AppFixture app({.dataDir = data.dir()});
    ASSERT_TRUE(app.bootToHome());
    auto& previews = enter<ScenePreview>(app, "scene-preview");
    auto& list = *previews.list();
    ASSERT_TRUE(app.runUntil([&] { return !list.isFirstLoading(); }));
    EXPECT_EQ(list.cardCount(), 10u);
    EXPECT_EQ(footerText(list), "CARREGAR MAIS");
    ASSERT_TRUE(loadMore(app, list));
    ASSERT_TRUE(app.runUntil([&] { return footerText(list) != "(hidden)"; }));
    EXPECT_EQ(list.cardCount(), 10u);
    EXPECT_EQ(footerText(list), "NÃO HÁ MAIS POSTS");
}

// A card opens the player on its own page only, also when the list built it again after a
// far scroll had let it go; back on the list, it is the same list.
TEST(PreviewsList, ACardOpensThePlayerOnItsOwnPage) {
    struct Case {
        const char* name;
        int albums;
        int card;            // from 0, on the page after the first
        bool builtAgain;     // scrolled away to the top and back before the tap
        int wrapsTo;         // where three "previous" taps from the third album land
        const char* opened;  // the tapped card's album, the third of its page
        const char* wrapped;
    } cases[] = {
        {"a short last page", 15, 12, false, 5, "Álbum 13", "Álbum 15"},
        {"built again", 30, 22, true, 10, "Álbum 23", "Álbum 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleData data(c.albums);
        AppFixture app({.dataDir = data.dir()});
        ASSERT_TRUE(app.bootToHome());
        auto& previews = enter<ScenePreview>(app, "scene-preview");
        auto& list = *previews.list();
        ASSERT_TRUE(app.runUntil([&] { return !list.isFirstLoading(); }));
        while (list.cardCount() < std::size_t(c.albums)) ASSERT_TRUE(loadMore(app, list));
        plat::ScrollView& scroll = list.scrollView();
        if (c.builtAgain) {
            scroll.scrollTo("top", 0);
            app.run(100);
            ASSERT_EQ(list.cards()[c.card], nullptr) << "let go at the top";
        }
        scroll.scrollToPosition({}, -list.cardBounds(c.card).yMin + 40, 0);
        app.run(100);
        plat::DisplayObject* card = list.cards()[c.card];
        ASSERT_NE(card, nullptr);
        const auto b = card->contentBounds();
        app.harness().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        app.run(1000);
        ASSERT_EQ(app.currentScene(), "scene-preview-player");
        auto& player = *static_cast<ScenePreviewPlayer*>(
            app.harness().scenes().getScene("scene-preview-player"));
        EXPECT_EQ(player.selectedAlbumIndex(), 3);
        ASSERT_NE(player.shownAlbum(), nullptr);
        EXPECT_EQ(player.shownAlbum()->title, c.opened);
        // Before its page's first album comes its last.
        for (int i = 0; i < 3; ++i) {
            const auto p = player.controls().previous->contentBounds();
            app.harness().tap((p.xMin + p.xMax) / 2, (p.yMin + p.yMax) / 2);
            app.run(60);
        }
        EXPECT_EQ(player.selectedAlbumIndex(), c.wrapsTo);
        EXPECT_EQ(player.shownAlbum()->title, c.wrapped);

        // Back on the list: the same list, no new request, and the player discarded.
        const int asked = requestsOf(app, "getPreviewAlbums");
        app.harness().key("back");
        app.run(800);
        EXPECT_EQ(app.currentScene(), "scene-preview");
        EXPECT_EQ(app.harness().scenes().getScene("scene-preview-player"), nullptr);
        EXPECT_EQ(list.cardCount(), std::size_t(c.albums));
        EXPECT_EQ(requestsOf(app, "getPreviewAlbums"), asked);
    }
}

TEST(DiscographyPages, OnlyTheLastCardOfAPageHasNoRuleUnderItAlsoWhenBuiltAgain) {
    SampleData data(25);
    AppFixture app({.dataDir = data.dir()});
    ASSERT_TRUE(app.bootToHome());
    auto& screen = enter<SceneDiscography>(app, "scene-discography");
    auto& list = screen.segment(1).pages->list();
    ASSERT_TRUE(app.runUntil([&] { return list.cardCount() == 10; }));
    ASSERT_TRUE(loadMore(app, list));
    ASSERT_TRUE(loadMore(app, list));
    ASSERT_EQ(list.cardCount(), 25u);
    auto rules = [&](std::size_t i) {
        list.scrollView().scrollToPosition({}, -list.cardBounds(i).yMin, 0);
        app.run(50);
        const auto* holder = dynamic_cast<const plat::Group*>(list.cards().at(i));
        int n = 0;
        for (const auto& child : holder->children())
            n += dynamic_cast<plat::Line*>(child.get()) != nullptr;
        return n;
    };
    // From the end back to the top, so the first pages' cards are built again.
    ASSERT_EQ(list.cards()[9], nullptr);
    for (std::size_t i : {24, 20, 19, 18, 10, 9, 8, 0}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rules(i), i == 9 || i == 19 || i == 24 ? 0 : 1);
    }
}

// A builder may make no card for a record: its place is skipped, the others are built,
// the first time and after a far scroll alike.
TEST(DiscographyPages, ARecordWithoutACardIsSkipped) {
    SampleData data(25);
    AppFixture app({.dataDir = data.dir()});
    ASSERT_TRUE(app.bootToHome());
    AlbumCardPages::Options o;
    o.parent = app.ctx().BACKGROUND->parent();
    o.top = 60;
    o.height = 400;
    o.buildCard = [](plat::Group& into, const std::shared_ptr<Album>& album,
                     plat::ScrollView&) -> AlbumCard {
        if (album->title.back() % 2) return {};  // the odd albums have none
        plat::Group* card = into.newGroup();
        card->newRect(0, 0, 200, 300)->setAnchor(0, 0);
        return {card, false, {}};
    };
    AlbumCardPages pages(app.ctx(), std::move(o));
    bool shown = false;
    pages.getContent([&] { shown = true; });
    ASSERT_TRUE(app.runUntil([&] { return shown; }));
    EXPECT_EQ(pages.records().size(), 10u);
    EXPECT_EQ(pages.list().cardCount(), 5u);
    for (plat::DisplayObject* card : pages.list().cards()) {
        if (card) {
            EXPECT_GT(card->height(), 300);
        }
    }
    pages.scrollView().scrollTo("bottom", 0);
    app.run(100);
    pages.scrollView().scrollTo("top", 0);
    app.run(100);
    EXPECT_EQ(pages.list().cardCount(), 5u);
    pages.scrollView().removeSelf();
}

// The contrast of text on a background as the eye reads it (the WCAG ratio, 1 to 21),
// with the text's own opacity and its groups' mixed in.
double contrast(const plat::Text& text, plat::Color background) {
    double alpha = text.fillColor().a;
    for (const plat::DisplayObject* o = &text; o; o = o->parent()) alpha *= o->alpha();
    auto mix = [&](double fg, double bg) { return alpha * fg + (1 - alpha) * bg; };
    auto luminance = [](double r, double g, double b) {
        auto lin = [](double c) {
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
    };
    const plat::Color f = text.fillColor();
    const double lf =
        luminance(mix(f.r, background.r), mix(f.g, background.g), mix(f.b, background.b));
    const double lb = luminance(background.r, background.g, background.b);
    return (std::max(lf, lb) + 0.05) / (std::min(lf, lb) + 0.05);
}

const plat::Text* textIn(const plat::Group& group) {
    for (const auto& child : group.children()) {
        if (auto* t = dynamic_cast<const plat::Text*>(child.get())) return t;
        if (auto* g = dynamic_cast<const plat::Group*>(child.get()))
            if (const plat::Text* t = textIn(*g)) return t;
    }
    return nullptr;
}

// The discography's and the lyrics list's footers lie on the lists' light grey: each
// reads at 4.5:1 at least, "CARREGAR MAIS" and the end text alike.
TEST(DiscographyPages, FootersCanBeRead) {
    SampleData data(5);
    AppFixture app({.dataDir = data.dir()});
    ASSERT_TRUE(app.bootToHome());
    auto check = [&](AlbumCardPages& pages, const char* endText) {
        auto& list = pages.list();
        ASSERT_TRUE(app.runUntil([&] { return list.cardCount() > 0 && list.loadMoreButton(); }));
        const plat::Color background = app.ctx().BACKGROUND->fillColor();
        const plat::Text* more = textIn(*list.loadMoreButton());
        ASSERT_NE(more, nullptr);
        EXPECT_GE(contrast(*more, background), 4.5) << more->text();
        ASSERT_TRUE(loadMore(app, list));
        ASSERT_EQ(footerText(list), endText);
        app.run(AlbumCardPages::kFadeMs + 100);  // every page fades the list in
        const plat::Text* end = textIn(*list.footer());
        ASSERT_NE(end, nullptr);
        EXPECT_GE(contrast(*end, background), 4.5) << end->text();
    };
    check(*enter<SceneDiscography>(app, "scene-discography").segment(1).pages, "NÃO HÁ MAIS POSTS");
    check(enter<SceneLyrics>(app, "scene-lyrics").pages(), "NÃO HÁ MAIS LETRAS");
}

// The first load's animation turns in the middle of the screen, whatever the list's
// extent under the top bar.
TEST(PagedLists, TheFirstLoadTurnsInTheMiddleOfTheScreen) {
    struct Case {
        const char* scene;
        const char* operation;
        std::function<PagedCardListBase*(plat::Scene*)> list;
    } cases[] = {
        {"scene-preview", "getPreviewAlbums",
         [](plat::Scene* s) -> PagedCardListBase* {
             return static_cast<ScenePreview*>(s)->list();
         }},
        {"scene-radios", "getDiscography",
         [](plat::Scene* s) -> PagedCardListBase* { return static_cast<SceneRadios*>(s)->list(); }},
        {"scene-direct-from-artist", "getSocialFeed",
         [](plat::Scene* s) -> PagedCardListBase* {
             return static_cast<SceneDirectFromArtist*>(s)->list();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        AppFixture app;
        ASSERT_TRUE(app.bootToHome());
        app.server().setFault(c.operation, *vexa::parseFault("delay:3000"));
        app.harness().scenes().gotoScene(c.scene, {});
        app.run(100);
        PagedCardListBase* list = c.list(app.harness().scenes().getScene(c.scene));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isFirstLoading());
        const plat::Bounds b = list->loadingAnimation()->contentBounds();
        EXPECT_NEAR((b.yMin + b.yMax) / 2, app.ctx().SCREEN_H / 2, 0.5);
        EXPECT_NEAR((b.xMin + b.xMax) / 2, app.ctx().SCREEN_W / 2, 0.5);
    }
}

TEST(ArtistFeed, APullShowsTheBandForThreeSecondsBeforeAskingAgain) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    auto& feed = enter<SceneDirectFromArtist>(app, "scene-direct-from-artist");
    auto& list = *feed.list();
    ASSERT_TRUE(app.runUntil([&] { return !list.isFirstLoading(); }));
    ASSERT_GT(list.cardCount(), 0u);
    const int asked = requestsOf(app, "getSocialFeed");

    pullDown(list.scrollView(), 60);
    EXPECT_TRUE(list.isRefreshing());
    app.run(1500);
    pullDown(list.scrollView(), 80);  // ignored: the band is up
    app.run(1400);
    EXPECT_EQ(requestsOf(app, "getSocialFeed"), asked);
    ASSERT_TRUE(app.runUntil([&] { return requestsOf(app, "getSocialFeed") > asked; }, 300));
    ASSERT_TRUE(app.runUntil([&] { return !list.isRefreshing(); }));
    EXPECT_EQ(requestsOf(app, "getSocialFeed"), asked + 1);
    EXPECT_EQ(list.page(), 1);
}

// Every paged list after a broken answer: the indicator goes, what it showed stays, the
// list scrolls, and a pull tries again. A refresh that fails keeps the list's cards.
TEST(PagedLists, AFailedAnswerLeavesTheListUsableAndAPullTriesAgain) {
    // What the test needs of a list, whichever kind it is.
    struct Probe {
        std::function<bool()> firstLoading, refreshing, locked;
        std::function<std::size_t()> items;
        std::function<plat::ScrollView&()> scroll;
    };
    auto cardList = [](auto& list) {
        return Probe{[&] { return list.isFirstLoading(); }, [&] { return list.isRefreshing(); },
                     [&] { return list.scrollView().isLocked(); }, [&] { return list.cardCount(); },
                     [&]() -> plat::ScrollView& { return list.scrollView(); }};
    };
    auto rowList = [](auto& list) {
        return Probe{[&] { return list.isFirstLoading(); }, [&] { return list.isRefreshing(); },
                     [&] { return list.table().isLocked(); },
                     [&] { return static_cast<std::size_t>(list.table().getNumRows()); },
                     [&]() -> plat::ScrollView& { return list.table(); }};
    };
    struct Case {
        const char* scene;
        const char* operation;
        const char* fault;
        std::function<Probe(AppFixture&)> probe;
    } cases[] = {
        {"scene-direct-from-artist", "getSocialFeed", "no-envelope",
         [&](AppFixture& app) {
             return cardList(*enter<SceneDirectFromArtist>(app, "scene-direct-from-artist").list());
         }},
        {"scene-direct-from-artist", "getSocialFeed", "500",
         [&](AppFixture& app) {
             return cardList(*enter<SceneDirectFromArtist>(app, "scene-direct-from-artist").list());
         }},
        {"scene-news", "getNews", "no-envelope",
         [&](AppFixture& app) { return cardList(*enter<SceneNews>(app, "scene-news").list()); }},
        {"scene-news", "getNews", "drop",
         [&](AppFixture& app) { return cardList(*enter<SceneNews>(app, "scene-news").list()); }},
        {"scene-videos", "getVideos", "no-envelope",
         [&](AppFixture& app) { return rowList(*enter<SceneVideos>(app, "scene-videos").list); }},
        {"scene-videos", "getVideos", "404",
         [&](AppFixture& app) { return rowList(*enter<SceneVideos>(app, "scene-videos").list); }},
        {"scene-photos", "getPhotos", "no-envelope",
         [&](AppFixture& app) { return rowList(*enter<ScenePhotos>(app, "scene-photos").list); }},
        {"scene-discography", "getDiscography", "500",
         [&](AppFixture& app) {
             return cardList(
                 enter<SceneDiscography>(app, "scene-discography").segment(1).pages->list());
         }},
        {"scene-radios", "getDiscography", "no-envelope",
         [&](AppFixture& app) {
             return cardList(*enter<SceneRadios>(app, "scene-radios").list());
         }},
        {"scene-preview", "getPreviewAlbums", "drop",
         [&](AppFixture& app) {
             return cardList(*enter<ScenePreview>(app, "scene-preview").list());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.fault);
        AppFixture app;
        ASSERT_TRUE(app.bootToHome());
        const Probe list = c.probe(app);
        ASSERT_TRUE(app.runUntil([&] { return !list.firstLoading() && list.items() > 0; }));
        const std::size_t shown = list.items();
        const int asked = requestsOf(app, c.operation);

        app.server().setFault(c.operation, *vexa::parseFault(c.fault));
        pullDown(list.scroll(), 80);
        ASSERT_TRUE(app.runUntil([&] { return requestsOf(app, c.operation) > asked; }, 4000));
        ASSERT_TRUE(app.runUntil([&] { return !list.refreshing(); }, 3000))
            << "the band stays after the broken answer";
        app.run(1000);
        EXPECT_EQ(list.items(), shown) << "the list keeps what it showed";
        EXPECT_FALSE(list.locked());

        app.server().clearFaults();
        pullDown(list.scroll(), 80);
        ASSERT_TRUE(app.runUntil([&] { return requestsOf(app, c.operation) > asked + 1; }, 4000))
            << "a later pull asks again";
        ASSERT_TRUE(app.runUntil([&] { return !list.refreshing(); }, 3000));
        app.run(1000);
        EXPECT_GT(list.items(), 0u);
    }
}

// A first load that fails leaves no animation turning for good, and a pull loads the list.
TEST(ArtistFeed, AFailedFirstLoadGoesAndAPullLoadsTheFeed) {
    AppFixture app;
    app.server().setFault("getSocialFeed", *vexa::parseFault("no-envelope"));
    ASSERT_TRUE(app.bootToHome());
    auto& feed = enter<SceneDirectFromArtist>(app, "scene-direct-from-artist");
    auto& list = *feed.list();
    ASSERT_TRUE(app.runUntil([&] { return requestsOf(app, "getSocialFeed") > 0; }));
    ASSERT_TRUE(app.runUntil([&] { return !list.isFirstLoading(); }, 2000));
    EXPECT_EQ(list.cardCount(), 0u);
    EXPECT_TRUE(list.loadFailure().isShown());
    app.server().clearFaults();
    // Under the notice the list still takes a pull, whose band stands in for the notice.
    pullDown(list.scrollView(), 60);
    EXPECT_TRUE(list.isRefreshing());
    EXPECT_FALSE(list.loadFailure().isShown());
    ASSERT_TRUE(app.runUntil([&] { return list.cardCount() > 0; }, 5000));
    EXPECT_FALSE(list.loadFailure().isShown());
}

}  // namespace
}  // namespace vq::test

/*
 * Checks the grid of other artists' apps on several devices, with the artist list supplied by each
 * test as sample content. Most tests write an other-artists.json, boot an app on that folder, open
 * the screen and then look at the tiles actually built in the grid's scroll content. They cover
 * the column layout, the building of tiles near the view in a long list, the download and "EM
 * BREVE" buttons, and the two cases without tiles: an empty list and a failed answer.
 */
#include "screens/scene-other-artists.h"

#include <set>

#include <gtest/gtest.h>

#include "context/analytics.h"
#include "platform/display/group.h"
#include "platform/display/text.h"
#include "platform/native/native.h"
#include "platform/scene/scene-manager.h"
#include "platform/widget/scroll-view.h"
#include "tests/screens/app-fixture.h"

namespace vq::test {
namespace {

// Numbering starts at 1 and goes into both the name and the address, so a test can tell which
// entry it got: the first is "Artista 1" with an address ending in apps/1.
nlohmann::json artists(int n, const std::string& appURL = "http://127.0.0.1:1/apps/") {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 1; i <= n; ++i)
        list.push_back({{"name", "Artista " + std::to_string(i)},
                        {"imageURL", "http://127.0.0.1:1/media/img/a-300x300.jpg"},
                        {"appURL", appURL.empty() ? "" : appURL + std::to_string(i)}});
    return list;
}

SceneOtherArtists& openOtherArtists(AppFixture& app) {
    auto& scenes = app.harness().scenes();
    scenes.gotoScene("scene-other-artists", {});
    // The grid is created some time after the scene, so the wait checks the scene first and then
    // its grid. The extra 500 ms afterwards lets the screen settle.
    app.runUntil([&] {
        auto* s = static_cast<SceneOtherArtists*>(scenes.getScene("scene-other-artists"));
        return s && s->grid;
    });
    app.run(500);
    return *static_cast<SceneOtherArtists*>(scenes.getScene("scene-other-artists"));
}

struct GridShape {
    std::size_t columns = 0, rows = 0, separators = 0;
};

// Works the shape out from positions: distinct x values are columns, distinct y values are rows.
// Five tiles in two columns give two x and three y values. Tiles of one column must share exactly
// the same x, and only tiles that are built are counted, so this suits lists short enough to fit
// near the view.
GridShape shapeOf(const SceneOtherArtists& screen) {
    std::set<double> xs, ys;
    GridShape shape;
    for (const auto& child : screen.grid->content().children()) {
        if (child->kind() == plat::Kind::Line) ++shape.separators;
        if (child->name == "artist-tile") {
            xs.insert(child->x());
            ys.insert(child->y());
        }
    }
    shape.columns = xs.size();
    shape.rows = ys.size();
    return shape;
}

TEST(OtherArtistsScreen, TilesFillAsMany150UnitColumnsAsFitWithASeparatorBetweenRows) {
    struct Case {
        const char* device;
        int artists;
        // Separators stand between rows, so there is one fewer than rows: 5 artists in 2 columns
        // make 3 rows and 2 lines, 6 artists in 5 columns make 2 rows and 1 line.
        GridShape shape;
    } cases[] = {
        {"iphone", 5, {2, 3, 2}},
        {"iphone", 2, {2, 1, 0}},
        {"iphone", 1, {1, 1, 0}},
        {"ipad", 6, {5, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.artists));
        // Declared before the app, so it is destroyed after it and outlives the app that was given
        // its folder.
        SampleContent sample({{"other-artists.json", artists(c.artists)}});
        AppFixture app({.device = c.device, .dataDir = sample.dir().string()});
        ASSERT_TRUE(app.bootToHome());
        SceneOtherArtists& screen = openOtherArtists(app);
        ASSERT_NE(screen.grid, nullptr);
        GridShape shape = shapeOf(screen);
        EXPECT_EQ(shape.columns, c.shape.columns);
        EXPECT_EQ(shape.rows, c.shape.rows);
        EXPECT_EQ(shape.separators, c.shape.separators);
        // Checked apart from the shape, because a single artist shows one column although two
        // would fit. A width of 320 holds two columns of 150 and 768 holds five.
        EXPECT_EQ(SceneOtherArtists::columnsFor(app.ctx().SCREEN_W),
                  std::string(c.device) == "ipad" ? 5 : 2);
        // The columns are centred as a block; the first tile is in the first column.
        const int columns = SceneOtherArtists::columnsFor(app.ctx().SCREEN_W);
        double first = 1e9;
        for (const auto& child : screen.grid->content().children())
            if (child->name == "artist-tile") first = std::min(first, child->x());
        // Half a column is 75, so the first centre lies (columns - 1) * 75 left of the middle: 160
        // - 75 = 85 for two columns on a phone, 384 - 300 = 84 for five on the tablet. A lone
        // artist is also at 85, not in the middle of the screen.
        EXPECT_NEAR(first, app.ctx().CENTER_X - (columns - 1) * 75.0, 0.01);
    }
}

TEST(OtherArtistsScreen, ALongListMakesTilesOnlyNearTheViewAndTheEndWhenScrolledTo) {
    SampleContent sample({{"other-artists.json", artists(1000)}});
    AppFixture app({.dataDir = sample.dir().string()});
    ASSERT_TRUE(app.bootToHome());
    SceneOtherArtists& screen = openOtherArtists(app);
    // Counts afresh on each call, since tiles are made and removed while the grid scrolls.
    auto tiles = [&] {
        std::size_t n = 0;
        for (const auto& child : screen.grid->content().children())
            n += child->name == "artist-tile";
        return n;
    };
    const std::size_t first = tiles();
    EXPECT_GT(first, 0u);
    EXPECT_LT(first, 60u) << "tiles made for a screenful and its neighbours";
    const std::string last = artists(1000).back()["name"];
    EXPECT_EQ(app.harness().findByText(last), nullptr);
    // The last name could not be found before this jump, so finding it afterwards shows that its
    // tile was made on arrival. In two columns 1000 artists take 500 rows, and the limit of 60
    // tiles must hold at both ends.
    screen.grid->scrollTo("bottom", 0);
    app.run(200);
    EXPECT_NE(app.harness().findByText(last), nullptr);
    EXPECT_LT(tiles(), 60u) << "the rows left far behind are gone";
}

TEST(OtherArtistsScreen, DownloadOpensTheAppPageWithTheStoresEventAndEmBreveDoesNothing) {
    struct Case {
        const char* device;
        const char* store;
    } cases[] = {{"iphone", "iTunes"}, {"android", "Google Play"}, {"winphone", "Windows Phone"}};
    nlohmann::json list = artists(2);
    // Leaves the second artist without an address, which gives the list one tile of each kind:
    // "BAIXAR APLICATIVO" and "EM BREVE".
    list[1]["appURL"] = "";
    SampleContent sample({{"other-artists.json", list}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        AppFixture app({.device = c.device, .dataDir = sample.dir().string()});
        ASSERT_TRUE(app.bootToHome());
        openOtherArtists(app);
        // A reference to the live record, so addresses opened by the later taps show up in it
        // without asking again.
        const auto& opened = app.harness().platform().native->record().openedURLs;
        // Every device's events, Windows Phone's too (its analytics is the silent record).
        std::vector<std::string> events;
        app.ctx().analytics.setSink([&](const std::string& e) { events.push_back(e); });

        // Tapped first, while both records are empty. After the download tap, any entry caused by
        // this one could not be told apart so plainly.
        ASSERT_TRUE(app.harness().tapText("EM BREVE"));
        app.run(200);
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(events.empty());

        ASSERT_TRUE(app.harness().tapText("BAIXAR APLICATIVO"));
        app.run(200);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], "http://127.0.0.1:1/apps/1");
        // The event names the store of the device and ends with the address that was opened; the
        // rest is the same on every device.
        EXPECT_EQ(events, std::vector<std::string>{
                              std::string("outClick;Outros Artistas;Outros Artistas;Baixar "
                                          "Aplicativo;") +
                              c.store + ";http://127.0.0.1:1/apps/1;"});
    }
}

TEST(OtherArtistsScreen, AnEmptyListAnnouncesMoreAppsAndAFailedAnswerLeavesTheScreenEmpty) {
    {
        SampleContent sample({{"other-artists.json", nlohmann::json::array()}});
        AppFixture app({.dataDir = sample.dir().string()});
        ASSERT_TRUE(app.bootToHome());
        app.harness().scenes().gotoScene("scene-other-artists", {});
        EXPECT_TRUE(app.runUntil([&] {
            return app.harness().findByText(
                       "Em breve, mais aplicativos dos seus artistas favoritos!") != nullptr;
        }));
    }
    AppFixture app;
    // Set before the screen is opened, so the first answer to its request is already the faulty
    // one.
    app.server().setFault("getOtherArtists", *vexa::parseFault("no-envelope"));
    ASSERT_TRUE(app.bootToHome());
    app.harness().scenes().gotoScene("scene-other-artists", {});
    // A fixed time, because a failed answer leaves nothing on screen to wait for.
    app.run(1500);
    auto* screen =
        static_cast<SceneOtherArtists*>(app.harness().scenes().getScene("scene-other-artists"));
    EXPECT_EQ(screen->grid, nullptr);
    EXPECT_EQ(app.harness().findByText("BAIXAR APLICATIVO"), nullptr);
    // The screen view is still reported, so the event does not depend on the list having arrived.
    EXPECT_EQ(app.events().back(), "view;Outros Artistas;Outros Artistas;");
}

}  // namespace
}  // namespace vq::test

/*
 * Loads the list of other artists and shows it as a scrolling grid of tiles. load asks the client
 * and leads either to showArtists or to the failure notice, whose button calls load again.
 * showArtists only computes where each row lies; showRowsNearView, called when the grid's content
 * moves, creates and removes the tiles. The two sides share rows_ and artists_, and the heights
 * worked out by tileHeight must agree with what newTile builds.
 */
#include "screens/scene-other-artists.h"

#include <algorithm>
#include <cmath>

#include "content/content-client.h"
#include "content/remote-image.h"
#include "context/analytics.h"
#include "context/app-config.h"
#include "context/context.h"
#include "navigation/top-bar.h"
#include "platform/display/display.h"
#include "platform/display/line.h"
#include "platform/display/utf8.h"
#include "platform/native/native.h"
#include "platform/widget/scroll-view.h"
#include "toolkit/arrow-button.h"
#include "toolkit/button-options.h"
#include "toolkit/button-presets.h"
#include "toolkit/display-helpers.h"
#include "toolkit/grid.h"
#include "toolkit/load-failure.h"
#include "toolkit/open-link.h"
#include "toolkit/progress-bar.h"
#include "toolkit/standard-button.h"
#include "toolkit/switch.h"
#include "toolkit/table-view.h"
#include "toolkit/tap-button.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

constexpr double kPictureSize = 112;
constexpr double kButtonWidth = 136;
constexpr double kButtonHeight = 30;
constexpr double kRowGap = 16;  // above and below each separator
constexpr double kNameSize = 14;
// 150 - 12 = 138, which leaves 6 units on each side of a name within its column.
constexpr double kNameWidth = SceneOtherArtists::kColumnWidth - 12;

// A scroll view that says when its content moved, so rows come and go with it.
class GridView final : public plat::ScrollView {
public:
    GridView(plat::Display& display, plat::Platform& platform, plat::ScrollViewOptions options,
             std::function<void()> moved)
        : plat::ScrollView(display, platform, std::move(options)), moved_(std::move(moved)) {}

protected:
    void contentMoved() override {
        if (moved_) moved_();
    }

private:
    std::function<void()> moved_;
};

}  // namespace

SceneOtherArtists::SceneOtherArtists(Context& ctx) : SectionScreen(ctx, "scene-other-artists") {}

// Defined here because the header only declares LoadFailure, and destroying the unique_ptr needs
// the complete type.
SceneOtherArtists::~SceneOtherArtists() = default;

int SceneOtherArtists::columnsFor(double screenWidth) {
    // A width of 320 gives floor(2.13) = 2 columns. A width of 100 gives 0, raised to 1 so that
    // the later loop steps and remainders never work with zero.
    return std::max(1, static_cast<int>(std::floor(screenWidth / kColumnWidth)));
}

void SceneOtherArtists::build(const plat::SceneEvent&) {
    plat::Group& v = *view;
    topBar->background->setAlpha(0);
    const auto& bg = ctx.IMAGES.otherArtists["background"];
    auto* background = v.newImageRect(bg.path, bg.width, bg.height);
    // The larger ratio fills both directions: a 400 by 800 picture on a 320 by 568 screen is
    // scaled by 0.8, not 0.71, and its height of 640 runs over the edges.
    const double cover = std::max(ctx.SCREEN_W / bg.width, ctx.SCREEN_H / bg.height);
    background->setScale(cover, cover);
    background->setPosition(ctx.CENTER_X, ctx.CENTER_Y);

    // Created before the first load, since a failed answer calls show on it.
    failure_ =
        std::make_unique<LoadFailure>(ctx, v, plat::Point{ctx.CENTER_X, ctx.CENTER_Y},
                                      ctx.theme.palette.white, lifetime_.bind([this] { load(); }));
    load();
}

void SceneOtherArtists::load() {
    loading_ = showLoadingAnimation(ctx, ctx.CENTER_X, ctx.CENTER_Y);
    if (loading_) view->insert(loading_);
    ctx.SERVER->getOtherArtists(lifetime_.bind([this](const Result<OtherArtistList>& r) {
        if (loading_) loading_->removeSelf();
        loading_ = nullptr;
        // Both the success flag and the data are tested, because the data is dereferenced right
        // after.
        if (r.result && r.data)
            showArtists(*r.data);
        else
            failure_->show();
    }));
}

void SceneOtherArtists::showArtists(const OtherArtistList& artists) {
    const auto& cfg = *ctx.APP_CONFIG;
    plat::Group& v = *view;
    // On an empty list the grid stays null and only the notice appears. The rest of the method may
    // therefore count on at least one row.
    if (artists.empty()) {
        auto* t = v.newText({.text = "Em breve, mais aplicativos dos seus artistas favoritos!",
                             .width = 0.8 * ctx.SCREEN_W,
                             .font = cfg.fontLight,
                             .fontSize = 16,
                             .align = plat::Align::Center});
        t->setPosition(ctx.CENTER_X, ctx.CENTER_Y);
        t->setFillColor(ctx.theme.palette.white);
        return;
    }

    const double top = contentTop();
    plat::ScrollViewOptions o = verticalScrollArea(0, top, ctx.SCREEN_W, ctx.SCREEN_H - top);
    o.topPadding = 0;
    o.bottomPadding = 20;
    // The callback may come while add is still running and grid is not yet assigned;
    // showRowsNearView returns early in that case.
    grid = v.add<GridView>(ctx.platform, o, [this] { showRowsNearView(); });
    // The grid was added last and would otherwise cover the bar.
    topBar->toFront();

    // Every row's place from the names' heights alone; tiles are made only for the rows
    // on screen and near it, so a list of thousands costs what a screenful does.
    artists_ = artists;
    rows_.clear();
    const int columns = columnsFor(ctx.SCREEN_W);
    double rowTop = kRowGap;
    // Five artists in two columns give the rows [0, 2), [2, 4) and [4, 5); end is cut to the
    // list's size for a last row that is not full.
    for (std::size_t first = 0; first < artists.size(); first += columns) {
        GridRow row;
        row.first = first;
        row.end = std::min(artists.size(), first + columns);
        row.top = rowTop;
        // The tallest tile sets the row's height, so a name that wraps onto more lines does not
        // run into the separator.
        for (std::size_t i = row.first; i < row.end; ++i)
            row.height = std::max(row.height, tileHeight(*artists[i]));
        rowTop += row.height + kRowGap;
        // With a row height of 180 the first row starts at 16, its separator lies at 16 + 180 + 16
        // = 212 and the next row starts at 228. The last row gets no separator and keeps
        // separatorY at 0.
        if (row.end < artists.size()) {
            row.separatorY = rowTop;
            rowTop += kRowGap;
        }
        rows_.push_back(std::move(row));
    }
    // Comes after rows_ is complete, so a move reported from here on finds the rows in place. No
    // tile is made in this method.
    grid->setScrollHeight(rows_.back().top + rows_.back().height);
}

// Walks through the rows, fills those that came near and empties those that went far. An empty
// shown list marks a row as not built, so a row is never built twice.
void SceneOtherArtists::showRowsNearView() {
    if (!grid || rows_.empty()) return;
    const int columns = columnsFor(ctx.SCREEN_W);
    // The columns are centred as a block: two on a 320 screen start at 10. On a screen narrower
    // than one column this is negative, and the column still sits in the middle.
    const double left = (ctx.SCREEN_W - columns * kColumnWidth) / 2;
    const double view = grid->viewHeight();
    // The content moves up as the user scrolls, so a y of -2000 means that the view starts at 2000
    // within the grid.
    const double top = -grid->content().y();
    plat::Group& content = grid->content();
    for (GridRow& row : rows_) {
        const double bottom = row.top + row.height + kRowGap;
        // With a view of 500 starting at 2000, rows that reach into 1500 to 3000 are built.
        const bool near = bottom >= top - view && row.top <= top + 2 * view;
        // In the same example a row is dropped only if it ends before 500 or starts after 4000. A
        // row between the two limits stays as it is, so small moves back and forth do not rebuild
        // tiles.
        const bool far = bottom < top - 3 * view || row.top > top + 4 * view;
        if (near && row.shown.empty()) {
            for (std::size_t i = row.first; i < row.end; ++i) {
                plat::Group* tile = newTile(content, *artists_[i]);
                // Each row starts at a multiple of columns, so the remainder is the place within
                // the row. A tile is centred on its x: with left at 10 the two lie at 85 and 235.
                const double column = static_cast<double>(i % columns);
                tile->setPosition(left + column * kColumnWidth + kColumnWidth / 2, row.top);
                row.shown.emplace_back(tile);
            }
            if (row.separatorY > 0) {
                auto* rule = content.newLine(0, row.separatorY, ctx.SCREEN_W, row.separatorY);
                rule->setStrokeColor(ctx.theme.palette.faintRule);
                rule->setStrokeWidth(1);
                row.shown.emplace_back(rule);
            }
        } else if (far && !row.shown.empty()) {
            // The references are weak, so an object already removed elsewhere is passed over.
            for (auto& shown : row.shown)
                if (plat::DisplayObject* obj = shown.get()) obj->removeSelf();
            // Makes the row count as not built, so that it is filled again when it comes near.
            row.shown.clear();
        }
    }
}

// Measures the name without creating a tile. The font, size, width and gaps have to stay the same
// as in newTile: a name 20 high gives 112 + 8 + 20 + 8 + 30 = 178.
double SceneOtherArtists::tileHeight(const OtherArtist& artist) const {
    const double name = ctx.platform.display->fonts()
                            .layout(plat::sanitizeUtf8(artist.name), ctx.APP_CONFIG->fontLight,
                                    kNameSize, kNameWidth)
                            .height;
    return kPictureSize + 8 + name + 8 + kButtonHeight;
}

plat::Group* SceneOtherArtists::newTile(plat::Group& parent, const OtherArtist& artist) {
    const auto& cfg = *ctx.APP_CONFIG;
    auto* tile = parent.newGroup();
    tile->name = "artist-tile";
    // Built with its top at 0 and centred on x = 0.
    RemoteImage picture{artist.imageURL, kPictureSize, kPictureSize};
    plat::DisplayObject* image = loadImageFromInternet(ctx, tile, picture);
    image->setPosition(0, kPictureSize / 2);

    auto* name = tile->newText({.text = artist.name,
                                .width = kNameWidth,
                                .font = cfg.fontLight,
                                .fontSize = kNameSize,
                                .align = plat::Align::Center});
    // Anchored at its top centre, so a longer name grows downwards from a fixed place.
    name->setAnchor(0.5, 0);
    name->setPosition(0, kPictureSize + 8);
    name->setFillColor(ctx.theme.palette.white);

    const Palette& palette = ctx.theme.palette;
    // An empty appURL means that there is nothing to download, and decides the label, the id, the
    // colours and whether the button has a handler.
    const bool available = !artist.appURL.empty();
    const auto& icon = ctx.IMAGES.otherArtists["icon_download"];
    ButtonOptions b = amberButton(ctx.theme, available ? "BAIXAR APLICATIVO" : "EM BREVE", 9);
    b.parent = tile;
    b.id = available ? "download" : "soon";
    b.position.x = 0;
    // Follows the height the name really took: with 20 the button starts at 148 and ends at 178,
    // the sum tileHeight reaches.
    b.position.top = kPictureSize + 8 + name->height() + 8;
    b.width = kButtonWidth;
    b.height = kButtonHeight;
    b.labelFont = cfg.fontMedium;
    b.scrollView = grid;  // a finger that moves scrolls the grid instead
    b.backgroundStrokeWidth = 1;
    if (available) {
        b.backgroundStrokeColor = b.backgroundStrokeOverColor = palette.amber;
        b.imageFile = icon.path;
        b.imageWidth = icon.width;
        b.imageHeight = icon.height;
        b.imageColor = palette.ink;
        b.imagePadding = {8, 0, 0, 0};
        b.labelPadding = {4, 8, 0, 0};
        // The handler keeps its own copy, so it depends neither on the reference passed in nor on
        // artists_, which a later list replaces.
        auto shown = std::make_shared<OtherArtist>(artist);
        b.onRelease = [this, shown](const plat::TouchEvent&) { download(*shown); };
    } else {
        // Announces the app; its release does nothing.
        b.backgroundColor = palette.clear;
        b.backgroundOverColor = palette.clear;
        b.backgroundStrokeColor = b.backgroundStrokeOverColor = withAlpha(palette.white, 0.45);
        b.labelColor = b.labelOverColor = withAlpha(palette.white, 0.75);
    }
    newButton(ctx, std::move(b));
    return tile;
}

// The tap is logged before the link is opened. newTile connects this only for artists with an
// appURL, so the address is not empty.
void SceneOtherArtists::download(const OtherArtist& artist) {
    ctx.analytics.logEvent(eventText({"outClick", "Outros Artistas", "Outros Artistas",
                                      "Baixar Aplicativo", ctx.storeName, artist.appURL}));
    openLink(ctx, artist.appURL);
}

}  // namespace vq

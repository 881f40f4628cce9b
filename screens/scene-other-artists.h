#pragma once
// The apps of the label's other artists: a grid of 150-unit columns, as many as the
// screen holds, each tile with the artist's picture, name and the download button (or
// "EM BREVE" while the app is not out). The list is asked for once, at creation; when it
// could not be loaded, the failure notice's button asks again.
#include <memory>
#include <string>
#include <vector>

#include "content/other-artist.h"
#include "platform/display/weak-ref.h"
#include "screens/section-screen.h"
#include "support/lifetime.h"

namespace plat {
class Group;
class Image;
class ScrollView;
}  // namespace plat

namespace vq {

class LoadFailure;

class SceneOtherArtists : public SectionScreen {
public:
    static constexpr double kColumnWidth = 150;

    explicit SceneOtherArtists(Context& ctx);
    ~SceneOtherArtists() override;

    // The whole number of columns that fit, at least one.
    static int columnsFor(double screenWidth);

    plat::ScrollView* grid = nullptr;  // null until a non-empty list arrives
    const LoadFailure& loadFailure() const { return *failure_; }

protected:
    void build(const plat::SceneEvent& event) override;

private:
    // One row of tiles: its place, its artists and, while it is near the view, what shows it.
    struct GridRow {
        double top = 0, height = 0;
        double separatorY = 0;  // the line under it, but under the last row
        std::size_t first = 0, end = 0;
        std::vector<plat::WeakRef<plat::DisplayObject>> shown;
    };

    void load();
    void showArtists(const OtherArtistList& artists);
    void showRowsNearView();
    double tileHeight(const OtherArtist& artist) const;
    plat::Group* newTile(plat::Group& parent, const OtherArtist& artist);
    void download(const OtherArtist& artist);

    OtherArtistList artists_;
    std::vector<GridRow> rows_;
    plat::Image* loading_ = nullptr;
    std::unique_ptr<LoadFailure> failure_;
    Lifetime lifetime_;
};

}  // namespace vq

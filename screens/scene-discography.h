#pragma once
// scene-discography: the artist's albums, DVDs and singles in three segments, each a paged
// column of album cards with their tracks, previews, lyrics and purchase buttons. Entered
// with `scrollToBarcode`, it scrolls to that album's card.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "platform/display/color.h"
#include "platform/display/weak-ref.h"
#include "screens/album-card-pages.h"
#include "screens/section-screen.h"
#include "toolkit/theme.h"

namespace plat {
class Image;
}  // namespace plat

namespace vq {

class SegmentedControl;
struct SegmentPress;

// The grey behind the list screens.
inline constexpr plat::Color kListBackground = Palette{}.paper;

class SceneDiscography : public SectionScreen {
public:
    struct Segment {
        const char* label;
        const char* media;
        std::unique_ptr<AlbumCardPages> pages;
    };

    explicit SceneDiscography(Context& ctx) : SectionScreen(ctx, "scene-discography") {}

    // The next page of the current segment (page 1 with reset); onDone once it is shown.
    void getContent(std::function<void()> onDone = {}, bool reset = false);
    // Shows the segment holding the album and scrolls its card to the top of the list.
    // Nothing for a barcode no card shows (not loaded yet, or removed by a refresh).
    void goToAlbum(const std::string& barcode);
    void onSegmentPress(const SegmentPress& press);

    int currentSegment() const { return current_; }
    const Segment& segment(int n) const { return segments_.at(std::size_t(n - 1)); }
    SegmentedControl* segmentedControl() const { return control_; }

protected:
    void build(const plat::SceneEvent& event) override;
    void willShow(const plat::SceneEvent& event) override;
    void willHide(const plat::SceneEvent& event) override;

private:
    struct CardPlace {
        std::shared_ptr<const Album> album;  // the record the segment's list holds
        int segment = 1;
    };

    void showLoading();
    void hideLoading();

    std::array<Segment, 3> segments_{
        {{"ÁLBUNS", "album", nullptr}, {"DVDs", "dvd", nullptr}, {"SINGLES", "single", nullptr}}};
    int current_ = 1;
    SegmentedControl* control_ = nullptr;
    plat::WeakRef<plat::Image> loading_;
    std::map<std::string, CardPlace> barcodes_;
};

}  // namespace vq

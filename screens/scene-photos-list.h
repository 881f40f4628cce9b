#pragma once
// The album screen: the album's title and date over a grid of its thumbnails, three a
// row for each phone-wide column of the screen, appearing one by one. A thumbnail opens the photo
// viewer as a modal overlay; the back key closes it. Kept once built: another album rebuilds header
// and grid, the same album does not. Nothing reacts while the screen slides (buttonsEnabled).
#include <functional>
#include <memory>

#include "content/photo.h"
#include "platform/display/weak-ref.h"
#include "screens/section-screen.h"
#include "support/lifetime.h"

namespace plat {
class ScrollView;
}

namespace vq {

class ArrowButton;
class Grid;

// The scene the grid opens over itself.
inline constexpr const char* kPhotoViewerScene = "scene-photo-full";

class ScenePhotosList : public SectionScreen {
public:
    static constexpr Section kSection{"scene-photos-list", "Fotos", "photos", "", ""};
    static constexpr double kOverlayMs = 400;

    explicit ScenePhotosList(Context& ctx) : SectionScreen(ctx, kSection) {}

    // Closes the photo viewer (also what the back key does while it is open).
    void closeOverlay();
    // The grid's tap on photo n (from 1).
    void openPhoto(int n);

    std::shared_ptr<PhotoAlbum> photosObj;
    bool buttonsEnabled = false;
    ArrowButton* btBack = nullptr;
    plat::Group* groupHeader = nullptr;
    plat::ScrollView* scrollView = nullptr;
    Grid* grid = nullptr;
    // How often the header and grid were built (an album shown again is not rebuilt).
    int builds = 0;

protected:
    void build(const plat::SceneEvent&) override;
    void willShow(const plat::SceneEvent&) override;
    void didShow(const plat::SceneEvent&) override;
    void willHide(const plat::SceneEvent&) override;

private:
    void takeTopBar(const plat::Params& params, bool intoScreen);
    void showHeader(const PhotoAlbum& album);
    void showPhotos(const PhotoAlbum& album);
    void back();

    // The bar may be removed by the album list while this screen is hidden.
    plat::WeakRef<plat::DisplayObject> topBarRef_;
    Lifetime lifetime_;
};

}  // namespace vq

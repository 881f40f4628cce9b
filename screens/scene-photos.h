#pragma once
// The photo albums: album cards in a paged row list of fixed-height rows; a touched
// album slides to its grid (scene-photos-list) with the top bar left on the stage.
#include <memory>

#include "content/photo.h"
#include "lists/paged-row-list.h"
#include "screens/section-screen.h"

namespace vq {

class ScenePhotos : public SectionScreen {
public:
    static constexpr double kOpenMs = 400;

    explicit ScenePhotos(Context& ctx) : SectionScreen(ctx, "scene-photos") {}

    void openAlbum(const std::shared_ptr<PhotoAlbum>& album);

    std::unique_ptr<PagedRowList<PhotoAlbum>> list;

protected:
    void build(const plat::SceneEvent&) override;
};

}  // namespace vq

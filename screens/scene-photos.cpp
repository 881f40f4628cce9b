/*
 * Lists the photo albums page by page and opens the one touched. build gives the paged list its
 * callbacks for fetching, row height, cards and opening, then asks it for content. A touch comes
 * back through onOpen to openAlbum, which passes the album and a fresh top bar to the next scene.
 */
#include "screens/scene-photos.h"

#include "cards/photo-entry.h"
#include "content/content-client.h"
#include "context/context.h"
#include "navigation/top-bar.h"
#include "platform/display/display.h"
#include "platform/display/line.h"
#include "platform/scene/scene-manager.h"
#include "toolkit/environment.h"

namespace vq {

void ScenePhotos::build(const plat::SceneEvent&) {
    plat::Display& display = *ctx.platform.display;
    PagedRowListOptions<PhotoAlbum> o;
    o.parent = view;
    o.view.top = contentTop();
    o.view.width = display.contentWidth();
    o.view.height = display.contentHeight() - contentTop();
    o.view.topPadding = 10;
    o.view.bottomPadding = 40;
    o.view.hideBackground = true;
    o.endText = "NÃO HÁ MAIS FOTOS";
    o.afterRefresh = AfterRefresh::FirstRow;
    o.fetch = [this](int num, int page, PagedRowListOptions<PhotoAlbum>::Arrived arrived) {
        ctx.SERVER->getPhotos(num, page, std::move(arrived));
    };
    // Every album row has the card's fixed height: nothing is built to measure it.
    o.rowHeight = [](const PhotoAlbum&) { return kPhotoCardHeight; };
    o.buildCard = [this](plat::Group& row, const PhotoAlbum& album) -> plat::DisplayObject* {
        PhotoCard* card = photoEntry(ctx, row, album);
        const double w = card->width();
        plat::Line* line = card->newLine(0, kPhotoCardHeight - 0.5, w, kPhotoCardHeight - 0.5);
        line->setStrokeColor(withAlpha(ctx.theme.palette.white, 0.3));
        line->setStrokeWidth(1);
        return card;
    };
    // The callback gets a plain reference, but the next screen shares ownership of the album, so
    // the owning record is looked up by address. With no match nothing opens.
    o.onOpen = [this](PhotoAlbum& album) {
        for (const auto& record : list->records())
            if (record.get() == &album) return openAlbum(record);
    };
    list = std::make_unique<PagedRowList<PhotoAlbum>>(ctx, std::move(o));
    list->getContent(true);
}

// The bar goes on the stage, outside both scenes, so it does not move with the slide.
void ScenePhotos::openAlbum(const std::shared_ptr<PhotoAlbum>& album) {
    TopBar* bar = newTopBar(ctx, ctx.platform.display->stage(), std::string(section().title));
    plat::GotoOptions go;
    go.effect = "slideLeft";
    go.time = kOpenMs;
    go.params.set("topBar", plat::WeakRef<plat::DisplayObject>(bar));
    go.params.set("photosObj", album);
    ctx.platform.scenes->gotoScene("scene-photos-list", go);
}

}  // namespace vq

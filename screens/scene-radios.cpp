/*
 * Feeds a paged card list with albums fetched by page and drawn as radio cards. build() gives the
 * list its layout, callbacks and footer rule before starting it.
 */
#include "screens/scene-radios.h"

#include "cards/radio-entry.h"
#include "content/album.h"
#include "content/content-client.h"
#include "context/context.h"
#include "platform/display/rect.h"

namespace vq {

Footer SceneRadios::radiosFooter(bool reset, std::size_t count, int pageSize) {
    // A full page is taken to mean more may follow, so a total that fills its last page ends with
    // an empty one: 20 albums at 10 a page give two full pages, then count 0 with reset false,
    // which says there are no more.
    const bool full = count == static_cast<std::size_t>(pageSize);
    if (full) return {true, {}};
    if (!reset) return {false, "NÃO HÁ MAIS ÁLBUNS"};
    if (count == 0) return {false, "NÃO HÁ ÁLBUNS A SEREM EXIBIDOS"};
    return {};  // a first page of 1 to 9 albums says nothing more
}

void SceneRadios::build(const plat::SceneEvent&) {
    ctx.BACKGROUND->setFillColor(ctx.theme.palette.white);
    PagedCardList<Album>::Options o;
    o.parent = view;
    o.top = contentTop();
    o.height = ctx.SCREEN_H - contentTop();
    o.gap = kGap;
    o.firstLoadResets = true;
    o.topPadding = kTopPadding;
    o.footer = radiosFooter;
    o.footerInk = ctx.theme.palette.ink;
    o.footerPressed = ctx.theme.palette.pressedGrey;
    // The fetch callback keeps this bare pointer, so the client has to outlive the list's
    // requests.
    ContentClient* server = ctx.SERVER.get();
    o.fetch = [server](int num, int page, PagedCardList<Album>::Done done) {
        server->getRadiosOnline(num, page, std::move(done));
    };
    o.buildCard = [this](plat::Group& into, const std::shared_ptr<Album>& album,
                         plat::ScrollView& scroll) -> plat::DisplayObject* {
        return radioEntry(ctx, *album, &scroll, &into);
    };
    list_ = std::make_unique<PagedCardList<Album>>(ctx, std::move(o));
    list_->start();
}

void SceneRadios::willShow(const plat::SceneEvent&) {
    // The interstitial of the row runs before this; the cards sit on white.
    ctx.BACKGROUND->setFillColor(ctx.theme.palette.white);
}

}  // namespace vq

/*
 * Wires the paged card list to the social feed: build gives it its place, a fetch that asks the
 * content client for one page and a builder that makes a card from each post group, then starts
 * it.
 */
#include "screens/scene-direct-from-artist.h"

#include "cards/direct-from-artist-entry.h"
#include "content/content-client.h"
#include "content/social-post.h"
#include "context/context.h"
#include "platform/display/rect.h"

namespace vq {

void SceneDirectFromArtist::build(const plat::SceneEvent&) {
    PagedCardList<PostGroup>::Options o;
    o.parent = view;
    o.top = contentTop();
    o.height = ctx.SCREEN_H - kListShortfall;
    o.pullDelayMs = kPullDelayMs;
    // The fetch callback keeps this plain pointer, so ctx.SERVER must outlive the list.
    ContentClient* server = ctx.SERVER.get();
    o.fetch = [server](int num, int page, PagedCardList<PostGroup>::Done done) {
        server->getSocialNetworksFeed(num, page, std::move(done));
    };
    o.buildCard = [this](plat::Group& into, const std::shared_ptr<PostGroup>& group,
                         plat::ScrollView& scroll) -> plat::DisplayObject* {
        return directFromArtistEntry(ctx, *group, &scroll, &into);
    };
    list_ = std::make_unique<PagedCardList<PostGroup>>(ctx, std::move(o));
    list_->start();
}

}  // namespace vq

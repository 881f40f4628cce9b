#include "screens/scene-preview.h"

#include <algorithm>

#include "cards/preview-entry.h"
#include "content/content-client.h"
#include "context/context.h"
#include "navigation/back-navigation.h"
#include "platform/display/rect.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "screens/scene-preview-player.h"

namespace vq {

void ScenePreview::build(const plat::SceneEvent&) {
    PagedCardList<Album>::Options o;
    o.parent = view;
    o.top = contentTop();
    o.height = ctx.SCREEN_H - contentTop();
    o.gap = 0;
    // The white cards start right under the top bar: padding there showed a teal strip.
    o.topPadding = 0;
    ContentClient* server = ctx.SERVER.get();
    // The player gets the page a card came with.
    o.fetch = [this, server](int num, int page, PagedCardList<Album>::Done done) {
        server->getPreviewAlbums(num, page, [this, done](const Result<AlbumList>& r) {
            auto arriving = std::make_shared<const AlbumList>(r.data.value_or(AlbumList{}));
            for (const auto& album : *arriving) pageOf_[album.get()] = arriving;
            done(r);
        });
    };
    o.buildCard = [this](plat::Group& into, const std::shared_ptr<Album>& album,
                         plat::ScrollView&) -> plat::DisplayObject* {
        PreviewCard* card = previewEntry(ctx, *album, &into);
        std::shared_ptr<const AlbumList> page;
        int index = 0;
        if (auto found = pageOf_.find(album.get()); found != pageOf_.end()) {
            page = found->second;
            auto it = std::find(page->begin(), page->end(), album);
            index = static_cast<int>(it - page->begin()) + 1;
        }
        // A tap anywhere on the card opens the player: so does its press.
        card->access().role = plat::AccessRole::ListItem;
        card->access().tappable = true;
        card->background->onTap = [this, card, page, index](const plat::TapEvent&) {
            if (page && index > 0) openPlayer(*card, page, index);
            return true;
        };
        return card;
    };
    list_ = std::make_unique<PagedCardList<Album>>(ctx, std::move(o));
    list_->start();
}

void ScenePreview::openPlayer(PreviewCard& card, std::shared_ptr<const AlbumList> page, int index) {
    card.background->setFillColor(ctx.theme.palette.pressedShade);
    plat::WeakRef<plat::Rect> background(card.background);
    ctx.platform.runtime->timerPerformWithDelay(
        kPressedMs, lifetime_.bind([this, background, page, index](const plat::TimerEvent&) {
            // Back to the card's own white, for when the list is shown again.
            if (plat::Rect* b = background.get()) b->setFillColor(ctx.theme.palette.white);
            plat::GotoOptions o;
            o.effect = "slideLeft";
            o.time = 400;
            o.params.set(ScenePreviewPlayer::kAlbumsList, *page);
            o.params.set(ScenePreviewPlayer::kSelectedAlbumIndex, index);
            ctx.platform.scenes->gotoScene(std::string(kPreviewPlayerSection.scene), o);
        }));
}

void ScenePreview::didShow(const plat::SceneEvent&) {
    // The player is built anew for every opening and never kept behind the list; a player
    // that is gone is no screen to go back to.
    const std::string player(kPreviewPlayerSection.scene);
    ctx.platform.scenes->removeScene(player);
    ctx.ktBack->forget(player);
}

}  // namespace vq

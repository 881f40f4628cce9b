/*
 * Shows one paged list of album cards, limited to albums with lyrics. build sets up the list and
 * the loading indicator, then asks for the first page, and afterPage takes the indicator away.
 * Albums are sifted twice: qualifies tests the record, and the card builder tests the finished
 * card's hasAnyLyric.
 */
#include "screens/scene-lyrics.h"

#include <algorithm>

#include "cards/album-entry.h"
#include "context/context.h"
#include "integrations/audio-player.h"
#include "navigation/pop-up-panels.h"
#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "screens/scene-discography.h"
#include "toolkit/utilities.h"

namespace vq {

bool SceneLyrics::qualifies(const Album& album) {
    return std::any_of(album.musics.begin(), album.musics.end(),
                       [](const Song& song) { return song.hasLyric; });
}

void SceneLyrics::willShow(const plat::SceneEvent&) {
    ctx.BACKGROUND->setFillColor(kListBackground);
}

void SceneLyrics::build(const plat::SceneEvent&) {
    AlbumCardPages::Options o;
    o.parent = view;
    o.top = contentTop();
    o.height = ctx.SCREEN_H - contentTop();
    o.media = "album";
    o.endText = "NÃO HÁ MAIS LETRAS";
    o.keep = qualifies;
    o.buildCard = [this](plat::Group& into, const std::shared_ptr<Album>& album,
                         plat::ScrollView& scroll) -> AlbumCard {
        const AlbumCardServices services = albumCardServices(ctx, *this);
        AlbumEntryOptions options;
        options.showBuyTrack = false;
        options.scrollView = &scroll;
        options.isDVD = false;
        AlbumCard card = albumEntry(ctx, services, into, *album, options);
        if (card.hasAnyLyric) return card;
        // The card has already been built by now, so it is taken off the display before an empty
        // AlbumCard is returned for it.
        card.group->removeSelf();
        return {};
    };
    o.afterPage = [this] {
        if (plat::Image* image = loading_.get()) image->removeSelf();
        loading_.reset();
    };
    pages_ = std::make_unique<AlbumCardPages>(ctx, std::move(o));

    plat::Image* image = showLoadingAnimation(ctx, ctx.CENTER_X, ctx.CENTER_Y);
    view->insert(image);
    loading_ = plat::WeakRef<plat::Image>(image);
    // Comes last so that loading_ is already set when afterPage looks for it, however soon the
    // answer arrives.
    getContent();
}

void SceneLyrics::getContent(std::function<void()> onDone, bool reset) {
    pages_->getContent(std::move(onDone), reset);
}

void SceneLyrics::willHide(const plat::SceneEvent&) {
    ctx.PLAYER->stop(true);
}

}  // namespace vq

/*
 * Fills a paged card list with news from the content client and opens an article when its card is
 * tapped. The list asks for pages through fetch and turns each item into a card through buildCard;
 * the tap leads to openNewsDetails, which passes the record and a fresh top bar to the details
 * scene as parameters.
 */
#include "screens/scene-news.h"

#include "cards/direct-from-artist-entry.h"
#include "cards/event-entry.h"
#include "cards/news-entry.h"
#include "cards/photo-entry.h"
#include "cards/preview-entry.h"
#include "cards/radio-entry.h"
#include "cards/refreshing-group.h"
#include "cards/video-entry.h"
#include "content/content-client.h"
#include "content/news.h"
#include "context/context.h"
#include "navigation/top-bar.h"
#include "platform/display/display.h"
#include "platform/scene/scene-manager.h"
#include "toolkit/environment.h"

namespace vq {

namespace {
// The list ends this far above the screen's bottom.
constexpr double kListShortfall = 120;
}  // namespace

void SceneNews::build(const plat::SceneEvent&) {
    PagedCardList<NewsItem>::Options o;
    o.parent = view;
    o.top = contentTop();
    o.height = ctx.SCREEN_H - kListShortfall;
    // The fetch closure keeps this plain pointer and no share of ownership, so the client has to
    // outlive the list.
    ContentClient* server = ctx.SERVER.get();
    o.fetch = [server](int num, int page, PagedCardList<NewsItem>::Done done) {
        server->getNews(num, page, std::move(done));
    };
    o.buildCard = [this](plat::Group& into, const std::shared_ptr<NewsItem>& item,
                         plat::ScrollView& scroll) -> plat::DisplayObject* {
        NewsEntryOptions card;
        card.onTap = [this](const std::shared_ptr<NewsItem>& news) { openNewsDetails(news); };
        card.scrollView = &scroll;
        return newsEntry(ctx, into, item, std::move(card));
    };
    // The options are moved into the list, so both callbacks must be in place before this line.
    list_ = std::make_unique<PagedCardList<NewsItem>>(ctx, std::move(o));
    list_->start();
}

void SceneNews::didShow(const plat::SceneEvent&) {
    // Every opening of an article builds its screen anew.
    ctx.platform.scenes->removeScene(kNewsDetailsScene);
}

void SceneNews::openNewsDetails(const std::shared_ptr<NewsItem>& item) {
    // A bar of its own on the stage stays put while the two screens slide.
    TopBar* bar = newTopBar(ctx, ctx.platform.display->stage(), std::string(section().title));
    bar->toFront();
    plat::GotoOptions go;
    go.effect = "slideLeft";
    go.time = kNewsDetailsSlideMs;
    // Only a weak reference travels, under the exact type the details screen asks for; the stage
    // holds the bar meanwhile.
    go.params.set(kParamTopBar, plat::WeakRef<TopBar>(bar));
    go.params.set(kParamNewsObj, item);
    ctx.platform.scenes->gotoScene(kNewsDetailsScene, go);
}

}  // namespace vq

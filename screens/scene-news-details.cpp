/*
 * Shows one news article as a web page inside a scrolling card, with a back button above and a
 * share row below. build makes the bar and the back button, willShow picks the record and lays out
 * the card, and didShow takes the top bar into this screen and logs the view. The card is placed
 * from back_, so build has to run before showNewsDetails. Pages the web view finishes loading come
 * back through onUrlRequest, which keeps the article in the card and hands foreign addresses to
 * openLink.
 */
#include "screens/scene-news-details.h"

#include "content/news.h"
#include "context/app-config.h"
#include "context/context.h"
#include "navigation/back-navigation.h"
#include "navigation/side-menu.h"
#include "navigation/top-bar.h"
#include "platform/display/display.h"
#include "platform/display/line.h"
#include "platform/display/rect.h"
#include "platform/native/native.h"
#include "platform/native/web-view.h"
#include "platform/scene/scene-manager.h"
#include "platform/widget/scroll-view.h"
#include "screens/scene-news.h"
#include "toolkit/button-options.h"
#include "toolkit/button-presets.h"
#include "toolkit/card-columns.h"
#include "toolkit/open-link.h"
#include "toolkit/share-button.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

constexpr double kBackLeft = 8;
constexpr double kBackHeight = 30;
constexpr double kScrollGap = 2;     // between "VOLTAR" and the article
constexpr double kCardInset = 5;     // between the card's edge and the web view
constexpr double kShareHeight = 30;  // the share button's row
constexpr double kUnderCard = 20;
const plat::Color kOutline = Palette{}.rule;
const plat::Color kSeparator = Palette{}.rule;

}  // namespace

const Section SceneNewsDetails::kSection{kNewsDetailsScene, "Notícias", "", "", ""};

std::string articleAddress(const std::string& webURL) {
    return webURL + "?param_app=1";
}

// The comparison with the article is by exact text, so the same page under a slightly different
// address counts as leaving unless it holds an ignored fragment.
bool leavesArticle(const plat::WebViewEvent& event, const std::string& article,
                   const std::vector<std::string>& ignoredHosts) {
    if (event.url.empty() || event.type != "loaded" || event.url == article) return false;
    // Empty fragments are skipped because find("") matches at position 0: one blank setting would
    // otherwise make every page count as ignored.
    for (const std::string& host : ignoredHosts)
        if (!host.empty() && event.url.find(host) != std::string::npos) return false;
    return true;
}

// webURL is left untouched here, and showNewsDetails takes an empty one as the sign to load the
// artist's site.
std::shared_ptr<NewsItem> sampleNewsRecord() {
    auto news = std::make_shared<NewsItem>();
    news->image = RemoteImage{"http://127.0.0.1/media/img/news-01-640x360.jpg", 640, 360};
    news->date.day = {1, "1", true};
    news->date.month = {1, "1", true};
    news->date.year = {2026, "2026", true};
    news->title = "Velimar Quostra";
    news->summary = "Acompanhe as novidades do artista no site oficial.";
    news->content = "Notícias, agenda, discografia e tudo sobre Velimar Quostra.";
    return news;
}

SceneNewsDetails::~SceneNewsDetails() {
    // The web view is held by a shared pointer, so another holder could keep it past this screen;
    // without the handler it can no longer call in here.
    if (webView_) webView_->onUrlRequest = nullptr;
}

// Gives null both when the event carries no bar and when the bar it refers to is gone, so callers
// need one test for the two cases.
TopBar* SceneNewsDetails::passedTopBar(const plat::SceneEvent& event) const {
    if (const auto* bar = event.params.get<plat::WeakRef<TopBar>>(kParamTopBar)) return bar->get();
    return nullptr;
}

void SceneNewsDetails::build(const plat::SceneEvent& event) {
    topBar = passedTopBar(event);
    // A passed bar stays on the stage during the slide, while one made here belongs to this view
    // from the start.
    if (!topBar) topBar = newTopBar(ctx, *view, "Notícias");

    ArrowButtonOptions b = backArrow(ctx.theme);
    b.parent = view;
    b.height = kBackHeight;
    b.position.left = readableLeft(ctx) + kBackLeft;
    b.position.top = contentTop();
    b.onTap = lifetime_.bind([this](const plat::TapEvent&) {
        // The bar slides back over both screens; the list removes it when it is shown.
        if (topBar) leaveTopBarOnStage(ctx, *topBar);
        ctx.ktBack->goToBackScene();
    });
    back_ = newArrowButton(ctx, std::move(b));
    back_->name = "news-back";
}

void SceneNewsDetails::willShow(const plat::SceneEvent& event) {
    ctx.ktBack->addBack();
    const auto* passed = event.params.get<std::shared_ptr<NewsItem>>(kParamNewsObj);
    // The parameter can be absent or can hold a null pointer; both lead to the sample, so record_
    // is set before didShow reads it.
    showNewsDetails(passed && *passed ? *passed : sampleNewsRecord());
}

void SceneNewsDetails::showNewsDetails(std::shared_ptr<NewsItem> record) {
    // A screen shown again builds its article again.
    if (scroll_) scroll_->removeSelf();
    scroll_ = nullptr;
    webView_.reset();
    record_ = std::move(record);
    // The stand-in record has no page of its own: the artist's site stands in for it.
    const std::string& page = record_->webURL.empty() ? ctx.artistSite : record_->webURL;
    // The same string is loaded below and compared in leavesArticle, so it is built once and kept.
    article_ = articleAddress(page);

    // Takes y() as the button's centre: with a height of 30 the scroll area starts 15 + 2 = 17
    // units below it.
    const double top = back_->y() + back_->height() / 2 + kScrollGap;
    plat::ScrollViewOptions so = verticalScrollArea(0, top, ctx.SCREEN_W, ctx.SCREEN_H - top);
    so.bottomPadding = 20;
    scroll_ = view->add<plat::ScrollView>(ctx.platform, so);

    // The article keeps a readable column in the middle of a wide screen.
    const double webW = readableWidth(ctx) - kWebViewSideShortfall;
    const double webH = ctx.SCREEN_H - kWebViewHeightShortfall;
    const double cardW = webW + 2 * kCardInset;
    const double cardLeft = readableLeft(ctx) + (readableWidth(ctx) - cardW) / 2;
    plat::Group* card = scroll_->content().newGroup();
    card->setPosition(cardLeft, 0);
    // The height of 1 is provisional; the real one is set once the share row has been added to y.
    plat::Rect* background = card->newRect(0, 0, cardW, 1);
    background->setAnchor(0, 0);
    background->setFillColor(ctx.theme.palette.white);
    background->setStrokeColor(kOutline);
    background->setStrokeWidth(1);

    webView_ = ctx.platform.native->newWebView(*card, kCardInset, kCardInset, webW, webH);
    // Set before load, so that no event of the first page goes unheard.
    webView_->onUrlRequest =
        lifetime_.bind([this](const plat::WebViewEvent& event) { onUrlRequest(event); });
    webView_->load(article_);
    // Renewed on each rebuild, since the reference would otherwise still point at the previous web
    // view's holder.
    ctx.MENU->objToTranslate = plat::WeakRef<plat::DisplayObject>(webView_->holder());

    double y = kCardInset + webH + kCardInset;
    auto* line = card->newLine(kCardInset, y, cardW - kCardInset, y);
    line->setStrokeColor(kSeparator);
    line->setStrokeWidth(1);

    ShareButtonOptions share;
    share.parent = card;
    share.right = cardW - kCardInset;
    share.y = y + kShareHeight / 2;
    // The message carries the page without the added parameter; the analytics text below uses the
    // record's own webURL, which is empty for the sample.
    share.shareMessage = record_->title + " - Veja mais em " + page;
    share.noShareURL = true;
    share.useBlackColor = true;
    share.scrollViewParent = scroll_;
    share.flurry = "outClick;Notícia;Notícia;Compartilhar;Compartilhar;" + record_->title + " - " +
                   record_->webURL + ";";
    newShareButton(ctx, std::move(share));
    y += kShareHeight;

    // On a screen 568 high the web view takes 298, so y is 308 at the line and 338 here, below the
    // share row.
    background->setHeight(y);
    auto* spacer = card->newRect(0, y, cardW, kUnderCard);
    spacer->setAnchor(0, 0);
    spacer->setFillColor(ctx.theme.palette.clear);
    // The scroll view was added after the bar and would otherwise lie over it.
    if (topBar) topBar->toFront();
}

void SceneNewsDetails::onUrlRequest(const plat::WebViewEvent& event) {
    const AppConfig& config = *ctx.APP_CONFIG;
    const std::vector<std::string> ignored{config.ignoredHostSocial, config.ignoredHostAds,
                                           config.ignoredHostMusic};
    if (!leavesArticle(event, article_, ignored)) return;
    // Puts the article back before the other page opens elsewhere. When this load finishes with
    // article_ as its address, leavesArticle rejects the event, so the two do not chase each
    // other.
    webView_->load(article_);
    openLink(ctx, event.url);
}

void SceneNewsDetails::didShow(const plat::SceneEvent& event) {
    // The bar passed by the list takes precedence; a new one is made only if neither that nor an
    // earlier bar exists.
    if (TopBar* passed = passedTopBar(event)) topBar = passed;
    if (!topBar) topBar = newTopBar(ctx, *view, "Notícias");
    // The slide is over by now, so the bar moves from the stage into this view and from here on
    // goes with the screen.
    view->insert(topBar);
    topBar->toFront();
    ctx.analytics.logEvent("view;Notícia;Notícia;" + record_->title + ";" + record_->webURL + ";");
}

}  // namespace vq

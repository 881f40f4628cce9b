#include "screens/album-card-pages.h"

#include <algorithm>
#include <cmath>

#include "app/context.h"
#include "platform/display/display.h"
#include "platform/runtime/runtime.h"
#include "platform/transition/transitions.h"
#include "platform/widget/scroll_event.h"
#include "platform/widget/scroll_view.h"
#include "platform/widget/spinner.h"
#include "service/result.h"
#include "service/server.h"
#include "toolkit/button.h"
#include "toolkit/kt-aux.h"

namespace vq {

namespace {

const plat::Color kInk{0.2, 0.21, 0.22, 1};
const plat::Color kRule{0.82, 0.83, 0.84, 1};
const plat::Color kWhite{1, 1, 1, 1};
constexpr double kFooterButtonTop = 14, kFooterTextCentre = 29, kFooterHeight = 58;
constexpr double kBandHeight = 36;
constexpr double kBandScrollMs = 800;

void fadeIn(plat::Transitions& transitions, plat::DisplayObject* obj, double ms) {
    obj->setAlpha(0);
    plat::TweenProps to;
    to.alpha = 1;
    plat::TweenOptions how;
    how.time = ms;
    transitions.to(obj, to, how);
}

}  // namespace

AlbumCardPages::AlbumCardPages(Context& context, Options options)
    : ctx(context), options_(std::move(options)) {
    plat::ScrollViewOptions o;
    o.left = 0;
    o.top = options_.top;
    o.width = ctx.SCREEN_W;
    o.height = options_.height;
    o.topPadding = kTopPadding;
    o.bottomPadding = kBottomPadding;
    o.hideBackground = true;
    o.hideScrollBar = true;
    o.horizontalScrollDisabled = true;
    o.listener = lifetime_.bind([this](const plat::ScrollEvent& e) { onScroll(e); });
    scrollView_ = options_.parent->add<plat::ScrollView>(ctx.platform, o);
    scrollView_->name = "album-pages-" + options_.media;
    newContent();
}

AlbumCardPages::~AlbumCardPages() = default;

void AlbumCardPages::newContent() {
    if (content_) content_->removeSelf();
    content_ = scrollView_->content().newGroup();
    content_->name = "album-pages-content";
    sheet_ = nullptr;
}

void AlbumCardPages::getContent(std::function<void()> onDone, bool reset) {
    if (reset) page_ = 0;
    ++page_;
    ctx.SERVER->getDiscography(
        options_.media, options_.pageSize, page_,
        lifetime_.bind([this, reset, onDone = std::move(onDone)](const Result<Discography>& r) {
            respond(r, reset, onDone);
        }));
}

void AlbumCardPages::respond(const Result<Discography>& answer, bool reset,
                             const std::function<void()>& onDone) {
    scrollView_->setIsLocked(false);
    if (!answer.result || !answer.data) {
        // Nothing to show, but no loading image left turning over the list either.
        if (options_.afterPage) options_.afterPage();
        return;
    }
    if (reset) {
        newContent();
        records_.clear();
    }
    const Discography& d = *answer.data;
    const AlbumList& list = options_.media == "dvd"      ? d.dvd
                            : options_.media == "single" ? d.single
                                                         : d.album;
    AlbumList page;
    for (const auto& album : list) {
        if (album && (!options_.keep || options_.keep(*album))) page.push_back(album);
    }
    hideRefreshingGroup();
    removeFooter();
    addCards(page);
    addFooter(!page.empty());
    fadeIn(*ctx.platform.transitions, content_, kFadeMs);
    if (options_.afterPage) options_.afterPage();
    if (onDone) onDone();
}

void AlbumCardPages::addCards(const AlbumList& page) {
    std::vector<plat::Group*> built;
    for (const auto& album : page) {
        const plat::Bounds before = content_->localBounds();
        const double top = before.empty() ? kCardGap : before.yMax + kCardGap;
        plat::Group* card = options_.buildCard(*content_, album, *scrollView_);
        if (!card) continue;
        records_.push_back(album);
        card->setPosition(std::round((ctx.SCREEN_W - card->width()) / 2), top);
        built.push_back(card);
        // A rule under every card of the page but its last, and room below it.
        if (&album != &page.back()) {
            const double y = top + card->height() + kSeparatorGap;
            auto* rule = content_->newLine(card->x(), y, card->x() + card->width(), y);
            rule->setStrokeColor(kRule);
            rule->setStrokeWidth(0.5);
            auto* spacer = content_->newRect(card->x(), y, card->width(), kSeparatorGap);
            spacer->setAnchor(0, 0);
            spacer->setFillColor(0, 0, 0, 0);
        }
    }
    const plat::Bounds all = content_->localBounds();
    if (all.empty()) return;
    const double margin = std::round((ctx.SCREEN_W - ctx.SCREEN_W * 0.97) / 2);
    if (!sheet_) {
        sheet_ = content_->newRect(margin, 0, ctx.SCREEN_W - 2 * margin, 0);
        sheet_->setAnchor(0, 0);
        sheet_->setFillColor(kWhite);
        sheet_->setStrokeColor(kRule);
        sheet_->setStrokeWidth(1);
        content_->insert(0, sheet_);
    }
    sheet_->setHeight(all.yMax + kCardGap);
}

void AlbumCardPages::addFooter(bool hasMore) {
    const plat::Bounds content = scrollView_->content().localBounds();
    const double top = records_.empty() || content.empty() ? 0 : content.yMax;
    footer_ = scrollView_->content().newGroup();
    footer_->name = "album-pages-footer";
    footer_->setY(top);
    if (hasMore) {
        const ImageRecord& plus = ctx.IMAGES.icons["plus"];
        ButtonOptions o;
        o.parent = footer_;
        o.id = "loadMore";
        o.position.x = ctx.CENTER_X;
        o.position.top = kFooterButtonTop;
        o.height = 30;
        o.backgroundColor = plat::Color{0, 0, 0, 0};
        o.label = "CARREGAR MAIS";
        o.labelFont = ctx.theme.fonts.medium;
        o.labelFontSize = 12;
        o.labelColor = kInk;
        o.labelOverColor = ctx.theme.palette.pressedGrey;
        o.labelPadding = {8, 8, 0, 0};
        o.imageFile = plus.path;
        o.imageWidth = plus.width;
        o.imageHeight = plus.height;
        o.imageColor = kInk;
        o.scrollView = scrollView_;
        o.onRelease = lifetime_.bind([this](const plat::TouchEvent&) {
            if (!loadMore_ || !loadMore_->isVisible()) return;
            loadMoreSpinner_ = showSpinner(ctx, *loadMore_);
            loadMore_->setVisible(false);
            getContent();
        });
        loadMore_ = newButton(ctx, o);
    } else {
        plat::TextOptions t;
        t.text = options_.endText;
        t.font = ctx.theme.fonts.medium;
        t.fontSize = 12;
        auto* end = footer_->newText(t);
        end->setFillColor(kInk);
        end->setPosition(ctx.CENTER_X, kFooterTextCentre);
    }
    // Room under the footer's button or text.
    auto* room = footer_->newRect(0, 0, ctx.SCREEN_W, kFooterHeight);
    room->setAnchor(0, 0);
    room->setFillColor(0, 0, 0, 0);
}

void AlbumCardPages::removeFooter() {
    if (loadMoreSpinner_) loadMoreSpinner_->removeSelf();
    loadMoreSpinner_ = nullptr;
    if (footer_) footer_->removeSelf();
    footer_ = nullptr;
    loadMore_ = nullptr;
}

void AlbumCardPages::onScroll(const plat::ScrollEvent& e) {
    if (!e.limitReached || e.direction != "down") return;
    if (band_ || (options_.isLoading && options_.isLoading())) return;
    if (scrollView_->getContentPosition().y <= kPullDistance) return;
    showRefreshingGroup();
    ctx.platform.runtime->timerPerformWithDelay(
        10, lifetime_.bind([this](const plat::TimerEvent&) { getContent({}, true); }));
}

void AlbumCardPages::showRefreshingGroup() {
    // Still above the content, which is moved down to show it.
    band_ = options_.parent->newGroup();
    band_->name = "refreshing-band";
    band_->setPosition(0, options_.top);
    auto* back = band_->newRect(0, 0, ctx.SCREEN_W, kBandHeight);
    back->setAnchor(0, 0);
    back->setFillColor(0, 0, 0, 0);
    plat::TextOptions t;
    t.text = "Carregando...";
    t.font = ctx.theme.fonts.light;
    t.fontSize = 12;
    auto* label = band_->newText(t);
    label->setFillColor(kInk);
    label->setPosition(ctx.CENTER_X + 12, kBandHeight / 2);
    plat::SpinnerOptions s;
    s.x = ctx.CENTER_X - label->width() / 2 - 6;
    s.y = kBandHeight / 2;
    s.size = 16;
    band_->add<plat::Spinner>(ctx.platform, s)->start();
    scrollView_->scrollToPosition(std::nullopt, kBandHeight + 10, kBandScrollMs,
                                  lifetime_.bind([this] { scrollView_->setIsLocked(true); }));
}

void AlbumCardPages::hideRefreshingGroup() {
    if (!band_) return;
    band_->removeSelf();
    band_ = nullptr;
    ctx.platform.runtime->timerPerformWithDelay(10, lifetime_.bind([this](const plat::TimerEvent&) {
        scrollView_->scrollTo("top", kBandScrollMs);
    }));
}

}  // namespace vq

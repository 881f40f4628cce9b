#include "lists/paged-card-list.h"

#include <algorithm>

#include "cards/refreshing-group.h"
#include "lists/list-footer.h"
#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"
#include "platform/widget/near-view.h"
#include "platform/widget/scroll-view.h"
#include "platform/widget/spinner.h"
#include "toolkit/button.h"
#include "toolkit/card-columns.h"
#include "toolkit/environment.h"
#include "toolkit/load-failure.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

// The bottom of the content in its own coordinates; 0 when it holds nothing.
double contentBottom(plat::ScrollView& scroll) {
    const plat::Bounds b = scroll.content().localBounds();
    return b.empty() || b.yMax <= 0 ? 0 : b.yMax;
}

// The list's scroll view, telling the list whenever its content moved.
class CardScrollView final : public plat::ScrollView {
public:
    using plat::ScrollView::ScrollView;
    std::function<void()> onContentMoved;

protected:
    void contentMoved() override {
        if (onContentMoved) onContentMoved();
    }
};

}  // namespace

PagedCardListBase::PagedCardListBase(Environment& env, Settings settings)
    : env_(env), settings_(std::move(settings)) {
    createScrollView();
    idleWork_ = std::make_shared<std::function<bool()>>([this] { return buildAhead(); });
    env_.platform.runtime->addIdleWork(idleWork_);
}

PagedCardListBase::~PagedCardListBase() = default;

void PagedCardListBase::start() {
    getContent(settings_.firstLoadResets);
    // Centred on the screen, as every first load of the app is, whatever the list's extent.
    const plat::Display& display = *env_.platform.display;
    loading_ = showLoadingAnimation(env_, display.contentWidth() / 2, display.contentHeight() / 2);
    if (loading_) settings_.parent->insert(loading_);
}

void PagedCardListBase::getContent(bool reset) {
    request(settings_.pageSize, pages_.next(reset), reset);
}

void PagedCardListBase::respond(bool reset, bool result, std::size_t count, const AddRecord& add) {
    if (loading_) loading_->removeSelf();
    loading_ = nullptr;
    if (loadMoreSpinner_) loadMoreSpinner_->removeSelf();
    loadMoreSpinner_ = nullptr;
    pages_.arrived(result);
    scrollView_->setIsLocked(false);
    if (!result) {
        // Nothing came: the list keeps what it shows, the band goes so that a later pull
        // can try again, and a hidden "CARREGAR MAIS" comes back for the same page.
        hideRefreshingGroup();
        if (loadMore_ && !loadMore_->isVisible()) loadMore_->setVisible(true);
        if (slots_.empty() && !footer_) failure_->show();
        return;
    }
    failure_->hide();
    if (reset) {
        scrollView_->removeSelf();
        footer_ = nullptr;
        loadMore_ = nullptr;
        slots_.clear();
        clearRecords();
        createScrollView();
    }
    hideRefreshingGroup();
    removeFooter();
    for (std::size_t i = 0; i < count; ++i) {
        const double bottom = contentBottom(*scrollView_);
        const std::size_t record = add(i);
        plat::DisplayObject* card = buildRecord(record, scrollView_->content());
        if (card) readAsItem(*card);
        if (!card) continue;
        appendCard(card, bottom);
        slots_.push_back({plat::WeakRef<plat::DisplayObject>(card),
                          record,
                          {card->x(), card->y()},
                          card->localTransform().apply(card->localBounds())});
    }
    if (!slots_.empty()) {
        // The last row's tallest card ends the content, whichever column it stands in.
        double bottom = 0;
        for (const Slot& s : slots_) bottom = std::max(bottom, s.bounds.yMax);
        const plat::Bounds all = plat::Bounds::of(0, 0, scrollView_->viewWidth(), bottom);
        if (!extent_) {
            extent_ = scrollView_->content().newRect(all.xMin, all.yMin, 0, 0);
            extent_->setAnchor(0, 0);
            extent_->setVisible(false);
            extent_->toBack();
        }
        extent_->setSize(all.width(), all.height());
    }
    addFooter(settings_.footer
                  ? settings_.footer(reset, count, settings_.pageSize)
                  : Footer{settings_.offersMore(count, settings_.pageSize), settings_.endText});
    recycle();
}

std::vector<plat::DisplayObject*> PagedCardListBase::cards() const {
    std::vector<plat::DisplayObject*> out;
    out.reserve(slots_.size());
    for (const Slot& s : slots_) out.push_back(s.card.get());
    return out;
}

plat::DisplayObject* PagedCardListBase::card(std::size_t i) const {
    return i < slots_.size() ? slots_[i].card.get() : nullptr;
}

std::optional<std::size_t> PagedCardListBase::cardOfRecord(std::size_t r) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].record == r) return i;
    return std::nullopt;
}

void PagedCardListBase::recycle() {
    // A builder may move the content itself (an insert through the scroll view).
    if (recycling_ || slots_.empty()) return;
    recycling_ = true;
    const plat::NearView near(-scrollView_->content().y(), scrollView_->viewHeight(), kBuildViews,
                              kDropViews);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        plat::DisplayObject* card = s.card.get();
        switch (near.actionFor(s.bounds.yMin, s.bounds.yMax, card != nullptr)) {
            case plat::NearView::Action::Build:
                rebuild(s, i);
                break;
            case plat::NearView::Action::Release:
                s.position = {card->x(), card->y()};
                s.bounds = card->localTransform().apply(card->localBounds());
                card->removeSelf();
                s.card.reset();
                break;
            case plat::NearView::Action::Keep:
                break;
        }
    }
    if (settings_.followView) settings_.followView(near);
    recycling_ = false;
}

bool PagedCardListBase::buildAhead() {
    if (recycling_ || slots_.empty() || !view_ || !scrollView_->isOnStage()) return false;
    const double top = -scrollView_->content().y(), height = scrollView_->viewHeight();
    const plat::NearView ahead(top, height, kAheadViews, kAheadViews);
    std::size_t nearest = slots_.size();
    double nearestGap = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.card || s.noCard ||
            ahead.actionFor(s.bounds.yMin, s.bounds.yMax, false) != plat::NearView::Action::Build)
            continue;
        const double gap = std::max(s.bounds.yMin - (top + height), top - s.bounds.yMax);
        if (nearest == slots_.size() || gap < nearestGap) {
            nearest = i;
            nearestGap = gap;
        }
    }
    if (nearest == slots_.size()) return false;
    recycling_ = true;
    rebuild(slots_[nearest], nearest);
    recycling_ = false;
    return true;
}

void PagedCardListBase::rebuild(Slot& slot, std::size_t i) {
    plat::Group& content = scrollView_->content();
    plat::DisplayObject* card = buildRecord(slot.record, content);
    slot.noCard = card == nullptr;
    if (!card) return;
    readAsItem(*card);
    card->setPosition(slot.position.x, slot.position.y);
    // Back at its place in the drawing order: under the next built card, or the footer.
    const plat::DisplayObject* above = footer_;
    for (std::size_t j = i + 1; j < slots_.size(); ++j) {
        if (plat::DisplayObject* next = slots_[j].card.get()) {
            above = next;
            break;
        }
    }
    if (above) {
        const auto& children = content.children();
        for (std::size_t k = 0; k < children.size(); ++k) {
            if (children[k].get() == above) {
                content.insert(k, card);
                break;
            }
        }
    }
    slot.card = plat::WeakRef<plat::DisplayObject>(card);
}

void PagedCardListBase::readAsItem(plat::DisplayObject& card) {
    // A card is one item of the list: named by its title (its builder says which text
    // that is), described by the rest.
    if (card.access().role != plat::AccessRole::None || holdsItem(card)) return;
    card.access().role = plat::AccessRole::ListItem;
}

bool PagedCardListBase::holdsItem(const plat::DisplayObject& obj) {
    // A builder that wraps its card in a group of its own: the card inside is the item.
    const auto* g = dynamic_cast<const plat::Group*>(&obj);
    if (!g) return false;
    for (const auto& child : g->children()) {
        const plat::Accessible* a = child->accessible();
        if ((a && a->role == plat::AccessRole::ListItem) || holdsItem(*child)) return true;
    }
    return false;
}

void PagedCardListBase::createScrollView() {
    plat::ScrollViewOptions o;
    o.left = 0;
    o.top = settings_.top;
    o.width = env_.platform.display->contentWidth();
    o.height = settings_.height;
    o.topPadding = settings_.topPadding;
    o.bottomPadding = kBottomPadding;
    o.hideBackground = true;
    o.hideScrollBar = true;
    o.horizontalScrollDisabled = true;
    viewLifetime_ = std::make_unique<Lifetime>();
    o.listener = viewLifetime_->bind([this](const plat::ScrollEvent& e) { onScroll(e); });
    auto* view = settings_.parent->add<CardScrollView>(env_.platform, o);
    view->onContentMoved = viewLifetime_->bind([this] { recycle(); });
    scrollView_ = view;
    view_ = plat::WeakRef<plat::DisplayObject>(view);
    view->access().role = plat::AccessRole::List;
    extent_ = nullptr;
    // In the list's own content, so that it comes and goes with the list (the discography's
    // segments hide the lists they do not show), in the middle of the screen at rest.
    const plat::Display& display = *env_.platform.display;
    const plat::Point middle{display.contentWidth() / 2,
                             display.contentHeight() / 2 - settings_.top - settings_.topPadding};
    failure_ = std::make_unique<LoadFailure>(env_, view->content(), middle, settings_.footerInk,
                                             lifetime_.bind([this] { start(); }), view);
    // Under the band and the loading animation, which lie over the list.
    settings_.parent->insert(0, scrollView_);
    if (band_) band_->toFront();
    if (loading_) loading_->toFront();
}

void PagedCardListBase::appendCard(plat::DisplayObject* card, double bottom) {
    // Cards fill rows of the columns left to right; a row starts under the tallest card of
    // the one before. One column is the phone's list: each card under the one above.
    const double viewWidth = scrollView_->viewWidth();
    const int columns = cardColumnCount(viewWidth);
    const int column = static_cast<int>(slots_.size() % static_cast<std::size_t>(columns));
    if (column == 0) rowTop_ = bottom <= 0 ? 0 : bottom + settings_.gap;
    const double columnWidth = cardColumnWidth(viewWidth);
    const plat::Bounds own = card->localBounds();
    const double w = own.empty() ? 0 : own.width();
    const double x0 = own.empty() ? 0 : own.xMin;
    const double y0 = own.empty() ? 0 : own.yMin;
    card->setPosition(column * columnWidth + (columnWidth - w) / 2 - x0, rowTop_ - y0);
}

void PagedCardListBase::addFooter(const Footer& footer) {
    loadMore_ = nullptr;
    if (!footer.loadMore && footer.endText.empty()) return;
    const double w = scrollView_->viewWidth();
    const FooterColors colors{settings_.footerInk, settings_.footerPressed};
    footer_ = scrollView_->content().newGroup();
    footer_->setPosition(0, contentBottom(*scrollView_));
    if (footer.loadMore) {
        loadMore_ = newLoadMoreButton(env_, *footer_, w / 2, kFooterCentre, LoadMoreOn::Release,
                                      lifetime_.bind([this] { loadMore(); }), scrollView_, colors);
    } else {
        newEndText(env_, *footer_, footer.endText, w / 2, kFooterCentre, colors);
    }
}

void PagedCardListBase::removeFooter() {
    if (footer_) footer_->removeSelf();
    footer_ = nullptr;
    loadMore_ = nullptr;
}

void PagedCardListBase::loadMore() {
    // A refresh replaces the whole list: a page asked for meanwhile would land on it.
    if (!loadMore_ || !loadMore_->isVisible() || band_) return;
    loadMoreSpinner_ = showSpinner(env_, *loadMore_);
    loadMore_->setVisible(false);
    getContent(false);
}

void PagedCardListBase::onScroll(const plat::ScrollEvent& event) {
    const double pulled = scrollView_->getContentPosition().y - scrollView_->topPadding();
    if (pull_.onScroll(event, pulled) != PullToRefresh::Step::Refresh) return;
    if (band_ || loading_) return;  // a refresh or the first load runs
    // The band says it is loading; the notice comes back if this answer fails too.
    failure_->hide();
    showRefreshingGroup();
    const double bandHeight = band_->height();
    plat::WeakRef<plat::DisplayObject> view(scrollView_);
    scrollView_->scrollToPosition({}, bandHeight + 10, kBandScrollMs, lifetime_.bind([this, view] {
        // Locked only while that list is still the one refreshing.
        if (band_ && view.get() == scrollView_) scrollView_->setIsLocked(true);
    }));
    env_.platform.runtime->timerPerformWithDelay(
        settings_.pullDelayMs,
        lifetime_.bind([this](const plat::TimerEvent&) { getContent(true); }));
}

void PagedCardListBase::showRefreshingGroup() {
    band_ = newRefreshingGroup(env_, *settings_.parent);
    band_->setPosition(scrollView_->x(), scrollView_->y());
}

void PagedCardListBase::hideRefreshingGroup() {
    if (!band_) return;
    band_->removeSelf();
    band_ = nullptr;
    env_.platform.runtime->timerPerformWithDelay(
        10, lifetime_.bind(
                [this](const plat::TimerEvent&) { scrollView_->scrollTo("top", kBandScrollMs); }));
}

}  // namespace vq

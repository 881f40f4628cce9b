/*
 * Runs three lists of album cards in the same place, with only the current segment's visible.
 * build creates the lists but asks for no page; a segment's first page is requested when it is
 * first shown, by willShow or onSegmentPress. Each card built is noted in barcodes_, where
 * goToAlbum looks up the segment and record to scroll to. Segment numbers, current_ included,
 * count from 1, while the array counts from 0.
 */
#include "screens/scene-discography.h"

#include <algorithm>

#include "cards/album-entry.h"
#include "context/context.h"
#include "integrations/audio-player.h"
#include "navigation/pop-up-panels.h"
#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "platform/transition/transitions.h"
#include "platform/widget/scroll-view.h"
#include "toolkit/analytics-log.h"
#include "toolkit/segmented-control.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

constexpr double kControlHeight = 26;
constexpr double kControlTopGap = 10;
constexpr double kListGap = 112.0 / 27;
constexpr double kGoToMs = 800;
constexpr double kFadeMs = 400;

}  // namespace

void SceneDiscography::build(const plat::SceneEvent&) {
    ctx.BACKGROUND->setFillColor(kListBackground);
    const Palette& palette = ctx.theme.palette;

    SegmentedControlOptions o;
    // Whole-number width for each of the three segments: a 320 wide screen gives (320 - 20) / 3 =
    // 100, a 375 wide one 118.33, cut to 118.
    const double width = std::floor((ctx.SCREEN_W - 20) / 3);
    o.position.x = ctx.CENTER_X;
    o.position.top = contentTop() + kControlTopGap;
    o.segmentWidth = width;
    o.segmentHeight = kControlHeight;
    o.spacing = 0;
    o.segmentBackgroundColor = palette.clear;
    o.segmentStrokeColor = palette.amber;
    o.segmentFontColor = palette.ink;
    o.segmentPressedBackgroundColor = palette.amber;
    o.segmentPressedStrokeColor = palette.amber;
    o.segmentPressedFontColor = palette.ink;
    o.segmentLabelFontSize = 11;
    for (const Segment& s : segments_) o.segmentsLabel.emplace_back(s.label);
    o.defaultSegment = 1;
    o.onPress = [this](const SegmentPress& press) { onSegmentPress(press); };
    control_ = newSegmentedControl(ctx, *view, o);

    // About 40.15 below contentTop: the gap of 10, the control's 26 and kListGap. The list takes
    // the rest of the screen.
    const double listTop = contentTop() + kControlTopGap + kControlHeight + kListGap;
    for (size_t i = 0; i < segments_.size(); ++i) {
        Segment& segment = segments_[i];
        AlbumCardPages::Options pages;
        pages.parent = view;
        pages.top = listTop;
        pages.height = ctx.SCREEN_H - listTop;
        pages.media = segment.media;
        // Copied, as is number, because the card builder runs after this loop's locals are gone.
        const std::string media = segment.media;
        const int number = int(i) + 1;
        pages.buildCard = [this, media, number](plat::Group& into,
                                                const std::shared_ptr<Album>& album,
                                                plat::ScrollView& scroll) {
            const AlbumCardServices services = albumCardServices(ctx, *this);
            AlbumEntryOptions entry;
            entry.showBuyTrack = true;
            entry.scrollView = &scroll;
            entry.isDVD = media == "dvd";
            entry.isSingle = media == "single";
            // A later card with the same barcode takes over the entry, so after a reload goToAlbum
            // looks for the newest record. Entries are not erased, which is why goToAlbum still
            // has to ask the list for the card.
            barcodes_[album->barcode] = {album, number};
            return albumEntry(ctx, services, into, *album, entry);
        };
        pages.afterPage = [this] {
            hideLoading();
            // A refresh brings a new scroll view; only the current segment's shows.
            for (size_t k = 0; k < segments_.size(); ++k) {
                if (segments_[k].pages)
                    segments_[k].pages->scrollView().setVisible(int(k) + 1 == current_);
            }
        };
        segment.pages = std::make_unique<AlbumCardPages>(ctx, std::move(pages));
        segment.pages->scrollView().setVisible(number == current_);
    }
}

void SceneDiscography::showLoading() {
    if (loading_) return;
    plat::Image* image = showLoadingAnimation(ctx, ctx.CENTER_X, ctx.CENTER_Y);
    view->insert(image);
    loading_ = plat::WeakRef<plat::Image>(image);
}

void SceneDiscography::hideLoading() {
    if (plat::Image* image = loading_.get()) image->removeSelf();
    loading_.reset();
}

void SceneDiscography::getContent(std::function<void()> onDone, bool reset) {
    segments_[std::size_t(current_ - 1)].pages->getContent(std::move(onDone), reset);
}

void SceneDiscography::onSegmentPress(const SegmentPress& press) {
    const int n = press.segmentNumber;
    if (n < 1 || n > int(segments_.size())) return;
    ctx.analytics.logEvent(eventText({"view", "Discografia", press.segmentLabel}));
    for (const Segment& s : segments_) s.pages->scrollView().setVisible(false);
    current_ = n;
    plat::ScrollView& shown = segments_[std::size_t(n - 1)].pages->scrollView();
    shown.setVisible(true);
    // The fade needs a transparent start: the list may have been left fully opaque by an earlier
    // visit.
    shown.setAlpha(0);
    plat::TweenProps to;
    to.alpha = 1;
    plat::TweenOptions how;
    how.time = kFadeMs;
    ctx.platform.transitions->to(&shown, to, how);
    // getContent without reset asks for the next page, so calling it on every press would lengthen
    // the list. Only a segment that has not asked yet loads here.
    if (!segments_[std::size_t(n - 1)].pages->hasRequested()) {
        showLoading();
        getContent();
    }
}

void SceneDiscography::goToAlbum(const std::string& barcode) {
    auto it = barcodes_.find(barcode);
    if (it == barcodes_.end()) return;
    const int segment = it->second.segment;
    AlbumCardPages& pages = *segments_[std::size_t(segment - 1)].pages;
    // A card that a refresh removed is gone from its list: nothing to scroll to.
    const std::optional<double> cardTop = pages.cardTop(*it->second.album);
    if (!cardTop) return;
    if (segment != current_) control_->selectSegmentNumber(segment);
    plat::ScrollView& scroll = pages.scrollView();
    // The card's top edge to the list's top, as far as the list's end allows.
    const double lowest =
        std::min(0.0, scroll.viewHeight() - scroll.contentHeight() - scroll.bottomPadding());
    // Positions are zero or negative as the list moves up. With a view of 400, content of 1000 and
    // padding of 20, lowest is -620: a card at 300 scrolls to -300, one at 900 stops at -620.
    // Content shorter than the view gives 0, so nothing moves.
    scroll.scrollToPosition(std::nullopt, std::max(-*cardTop, lowest), kGoToMs);
    scroll.toFront();
}

void SceneDiscography::willShow(const plat::SceneEvent& event) {
    // The fade from the home screen passes through the app's background: in the list's own
    // grey it reads as the photo dissolving into the list instead of a teal flash.
    ctx.BACKGROUND->setFillColor(kListBackground);
    const std::string barcode = event.params.value<std::string>("scrollToBarcode");
    AlbumCardPages& pages = *segments_[std::size_t(current_ - 1)].pages;
    if (!pages.hasRequested()) {
        showLoading();
        // On a first visit barcodes_ is still empty, so the scroll has to wait for the page and
        // runs as its onDone.
        getContent([this, barcode] {
            if (!barcode.empty()) goToAlbum(barcode);
        });
    } else if (!barcode.empty()) {
        goToAlbum(barcode);
    }
}

void SceneDiscography::willHide(const plat::SceneEvent&) {
    ctx.PLAYER->stop(true);
}

}  // namespace vq

/*
 * Adapts a paged card list to album records. getContent() stores the caller's completion and asks
 * the list for a page; the list calls back into fetch(), which filters the answer, notes the
 * page's last record and hands the rest to the list. The list has its cards made by card(), which
 * adds the spacing and the rule. After a good answer decoratePage() fits the white sheet and
 * starts the fade. The list's callbacks hold this, so the object must stay at one address.
 */
#include "screens/album-card-pages.h"

#include <utility>

#include "content/content-client.h"
#include "context/context.h"
#include "integrations/audio-player.h"
#include "navigation/pop-up-panels.h"
#include "platform/display/display.h"
#include "platform/transition/transitions.h"
#include "platform/widget/scroll-view.h"
#include "screens/section-screen.h"

namespace vq {

namespace {

const plat::Color kRule = Palette{}.rule;

}  // namespace

AlbumCardServices albumCardServices(Context& ctx, const SectionScreen& screen) {
    // ctx and screen are captured by reference and must outlive the returned services. The result
    // tells the caller whether the lyric was opened.
    return {ctx.PLAYER.get(), ctx.SERVER.get(), [&ctx, &screen](const Lyric& lyric) {
                if (!screen.isInFront()) return false;
                ctx.POPUPS->show(lyric);
                return true;
            }};
}

AlbumCardPages::AlbumCardPages(Context& context, Options options)
    : ctx(context), options_(std::move(options)) {
    PagedCardList<Album>::Options o;
    o.parent = options_.parent;
    o.top = options_.top;
    o.height = options_.height;
    o.endText = options_.endText;
    // The footer lies on the lists' light grey, under the white sheet: dark to be read.
    o.footerInk = ctx.theme.palette.ink;
    o.footerPressed = ctx.theme.palette.pressedGrey;
    // Each card brings the gap above it and the rule below it.
    o.gap = 0;
    o.fetch = [this](int num, int page, PagedCardList<Album>::Done done) {
        fetch(num, page, std::move(done));
    };
    o.buildCard = [this](plat::Group& into, const std::shared_ptr<Album>& album,
                         plat::ScrollView& scroll) -> plat::DisplayObject* {
        return card(into, album, scroll);
    };
    o.followView = [this](const plat::NearView& near) { showRowsNear(near); };
    list_ = std::make_unique<PagedCardList<Album>>(ctx, std::move(o));
}

void AlbumCardPages::getContent(std::function<void()> onDone, bool reset) {
    // Stored before the list is asked, since fetch() takes it from here when the request is made.
    nextOnDone_ = std::move(onDone);
    list_->getContent(reset);
}

void AlbumCardPages::fetch(int num, int page, PagedCardList<Album>::Done done) {
    // The completion moves out of nextOnDone_ into this one request. A fetch not started by
    // getContent() then finds it empty and can't run an old one again.
    ctx.SERVER->getDiscography(
        options_.media, num, page,
        lifetime_.bind([this, done = std::move(done), onDone = std::exchange(nextOnDone_, {})](
                           const Result<Discography>& answer) {
            Result<AlbumList> kept;
            // An answer marked as good but without data is treated as a failure.
            kept.result = answer.result && answer.data.has_value();
            if (kept.result) {
                const Discography& d = *answer.data;
                const AlbumList& all = options_.media == "dvd"      ? d.dvd
                                       : options_.media == "single" ? d.single
                                                                    : d.album;
                AlbumList records;
                for (const auto& album : all) {
                    if (album && (!options_.keep || options_.keep(*album)))
                        records.push_back(album);
                }
                // Noted after the filter and before done(): if a page brings A, B and C and keep
                // refuses C, then B goes without a rule. card() reads this set, so it must be
                // filled before the list can build the page's cards.
                if (!records.empty()) lastOfPage_.insert(records.back());
                kept.data = std::move(records);
            }
            done(kept);
            if (kept.result) decoratePage();
            // Runs after failures too, so the screen can clear its loading state. onDone is
            // dropped on a failure.
            if (options_.afterPage) options_.afterPage();
            if (kept.result && onDone) onDone();
        }));
}

plat::Group* AlbumCardPages::card(plat::Group& into, const std::shared_ptr<Album>& album,
                                  plat::ScrollView& scroll) {
    auto* holder = into.newGroup();
    // Transparent and 1 wide: it makes the gap part of the holder's bounds, so the list can stack
    // holders with a gap of 0.
    auto* above = holder->newRect(0, 0, 1, kCardGap);
    above->setAnchor(0, 0);
    above->setFillColor(0, 0, 0, 0);
    const AlbumCard made = options_.buildCard(*holder, album, scroll);
    plat::Group* built = made.group;
    if (!built) {
        // The builder made no card for this record (the lyrics list skips albums without one).
        holder->removeSelf();
        return nullptr;
    }
    built->setY(kCardGap);
    if (!lastOfPage_.count(album)) {
        // For a card 100 high the rule lies at 16.67 + 100 + 20 = 136.67. The clear rectangle
        // below adds another 20, which puts the next card's holder at about 156.67.
        const double y = kCardGap + built->height() + kRuleGap;
        auto* rule = holder->newLine(0, y, built->width(), y);
        rule->setStrokeColor(kRule);
        rule->setStrokeWidth(0.5);
        auto* below = holder->newRect(0, y, 1, kRuleGap);
        below->setAnchor(0, 0);
        below->setFillColor(0, 0, 0, 0);
    }
    if (made.showRowsNear) following_.emplace_back(built, made.showRowsNear);
    return holder;
}

void AlbumCardPages::showRowsNear(const plat::NearView& near) {
    // Cards the list recycled are gone from the display: forget them.
    std::erase_if(following_, [](const auto& card) { return !card.first.get(); });
    // The callbacks run after the purge above, so none is called for a card whose group is gone.
    for (const auto& card : following_) card.second(near);
}

std::optional<double> AlbumCardPages::cardTop(const Album& album) const {
    const AlbumList& records = list_->records();
    for (std::size_t r = 0; r < records.size(); ++r) {
        // Compares addresses, so an equal album loaded as another object doesn't match. A record
        // that has no card also ends in nullopt.
        if (records[r].get() != &album) continue;
        const auto card = list_->cardOfRecord(r);
        // The holder's top is the gap above the card.
        if (card) return list_->cardBounds(*card).yMin + kCardGap;
    }
    return std::nullopt;
}

void AlbumCardPages::decoratePage() {
    plat::Group& content = scrollView().content();
    if (list_->cards().empty()) return;
    // One white sheet behind every card, from the top to the footer.
    plat::Rect* sheet = sheet_.get();
    // The sheet belongs to one scroll view's content. After a refresh has replaced that view, the
    // parent differs or the reference is empty, and a new sheet is made.
    if (!sheet || sheet->parent() != &content) {
        // On a screen 320 wide the margin is 4.8 rounded to 5, which leaves a sheet of 310.
        const double margin = std::round(ctx.SCREEN_W * 0.015);
        sheet = content.newRect(margin, 0, ctx.SCREEN_W - 2 * margin, 0);
        sheet->setAnchor(0, 0);
        sheet->setFillColor(1, 1, 1, 1);
        sheet->setStrokeColor(kRule);
        sheet->setStrokeWidth(1);
        content.insert(0, sheet);
        sheet_ = plat::WeakRef<plat::Rect>(sheet);
    }
    const plat::Group* footer = list_->footer();
    sheet->setHeight(footer ? footer->y() + kCardGap : content.localBounds().yMax);
    // Every page fades the whole list in.
    content.setAlpha(0);
    plat::TweenProps to;
    to.alpha = 1;
    plat::TweenOptions how;
    how.time = kFadeMs;
    ctx.platform.transitions->to(&content, to, how);
}

}  // namespace vq
